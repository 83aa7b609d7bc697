// The flash loops of the final-battle backdrop after the intro narration, measured frame by frame on map
// 234 and held row by row against copies of the tables made by hand apart from the code
// (tests/data/transcriptions). Times are seconds after the reveal, when the backdrop shows and the loops start.
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/cutscenes/PresentDayScene.h"
#include "tests/overworld/PresentDayFixture.h"
#include "tests/support/TranscriptionCells.h"

#include <map>

namespace {

// A picture by its name under the pictures folder, as the scene asks for it.
std::string PictureName(const engine::Sprite& sprite) {
    const std::string folder = "Velk/PROJECT/resources/pictures/";
    const std::string& name = sprite.Name();
    return name.starts_with(folder) ? name.substr(folder.size()) : name;
}

class PresentDayTranscriptionTest : public PresentDayFixture {
protected:
    struct Flash {
        engine::Ref<engine::GameObject> object;
        std::string name;
        std::string parent;
        std::string picture;
        float appeared = 0;
        engine::Vector3 position;
        int depthOverParent = 0;
        bool blinked = false;             // its widget went off while it lived
        std::optional<float> transparent; // when its alpha first reached 0
        std::optional<float> gone;        // when it was destroyed
    };

    // Notes every flash that appears under the background or the mountains for `seconds` after the reveal.
    void Watch(float seconds) {
        PresentDayScene::Begin(*map_);
        // The reveal builds the backdrop and starts the loops; times count from the frame it shows.
        int reveal = 0;
        for (int frame = 1; reveal == 0 || frame <= reveal + static_cast<int>(seconds * 60); ++frame) {
            RunFrames(1);
            if (reveal == 0) {
                if (!engine::GameObject::Find("MapContainer/FinalBattleBackdrop")) {
                    ASSERT_LT(frame, 5 * 60) << "no reveal";
                    continue;
                }
                reveal = frame;
            }
            const float time = static_cast<float>(frame - reveal) / 60.0f;
            for (Flash& flash : flashes_) {
                if (!flash.object) {
                    flash.gone = flash.gone.value_or(time);
                    continue;
                }
                const auto* widget = flash.object->GetComponent<engine::WidgetSprite>();
                flash.blinked = flash.blinked || !widget->enabled();
                if (!flash.transparent && widget->color().a <= 0.0f) {
                    flash.transparent = time;
                }
            }
            for (const char* parentName : {"BG", "MOUNTAINS"}) {
                engine::GameObject* parent =
                    engine::GameObject::Find(std::string("MapContainer/FinalBattleBackdrop/") + parentName);
                if (!parent) {
                    continue;
                }
                const int parentDepth = parent->GetComponent<engine::WidgetSprite>()->depth();
                for (engine::Transform* child : parent->transform().children()) {
                    engine::GameObject& object = child->gameObject();
                    const bool known = std::any_of(flashes_.begin(), flashes_.end(),
                                                   [&](const Flash& flash) { return flash.object.get() == &object; });
                    if (known) {
                        continue;
                    }
                    const auto* widget = object.GetComponent<engine::WidgetSprite>();
                    flashes_.push_back({engine::Ref<engine::GameObject>(&object), object.name(),
                                        parentName == std::string("BG") ? "background" : "mountains",
                                        widget->sprite() ? PictureName(*widget->sprite()) : "none", time,
                                        object.transform().localPosition(), widget->depth() - parentDepth, false,
                                        std::nullopt, std::nullopt});
                }
            }
        }
    }

    // The flashes of one name, in the order they appeared.
    std::vector<const Flash*> Named(const std::string& name) const {
        std::vector<const Flash*> named;
        for (const Flash& flash : flashes_) {
            if (flash.name == name) {
                named.push_back(&flash);
            }
        }
        return named;
    }

    std::vector<Flash> flashes_;
};

// Watches 12 s of the backdrop (about 800 frames on the map) for both tables.
TEST_F(PresentDayTranscriptionTest, FlashLoopsAndFlashesAreTheTranscribedOnes) {
    Watch(12);
    std::set<std::string> listed;
    for (const TranscriptionRow& row : ReadTranscription("final-battle-flash-loops.tsv")) {
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        std::string pass = "none";
        std::string cell;
        for (const std::string& entry : SplitCells(row.cells[2], ',')) {
            const std::size_t colon = entry.find(':');
            const std::string stated = entry.substr(0, colon);
            const std::string name = entry.substr(colon + 1);
            listed.insert(name);
            const std::vector<const Flash*> named = Named(name);
            cell += (cell.empty() ? "" : ",") +
                    (named.empty() ? std::string("never") : MeasuredSeconds(named[0]->appeared, stated)) + ":" + name;
            // Every flash of the loop comes again one pass later.
            const std::string period =
                named.size() < 2 ? "once" : MeasuredSeconds(named[1]->appeared - named[0]->appeared, row.cells[1]);
            if (pass == "none") {
                pass = period;
            } else if (period != pass) {
                cell += " (every " + period + ")";
            }
        }
        EXPECT_EQ(row.cells[0] + "\t" + pass + "\t" + cell, NormalizedRow(row)) << "line " << row.line;
    }

    for (const TranscriptionRow& row : ReadTranscription("final-battle-flashes.tsv")) {
        ASSERT_EQ(row.cells.size(), 8u) << "line " << row.line;
        const std::vector<const Flash*> named = Named(row.cells[0]);
        if (named.empty()) {
            ADD_FAILURE() << "line " << row.line << ": " << row.cells[0] << " never shows";
            continue;
        }
        const Flash& flash = *named[0];
        const std::string fadeCell = row.cells[6].starts_with("fade ") ? row.cells[6].substr(5) : "";
        const std::string kind = flash.blinked ? "blink"
                                 : flash.transparent
                                     ? "fade " + MeasuredSeconds(*flash.transparent - flash.appeared, fadeCell)
                                     : "steady";
        const std::string life = flash.gone ? MeasuredSeconds(*flash.gone - flash.appeared, row.cells[7]) : "forever";
        const std::string code = flash.name + "\t" + flash.picture + "\t" + flash.parent + "\t" +
                                 CellNumber(flash.position.x) + "\t" + CellNumber(flash.position.y) + "\t" +
                                 std::to_string(flash.depthOverParent) + "\t" + kind + "\t" + life;
        EXPECT_EQ(code, NormalizedRow(row)) << "line " << row.line;
    }
    for (const Flash& flash : flashes_) {
        EXPECT_TRUE(listed.contains(flash.name)) << flash.name << " is in no transcribed loop";
    }
}

} // namespace
