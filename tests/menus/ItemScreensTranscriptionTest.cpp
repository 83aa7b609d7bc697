// The item screens' timed tables measured frame by frame on the real screens opened by the map, held row by
// row against copies made by hand from the rules (tests/data/transcriptions): the shop's entrance and its
// shopkeeper's body cycle, and the backpack's opening with its zipper.
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/TranscriptionCells.h"
#include "tests/support/TranscriptionRows.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// The fixture turns parts of an open screen into Probe functions, and Record samples them once a
// frame into named series. Check then reads a transcription file and looks up each row's series
// under its second and fourth cells joined by a space, such as "header x", so probe names and row
// cells must agree exactly. Recording has to begin on the frame the rows count from, because times
// become indexes into the series. The shopkeeper test goes another way: it times the gaps between
// sprite changes itself and compares them with the rows in order.
class ItemScreensTranscriptionTest : public ItemScreensWorld {
protected:
    void SetUp() override {
        ItemScreensWorld::SetUp();
        StartOnPlainMap();
    }

    // One value of a screen per frame, from the frame its Start ran (index 0).
    using Probe = std::function<float()>;
    // Each value is taken before its frame runs, so index 0 is the state at the call and a series
    // holds Frames(seconds) + 1 values.
    std::map<std::string, std::vector<float>> Record(const std::map<std::string, Probe>& probes, float seconds) {
        std::map<std::string, std::vector<float>> series;
        for (int f = 0; f <= Frames(seconds); ++f) {
            for (const auto& [key, probe] : probes) {
                series[key].push_back(probe());
            }
            RunFrames(1);
        }
        return series;
    }

    // Holds every row of `file` against the recorded series: a move's value at its time ("by N": from the first
    // frame's value), within what the part moves in a frame either side; a step's value
    // from two frames after its time, and another value two frames before it.
    static void Check(const std::string& file, const std::map<std::string, std::vector<float>>& series) {
        for (const TranscriptionRow& row : ReadTranscription(file)) {
            SCOPED_TRACE(row.text());
            const std::string key = row.cells[1] + " " + row.cells[3];
            ASSERT_TRUE(series.count(key)) << key;
            const std::vector<float>& values = series.at(key);
            // Rounding keeps a product that lands just under a whole number from falling to the
            // frame before: 0.25 s becomes index 15.
            const int at = static_cast<int>(std::lround(std::stof(row.cells[0]) * 60));
            // The step branch reads two values past the row's time, so a row too close to the end
            // of the recording stops the check here instead of reading beyond the series.
            ASSERT_LT(at + 2, static_cast<int>(values.size()));
            const bool relative = row.cells[2].rfind("by ", 0) == 0;
            // "by -20" with a first value of 100 states 80; a cell without the prefix is the value
            // itself.
            const float stated = std::stof(row.cells[2].substr(relative ? 3 : 0)) + (relative ? values[0] : 0);
            // Switched values are compared exactly, since they have nothing in between. A row at
            // 0.5 s is index 30: index 32 must hold the value and index 28 must not, which leaves
            // the switch free to land a frame early or late. Rows in the first two frames have no
            // earlier value to compare.
            if (row.cells[3] == "frame" || row.cells[3] == "step") {
                EXPECT_EQ(values[static_cast<std::size_t>(at + 2)], stated) << "from its time on";
                if (at >= 2) {
                    EXPECT_NE(values[static_cast<std::size_t>(at - 2)], stated) << "not before its time";
                }
                continue;
            }
            const float before = values[static_cast<std::size_t>(std::max(0, at - 1))];
            const float after = values[static_cast<std::size_t>(at + 1)];
            // Neighbours of 100 and 112 allow 12.5 either way, while a part at rest is held to
            // 0.5. At time 0 the first value stands in for the missing earlier one.
            const float slack = std::fabs(after - before) + 0.5f;
            EXPECT_NEAR(values[static_cast<std::size_t>(at)], stated, slack);
        }
    }

    // The part is tested again at each call. A missing one reads NaN, which fails the comparison
    // of a move's row instead of crashing the recording.
    static Probe X(const engine::Ref<engine::GameObject>& part) {
        return [part] { return part ? part->transform().localPosition().x : NAN; };
    }
    static Probe Y(const engine::Ref<engine::GameObject>& part) {
        return [part] { return part ? part->transform().localPosition().y : NAN; };
    }
    static Probe Scale(const engine::Ref<engine::GameObject>& part) {
        return [part] { return part ? part->transform().localScale().x : NAN; };
    }
};

TEST_F(ItemScreensTranscriptionTest, TheShopSlidesInAsTranscribed) {
    map().OpenRegularShop();
    VelkShop& shop = *map().ShopContainer->GetComponent<VelkShop>();
    // The recording starts on the frame category 0 becomes selected; starting later would shift
    // every row by the same delay.
    ASSERT_GE(FramesUntil([&] { return shop.selectedCategoryIndex == 0; }, 1), 0);
    const engine::Ref<engine::GameObject> keeper(&shop.ronDisplay->gameObject());
    std::map<std::string, Probe> probes{
        {"header x", X(shop.header)},           {"counter x", X(shop.counter)}, {"shopkeeper x", X(keeper)},
        {"details x", X(shop.blackWindow)},     {"panel y", Y(shop.panel)},     {"wallet scale", Scale(shop.wallet)},
        {"exit x", X(shop.exitButtonTransform)}};
    for (std::size_t i = 0; i < shop.categoryButtons.size(); ++i) {
        // The keys come out as "category 0 scale", "category 1 scale" and so on, one for each
        // button the shop has.
        probes["category " + std::to_string(i) + " scale"] =
            Scale(engine::Ref<engine::GameObject>(&shop.categoryButtons[i]->gameObject()));
    }
    Check("shop-entrance.tsv", Record(probes, 3.5f));
}

TEST_F(ItemScreensTranscriptionTest, TheShopkeeperRunsItsTranscribedCycle) {
    map().OpenRegularShop();
    VelkShop& shop = *map().ShopContainer->GetComponent<VelkShop>();
    ASSERT_GE(FramesUntil([&] { return shop.selectedCategoryIndex == 0; }, 1), 0);
    // Sprites are recognised by pointer, not by picture. Index 2 is "lift 2" and index 4 is "idle
    // 1"; a sprite outside the list becomes "other".
    const auto name = [&](const std::shared_ptr<engine::Sprite>& sprite) {
        for (std::size_t i = 0; i < shop.ronSprites.size(); ++i) {
            if (shop.ronSprites[i] == sprite) {
                return i < 3 ? "lift " + std::to_string(i) : "idle " + std::to_string(i - 3);
            }
        }
        return std::string("other");
    };
    std::vector<std::pair<std::string, float>> shown;
    std::shared_ptr<engine::Sprite> last = shop.ronDisplay->sprite();
    int lastFrame = 0;
    for (int f = 1; f <= Frames(9.5f); ++f) {
        RunFrames(1);
        if (shop.ronDisplay->sprite() != last) {
            last = shop.ronDisplay->sprite();
            // The new sprite is paired with the time the one before it stayed up: changes at
            // frames 6 and 12 give 0.1 s for the second. The first entry counts from the start of
            // the watch.
            shown.emplace_back(name(last), static_cast<float>(f - lastFrame) / 60);
            lastFrame = f;
        }
    }
    const std::vector<TranscriptionRow> rows = ReadTranscription("shop-body.tsv");
    // Changes after the last row are ignored, but fewer changes than rows would make the loop read
    // past the end.
    ASSERT_GE(shown.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].text());
        // The measured time may differ from the row's by 2.5 frames, about 0.042 s.
        EXPECT_EQ(JoinedRow({shown[i].first, MeasuredCell(shown[i].second, rows[i].cells[1], 2.5f / 60)}),
                  NormalizedRow(rows[i]))
            << "change " << i;
    }
}

TEST_F(ItemScreensTranscriptionTest, TheBackpackOpensAsTranscribed) {
    save().playerParty.units = {MakeUnit("GNOB", 5)};
    map().BackpackButtonPressed();
    VelkInventory& backpack = *map().InventoryContainer->GetComponent<VelkInventory>();
    // The zipper shows frame 0 from the screen's start.
    ASSERT_GE(FramesUntil([&] { return backpack.zipperDisplay->sprite() == backpack.zipperFrames[0]; }, 1), 0);
    // An unknown sprite gives -1, which is no index of the zipper's frames. Small whole numbers
    // are exact as floats, so Check can compare them for equality.
    const auto frame = [&] {
        for (std::size_t i = 0; i < backpack.zipperFrames.size(); ++i) {
            if (backpack.zipperDisplay->sprite() == backpack.zipperFrames[i]) {
                return static_cast<float>(i);
            }
        }
        return -1.0f;
    };
    // The last word of a key chooses the comparison in Check: "frame" and "step" are exact
    // switches, the others are moves with slack. The last three probes hold references to the
    // backpack, so it must stay open for the whole recording.
    const std::map<std::string, Probe> probes{
        {"zipper x", X(backpack.zipper)},
        {"zipper y", Y(backpack.zipper)},
        {"cover x", X(backpack.cover)},
        {"header x", X(backpack.headerBG)},
        {"title x", X(backpack.headerTitle)},
        {"category header x", X(backpack.categoryheaderBG)},
        {"exit x", X(backpack.exitButton)},
        {"wallet x", X(backpack.wallet)},
        {"wallet y", Y(backpack.wallet)},
        {"zipper frame", frame},
        {"category step", [&] { return static_cast<float>(backpack.selectedCategoryIndex); }},
        {"opening step", [&] { return backpack.opening ? 1.0f : 0.0f; }}};
    Check("backpack-opening.tsv", Record(probes, 1.8f));
}

} // namespace
