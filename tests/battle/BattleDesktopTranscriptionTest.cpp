// The desktop edition's cursor places in a battle, held row by row against a copy of them made by hand
// apart from the code (tests/data/transcriptions). A headless desktop battle puts its cursor on every index,
// and where it lands is written in the file's own format, so a failure shows both rows.
#include "engine/render/Texture.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/DesktopCursorHolder.h"
#include "tests/support/TranscriptionCells.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Puts the desktop cursor on each index the rows name and turns the result back into a row of six
// cells. The fixture switches the edition and makes the cursor holder, then the test opens one
// battle with six party units and waits for the actions box. For each row it clears the cursor,
// sets the index, refreshes, and reads the location, the offset from the named target and the
// picture. Pictures are told apart by sprite pointer, which is why each look gets a sprite of its
// own.
std::shared_ptr<engine::Sprite> Dot(const std::string& name) {
    auto texture = std::make_shared<engine::Texture>(name, 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255},
                                                     engine::FilterMode::Point);
    return engine::Sprite::Create(texture, {0.5f, 0.5f});
}

class BattleDesktopTranscriptionTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        edition.Select(true);
        // The cursor holder as the desktop edition makes it, with a picture per cursor look.
        holder = &MakeDesktopCursorHolder();
        holder->regularCursorSprite = Dot("regular");
        holder->battleCursorSprite = Dot("battle");
        holder->settingsBoxCursorSprite = Dot("settingsbox");
    }
    void TearDown() override {
        edition.Select(false);
        BattleFixture::TearDown();
    }

    // The transform a row names as the cursor's target; null when the battle has none by that name.
    static engine::Transform* Target(const VelkBattle& b, const std::string& name) {
        // Gives the number behind the prefix, or -1 when the name does not start with it: "party
        // slot 2" gives 2. A prefix with no digits after it makes std::stoi throw.
        const auto numbered = [&](const std::string& prefix) {
            return name.starts_with(prefix) ? std::stoi(name.substr(prefix.size())) : -1;
        };
        const auto of = [](const auto& ref) -> engine::Transform* { return ref ? &ref->transform() : nullptr; };
        // Icons 0 to 3 only; "skill icon 4" falls through the later checks and ends as null.
        if (const int i = numbered("skill icon "); i >= 0 && i < 4) {
            return of(b.skillIcons[static_cast<std::size_t>(i)]);
        }
        // Counts children in their order under the box, so reordering them changes which one a row
        // means.
        if (const int i = numbered("actions box child "); i >= 0) {
            return b.actionsBox && i < b.actionsBox->transform().childCount() ? b.actionsBox->transform().GetChild(i)
                                                                              : nullptr;
        }
        if (const int i = numbered("party slot "); i >= 0) {
            return i < static_cast<int>(b.partySlots.size()) ? of(b.partySlots[static_cast<std::size_t>(i)]) : nullptr;
        }
        if (name == "capture button") {
            return of(b.captureButton);
        }
        if (name == "silver trap button") {
            return of(b.zarnTrapRegularButton);
        }
        if (name == "golden trap button") {
            return of(b.zarnTrapGoldenButton);
        }
        if (name == "run prompt yes") {
            return of(b.runYesButton);
        }
        if (name == "run prompt no") {
            return of(b.runNoButton);
        }
        return nullptr;
    }

    VelkSteam* holder = nullptr;
};

TEST_F(BattleDesktopTranscriptionTest, CursorPlacementsMatchTheTranscription) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("cursor-placements.tsv");
    // Also keeps an empty file from passing, since the loop below would then compare nothing.
    EXPECT_EQ(rows.size(), 24u);
    std::vector<std::shared_ptr<Unit>> party;
    for (int i = 0; i < 6; ++i) {
        party.push_back(MakeUnit("GNOB", 20 + i));
    }
    SetParty(party);
    SetEnemies({MakeUnit("HOBYN", 20)});
    VelkBattle& b = OpenBattle();
    for (int i = 0; i < 240 && !Shown(b.actionsBox); ++i) {
        RunFrames(1);
    }
    ASSERT_TRUE(Shown(b.actionsBox));
    const float sx = VelkSteam::OffsetScaleFactorX();
    const float sy = VelkSteam::OffsetScaleFactorY();
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 6u) << "line " << row.line;
        // The rows share one battle, so without this an index that places no cursor would still
        // read the previous row's location.
        VelkSteam::ClearCursor();
        b.steamCursorIndex = std::stoi(row.cells[0]);
        b.RefreshSteamCursor();
        std::string code = row.cells[0] + "\t";
        if (!VelkSteam::currentCursorLocation) {
            code += "-\t-\t-\t-\t-";
        } else {
            // The target's name is copied from the row, so it cannot differ by itself; a wrong
            // target shows up in the offsets measured from it.
            code += *VelkSteam::currentCursorLocation + "\t" + row.cells[2] + "\t";
            const engine::Transform* target = Target(b, row.cells[2]);
            if (target) {
                const engine::Vector3 at = holder->cursorContainer->transform().position();
                // Dividing by the scale factor brings the offset back to the file's unscaled
                // units: 30 apart at a factor of 1.5 reads as 20.
                code += MeasuredCell((at.x - target->position().x) / sx, row.cells[3], 0.01f) + "\t" +
                        MeasuredCell((at.y - target->position().y) / sy, row.cells[4], 0.01f);
            } else {
                // Fills both offset cells, so the row still has six.
                code += "no such target\t-";
            }
            // No style and "yellow" show the same regular picture.
            const auto& shown = holder->cursor->sprite();
            code += "\t" + std::string(shown == holder->battleCursorSprite    ? "battle"
                                       : shown == holder->regularCursorSprite ? "regular"
                                                                              : "another picture");
        }
        std::string expected = row.text();
        // The style cell is rewritten to the picture it shows: "yellow" or "-" becomes "regular",
        // but a row without a location keeps "-" to match the dashes above. Other styles are
        // compared as written.
        if (row.cells[5] == "-" || row.cells[5] == "yellow") {
            expected = row.cells[0] + "\t" + row.cells[1] + "\t" + row.cells[2] + "\t" + row.cells[3] + "\t" +
                       row.cells[4] + "\t" + (row.cells[1] == "-" ? "-" : "regular");
        }
        EXPECT_EQ(code, expected) << "line " << row.line;
    }
}

} // namespace
