// The per-map cases of a map load held row by row against copies of the tables made by hand apart from the
// code (tests/data/transcriptions): the looks and fixed places of particular events, the geometry by map id,
// the after-load cases, the fixed decorations and the dark fog. Every row is measured on a fixture map of
// that id loaded by the real map scene, probed with its story switch on and off, and written in the file's
// own format, so a failure shows the game's row next to the file's. Each test loads the map scene once or
// twice per row (about 0.3 s a load in the ci build, 2 s for a map with a large backdrop), so they take
// 5 to 30 seconds.
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/field/VelkGrass.h"
#include "overworld/map/MapGeometry.h"
#include "services/cache/ByteSprites.h"
#include "tests/overworld/MapWorld.h"
#include "tests/support/TranscriptionCells.h"
#include "tests/support/TranscriptionRows.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kPictures = "Velk/PROJECT/resources/pictures/";

std::string Colour(engine::Color c) {
    return CellNumber(c.r) + "," + CellNumber(c.g) + "," + CellNumber(c.b) + "," + CellNumber(c.a);
}

bool IsWhite(engine::Color c) {
    return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
}

// The switch a condition cell names ("switch 61 off" gives 61); none for "always".
std::optional<int> SwitchOf(const std::string& condition) {
    if (condition.rfind("switch ", 0) != 0) {
        return std::nullopt;
    }
    return std::stoi(condition.substr(7));
}

// The condition under which a value showed, from what showed with the switch off and on.
std::string ConditionOf(int switchID, bool whenOff, bool whenOn) {
    if (whenOff && whenOn) {
        return "always";
    }
    if (whenOff || whenOn) {
        return "switch " + std::to_string(switchID) + (whenOff ? " off" : " on");
    }
    return "never";
}

class MapLoadingTranscriptionTest : public MapWorld {
protected:
    void TearDown() override {
        edition.Select(false);
        MapWorld::TearDown();
    }

    // A map of plain ground with one single-page event at (id mod 21, 9) for each id, and tall grass
    // without a region at (7, 7).
    void DrawWithEvents(int id, const std::vector<int>& eventIds, int columns = 21, int rows = 12) {
        std::string source = "size " + std::to_string(columns) + " " + std::to_string(rows) +
                             "\nlegend\n. grass\nh tallgrass grass=8\nground\n";
        for (int r = 0; r < rows; ++r) {
            std::string line(static_cast<std::size_t>(columns), '.');
            if (r == rows - 1 - 7) {
                line[7] = 'h';
            }
            source += line + "\n";
        }
        std::string events = "{";
        for (const int ev : eventIds) {
            events += (events.size() > 1 ? ", \"" : "\"") + std::to_string(ev) + R"(": {"X": )" +
                      std::to_string(ev % 21) +
                      R"(, "Y": 9, "NAME": "npc", "PAGES": [{"BODY": "FILLERS/1/1", "TRIGGER": "ACTION",)"
                      R"( "VISIBLE": true}]})";
        }
        DrawMap(id, source, events + "}");
    }

    // Map `id` as a copy of one fixture drawn once per test with the union of every event id asked for
    // (a map of another id only gains events no row reads).
    void DrawWithEventsOnce(int id, const std::vector<int>& eventIds) {
        if (!baseDrawn_) {
            DrawWithEvents(kBaseMap, eventIds);
            baseDrawn_ = true;
        }
        CopyMap(kBaseMap, id);
    }

    // A new game on map `id` at (10, 5) with the given story switches, the map scene loaded and one frame run.
    void Start(int id, const std::map<int, bool>& switches = {}) {
        VelkSaveData::ipad = tablet();
        auto save = std::make_shared<VelkSaveData>();
        save->mapID = id;
        save->playerX = 10;
        save->playerY = 5;
        for (const auto& [switchID, on] : switches) {
            save->SetGlobalSwitch(switchID, on);
        }
        VelkSaveData::current = save;
        LoadScene(VelkMap::SceneName());
        RunFrames(1);
    }

    static constexpr int kBaseMap = 9000;
    bool baseDrawn_ = false;

    // Where a map event stands on its tile of a 1344 x 768 map.
    // Where an unstaged event stands: the bottom edge of its own tile (it stood a tile higher before).
    static engine::Vector2 TilePlace(int x, int y) { return {64.0f * x + 32 - 672, 64.0f * y - 384}; }

    // The look map loading gave an event: its panel's clipping, its sprite's tint or its animation.
    static std::string LookOf(VelkEvent* ev) {
        if (!ev) {
            return "missing";
        }
        if (ev->panel && ev->panel->clipping() == engine::PanelClipping::SoftClip) {
            const engine::Vector2 size = ev->panel->clipSize();
            const engine::Vector2 centre = ev->panel->clipCenter();
            return "clip " + CellNumber(size.x) + "x" + CellNumber(size.y) +
                   (centre.x == 0 && centre.y == 0 ? "" : " at " + CellNumber(centre.x) + "," + CellNumber(centre.y)) +
                   " softness " + CellNumber(ev->panel->clipSoftness().x);
        }
        if (engine::WidgetSprite* display = ev->GetDisplay(); display && !IsWhite(display->color())) {
            return "tint " + Colour(display->color());
        }
        if (ev->animation != "IDLE") {
            return "animation " + ev->animation;
        }
        return "none";
    }

    // The name among `names` of the picture under "pictures/" that `sprite` shows; "?" for none. The picture
    // of that size (read from its PNG header) when there is one; among several of one size, the one whose
    // pixels match (decoding the large backdrops instead would take most of the test's time).
    static std::string PictureName(const std::shared_ptr<engine::Sprite>& sprite, const std::set<std::string>& names) {
        if (!sprite || !sprite->GetTexture()) {
            return "?";
        }
        const engine::Texture& shown = *sprite->GetTexture();
        std::vector<std::string> sameSize;
        for (const std::string& name : names) {
            const auto bytes = engine::Resources::Bytes(kPictures + name);
            if (!bytes || bytes->size() < 24) {
                continue;
            }
            const auto word = [&bytes](std::size_t at) {
                int value = 0;
                for (std::size_t i = at; i < at + 4; ++i) {
                    value = value * 256 + static_cast<unsigned char>((*bytes)[i]);
                }
                return value;
            };
            if (word(16) == shown.Width() && word(20) == shown.Height()) {
                sameSize.push_back(name);
            }
        }
        if (sameSize.size() == 1) {
            return sameSize.front();
        }
        for (const std::string& name : sameSize) {
            const auto picture = ByteSprites::SpriteFromBytesResource(kPictures + name, {0.5f, 0.5f});
            if (picture && picture->GetTexture() && picture->GetTexture()->Pixels() == shown.Pixels()) {
                return name;
            }
        }
        return "?";
    }
};

TEST_F(MapLoadingTranscriptionTest, EventLooksMatchTheHandMadeCopy) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("event-looks.tsv");
    std::vector<int> eventIds;
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 4u) << "line " << row.line;
        eventIds.push_back(std::stoi(row.cells[1]));
    }
    for (const TranscriptionRow& row : rows) {
        DrawWithEventsOnce(std::stoi(row.cells[0]), eventIds);
    }
    for (const TranscriptionRow& row : rows) {
        const int id = std::stoi(row.cells[0]);
        const int ev = std::stoi(row.cells[1]);
        std::string condition = "always";
        std::string look;
        if (const std::optional<int> switchID = SwitchOf(row.cells[2])) {
            Start(id, {{*switchID, false}});
            const std::string whenOff = LookOf(map().eventForID(ev));
            Start(id, {{*switchID, true}});
            const std::string whenOn = LookOf(map().eventForID(ev));
            if (whenOff == whenOn) {
                // A row that leaves the page's look shows nothing either way; its condition is the file's.
                condition = whenOff == "none" ? row.cells[2] : "always";
                look = whenOff;
            } else {
                condition = ConditionOf(*switchID, whenOff != "none", whenOn != "none");
                look = whenOff != "none" ? whenOff : whenOn;
            }
        } else {
            Start(id);
            look = LookOf(map().eventForID(ev));
        }
        EXPECT_EQ(JoinedRow({row.cells[0], row.cells[1], condition, look}), row.text()) << "line " << row.line;
    }
}

TEST_F(MapLoadingTranscriptionTest, StagedEventsMatchTheHandMadeCopy) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("event-staging.tsv");
    const std::vector<int> eventIds{4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::set<std::pair<int, int>> staged;
    for (const TranscriptionRow& row : rows) {
        ASSERT_GE(row.cells.size(), 5u) << "line " << row.line;
        if (row.cells[0] != "desktop-tile") {
            staged.insert({std::stoi(row.cells[1]), std::stoi(row.cells[2])});
        }
    }
    std::map<int, std::map<int, std::string>> game; // map -> event -> the game's row
    // An event on a plain map: where and how large an event stands that nothing stages.
    DrawWithEventsOnce(9001, eventIds);
    Start(9001);
    const float unstagedScale = map().eventForID(4)->transform().localScale().x;
    for (const int id : {229, 230, 231}) {
        DrawWithEventsOnce(id, eventIds);
        Start(id);
        for (const int evID : eventIds) {
            VelkEvent* ev = map().eventForID(evID);
            ASSERT_NE(ev, nullptr) << "map " << id << " event " << evID;
            const engine::Transform& place = ev->transform();
            engine::WidgetSprite* display = ev->GetDisplay();
            ASSERT_NE(display, nullptr);
            const engine::Transform& picture = display->transform();
            const bool atTile = place.localPosition().x == TilePlace(ev->x, ev->y).x &&
                                place.localPosition().y == TilePlace(ev->x, ev->y).y &&
                                place.localScale().x == unstagedScale && place.localScale().y == unstagedScale;
            if (!atTile) {
                game[id][evID] = JoinedRow({"place", std::to_string(id), std::to_string(evID),
                                            CellNumber(place.localPosition().x), CellNumber(place.localPosition().y),
                                            CellNumber(place.localScale().x), CellNumber(place.localScale().y),
                                            IsWhite(display->color()) ? "-" : Colour(display->color())});
            } else if (!IsWhite(display->color()) || picture.localRotationZ() != 0 || picture.localScale().x != 1) {
                game[id][evID] =
                    JoinedRow({"sprite", std::to_string(id), std::to_string(evID), Colour(display->color()),
                               CellNumber(picture.localRotationZ()), CellNumber(picture.localPosition().x),
                               CellNumber(picture.localPosition().y), CellNumber(picture.localScale().x),
                               CellNumber(picture.localScale().y)});
            } else {
                EXPECT_FALSE(staged.contains({id, evID})) << "map " << id << " event " << evID << " stands on its tile";
            }
        }
    }
    // The desktop edition moves two events of map 7; the phone edition leaves them on their own tiles.
    DrawWithEventsOnce(7, eventIds);
    Start(7);
    EXPECT_EQ(map().eventForID(11)->x, 11);
    EXPECT_EQ(map().eventForID(12)->x, 12);
    edition.Select(true);
    Start(7);
    for (const int evID : {12, 11}) {
        const VelkEvent* ev = map().eventForID(evID);
        ASSERT_NE(ev, nullptr);
        game[7][evID] =
            JoinedRow({"desktop-tile", "7", std::to_string(evID), std::to_string(ev->x), std::to_string(ev->y)});
    }
    edition.Select(false);

    std::vector<std::string> fileRows;
    std::vector<std::string> gameRows;
    for (const TranscriptionRow& row : rows) {
        fileRows.push_back(row.text());
    }
    for (const auto& [id, byEvent] : game) {
        for (const auto& [evID, text] : byEvent) {
            gameRows.push_back(text);
        }
    }
    ExpectSameRows(fileRows, gameRows, "event-staging.tsv");
}

TEST_F(MapLoadingTranscriptionTest, GeometryByMapIdMatchesTheHandMadeCopy) {
    const std::set<std::string> underPictures{"IceBridgeBG", "TowerBG"};
    for (const TranscriptionRow& row : ReadTranscription("map-geometry.tsv")) {
        ASSERT_EQ(row.cells.size(), 8u) << "line " << row.line;
        const int id = std::stoi(row.cells[0]);
        // The two maps sized by their picture get a picture one tile larger than the ordinary size, so that the
        // size they take shows where it comes from; the grid read is the game's own.
        if (id == 176 || id == 226) {
            DrawWithEvents(id, {}, 22, 13);
        } else {
            DrawWithEventsOnce(id, {});
        }
        std::map<int, bool> switches;
        if (const std::optional<int> switchID = SwitchOf(row.cells[1])) {
            switches[*switchID] = row.cells[1].ends_with(" on");
        }
        Start(id, switches);

        std::string under = "none";
        if (map().superBottomSprite && map().superBottomSprite->enabled()) {
            under = kPictures + PictureName(map().superBottomSprite->sprite(), underPictures);
        }
        const auto bottom = map().mapBotSprite ? map().mapBotSprite->sprite() : nullptr;
        const bool bottomSized = bottom && map().mapWidth == bottom->Size().x && map().mapHeight == bottom->Size().y &&
                                 (map().mapWidth != 1344 || map().mapHeight != 768);
        const std::string size =
            bottomSized ? "bottom" : CellNumber(map().mapWidth) + "x" + CellNumber(map().mapHeight);
        // The zoom the load gives: the table's word, and for a fixed zoom the view as it stands after the load.
        const MapGeometry::Entry entry = MapGeometry::For(id);
        const float scale = map().zoomContainer->transform().localScale().x;
        std::string zoom = "unchanged";
        if (entry.zoom == MapGeometry::Zoom::SetByOpening) {
            zoom = "opening";
        } else if (entry.zoom == MapGeometry::Zoom::Following) {
            zoom = CellNumber(scale) + (map().mapZoomed && !map().zoomingMap ? " zoomed" : " zooming");
        } else if (entry.zoom == MapGeometry::Zoom::Flat) {
            zoom = CellNumber(scale) + (!map().mapZoomed && !map().zoomingMap ? " unzoomed" : " zoomed");
        }
        const std::string columnsRead = std::to_string(map().collisions.size());
        const std::string rowsRead = map().collisions.empty() ? "0" : std::to_string(map().collisions[0].size());
        EXPECT_EQ(JoinedRow({row.cells[0], row.cells[1], under, columnsRead, rowsRead, size, zoom,
                             map().cameraLocked ? "locked" : "unlocked"}),
                  row.text())
            << "line " << row.line;
    }
}

TEST_F(MapLoadingTranscriptionTest, AfterLoadCasesMatchTheHandMadeCopy) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("after-load-cases.tsv");
    std::vector<std::string> fileRows;
    std::map<int, std::set<int>> switchesByMap;
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        fileRows.push_back(row.text());
        switchesByMap[std::stoi(row.cells[0])];
        if (const std::optional<int> switchID = SwitchOf(row.cells[1])) {
            switchesByMap[std::stoi(row.cells[0])].insert(*switchID);
        }
    }
    // A plain map stands for the others: it has no after-load case.
    switchesByMap[9001];

    // The effects a load left on the map, as the file writes them. The openings of maps 228 to 234 place the
    // view and fade the screen themselves, so only their camera is read here.
    const auto effectsOf = [this](int id) {
        std::vector<std::string> effects;
        if (!map().cameraLocked) {
            effects.push_back("camera unlocked");
        }
        for (int ev = 1; ev <= 5; ++ev) {
            if (VelkEvent* event = map().eventForID(ev); event && event->animation != "IDLE") {
                effects.push_back("animation " + std::to_string(ev) + " " + event->animation);
            }
        }
        if (const VelkGrass* grass = map().GrassAt(7, 7); grass && grass->containsWildZarnling && !grass->steppingOn) {
            effects.push_back("shaking grass 7 7");
        }
        if (id >= 228 && id <= 234) {
            return effects;
        }
        const engine::Vector3 view = map().zoomContainer->transform().localPosition();
        if (view.x != 0 || view.y != 0) {
            effects.push_back("zoom shift " + CellNumber(view.x) + " " + CellNumber(view.y));
        }
        if (map().fadeObject) {
            const engine::Color colour = map().fadeObject->GetComponent<engine::WidgetSprite>()->color();
            // Measured one frame into the load: an alpha still near 1 is a fade-out of no duration.
            effects.push_back("fade out " + CellNumber(colour.r) + "," + CellNumber(colour.g) + "," +
                              CellNumber(colour.b) + "," + (colour.a > 0.95f ? "1" : CellNumber(colour.a)) + " 0");
            int frames = 1;
            while (map().fadeObject && frames < 60 * 20) {
                RunFrames(1);
                ++frames;
            }
            const std::string fileCell = "6.5";
            effects.push_back("fade in " + MeasuredSeconds(frames / 60.0f, fileCell));
        }
        return effects;
    };

    std::vector<std::string> gameRows;
    for (const auto& [id, switches] : switchesByMap) {
        DrawWithEventsOnce(id, {1, 3, 4, 5});
        if (switches.empty()) {
            Start(id);
            for (const std::string& effect : effectsOf(id)) {
                gameRows.push_back(JoinedRow({std::to_string(id), "always", effect}));
            }
            continue;
        }
        const int switchID = *switches.begin();
        Start(id, {{switchID, false}});
        const std::vector<std::string> whenOff = effectsOf(id);
        Start(id, {{switchID, true}});
        const std::vector<std::string> whenOn = effectsOf(id);
        std::set<std::string> all(whenOff.begin(), whenOff.end());
        all.insert(whenOn.begin(), whenOn.end());
        for (const std::string& effect : all) {
            const bool off = std::find(whenOff.begin(), whenOff.end(), effect) != whenOff.end();
            const bool on = std::find(whenOn.begin(), whenOn.end(), effect) != whenOn.end();
            gameRows.push_back(JoinedRow({std::to_string(id), ConditionOf(switchID, off, on), effect}));
        }
    }
    ExpectSameRows(fileRows, gameRows, "after-load-cases.tsv");
}

TEST_F(MapLoadingTranscriptionTest, FixedDecorationsMatchTheHandMadeCopy) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("fixed-decorations.tsv");
    std::vector<std::string> fileRows;
    std::map<int, std::set<int>> switchesByMap;
    std::set<std::string> pictures;
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 8u) << "line " << row.line;
        fileRows.push_back(row.text());
        const int id = std::stoi(row.cells[0]);
        switchesByMap[id];
        if (const std::optional<int> switchID = SwitchOf(row.cells[1])) {
            switchesByMap[id].insert(*switchID);
        }
        if (row.cells[2] == "bottom" || row.cells[2] == "top") {
            pictures.insert(row.cells[3]);
        }
    }
    switchesByMap[9001];

    // What the load placed, as the file's columns from the kind on (condition left out).
    const auto decorationsOf = [this, &pictures] {
        std::vector<std::string> placed;
        const auto tagOf = [](const std::map<int, engine::Ref<engine::GameObject>>& tags,
                              const engine::GameObject* object) {
            for (const auto& [tag, tagged] : tags) {
                if (tagged.get() == object) {
                    return tag;
                }
            }
            return -1;
        };
        for (const bool top : {false, true}) {
            for (const auto& object : top ? map().topSprites : map().bottomSprites) {
                if (!object || object->IsBeingDestroyed()) {
                    continue;
                }
                const auto* widget = object->GetComponent<engine::WidgetSprite>();
                const auto& sprite = widget->sprite();
                std::string notes;
                if (sprite && sprite->GetTexture() && sprite->GetTexture()->Filter() == engine::FilterMode::Point) {
                    notes = "point filter";
                }
                if (widget->color().a == 0) {
                    notes += std::string(notes.empty() ? "" : ", ") + "alpha 0";
                }
                const engine::Vector3 at = object->transform().localPosition();
                placed.push_back(JoinedRow(
                    {top ? "top" : "bottom", PictureName(sprite, pictures), CellNumber(at.x), CellNumber(at.y),
                     std::to_string(tagOf(top ? map().taggedTopSprites : map().taggedBottomSprites, object.get())),
                     notes.empty() ? "-" : notes}));
            }
        }
        for (const auto& object : map().knownGFXObjects) {
            if (!object || object->IsBeingDestroyed() || object->name().rfind("gfx_", 0) != 0) {
                continue;
            }
            const bool top = map().mapTopSprite && object->transform().parent() == &map().mapTopSprite->transform();
            const engine::Vector3 at = object->transform().localPosition();
            placed.push_back(JoinedRow(
                {top ? "gfx-top" : "gfx-bottom", object->name().substr(4), CellNumber(at.x), CellNumber(at.y),
                 std::to_string(tagOf(top ? map().taggedTopSprites : map().taggedBottomSprites, object.get())), "-"}));
        }
        if (map().cruiseshipOcean) {
            placed.push_back(JoinedRow({"ocean", "-", "0", "0", "-1", "-"}));
        }
        if (VelkEvent* six = map().eventForID(6);
            six && six->panel && six->panel->clipping() == engine::PanelClipping::SoftClip) {
            placed.push_back(JoinedRow({"duziv", "-", "0", "0", "-1", "-"}));
        }
        return placed;
    };

    std::vector<std::string> gameRows;
    for (const auto& [id, switches] : switchesByMap) {
        DrawWithEventsOnce(id, {6});
        const int switchID = switches.empty() ? 0 : *switches.begin();
        std::vector<std::string> whenOff;
        std::vector<std::string> whenOn;
        Start(id, switches.empty() ? std::map<int, bool>{} : std::map<int, bool>{{switchID, false}});
        whenOff = decorationsOf();
        if (switches.empty()) {
            whenOn = whenOff;
        } else {
            Start(id, {{switchID, true}});
            whenOn = decorationsOf();
        }
        std::set<std::string> all(whenOff.begin(), whenOff.end());
        all.insert(whenOn.begin(), whenOn.end());
        for (const std::string& placed : all) {
            const bool off = std::find(whenOff.begin(), whenOff.end(), placed) != whenOff.end();
            const bool on = std::find(whenOn.begin(), whenOn.end(), placed) != whenOn.end();
            std::string condition = ConditionOf(switchID, off, on);
            if (placed.rfind("duziv", 0) == 0) {
                condition += ", event 6";
            }
            gameRows.push_back(std::to_string(id) + "\t" + condition + "\t" + placed);
        }
    }
    ExpectSameRows(fileRows, gameRows, "fixed-decorations.tsv");
}

TEST_F(MapLoadingTranscriptionTest, DarkFogMapsMatchTheHandMadeCopy) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("dark-fog-maps.tsv");
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<int> listed = TranscribedIds(rows.front().cells.front());
    const std::set<int> foggy(listed.begin(), listed.end());
    // A real load of a cave map hangs the fog under the top layer.
    DrawWithEvents(70, {});
    Start(70);
    ASSERT_TRUE(map().darkFogLayer);
    EXPECT_EQ(map().darkFogLayer->transform().parent(), &map().mapTopSprite->transform());
    // Every other id, through the same step of the load.
    for (int id = -5; id <= 600; ++id) {
        if (map().darkFogLayer) {
            engine::GameObject::Destroy(map().darkFogLayer.get());
            map().darkFogLayer = engine::Ref<engine::GameObject>();
        }
        map().mapID = id;
        map().ShowDarkFogLayer();
        EXPECT_EQ(static_cast<bool>(map().darkFogLayer), foggy.contains(id)) << "map " << id;
    }
}

} // namespace
