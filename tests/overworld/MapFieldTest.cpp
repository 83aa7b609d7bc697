// The field on the real map scene: steps and glides, one-way tiles, bumping into events, move routes,
// automatic events, footprints and the bridge map's two levels.
#include "core/model/Inventory.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/field/VelkGrass.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>

namespace {

// Drives the player and scripted events across a real map scene frame by frame and checks where
// they end up, which animation they show and which switches they set. `Page` and `Event` build the
// event definitions as JSON text, and `Start` draws them onto a map, places the player there and
// lets the scene settle. A test then starts a step with `joystickMoved` or a script with
// `ExecuteEvent`, and `RunFrames` carries it out. Switches 903 to 907 show that a script got as
// far as its switch command. The bridge test walks map 22 instead of a drawn one.
constexpr int kMap = 9201;

// `commands` and `conditions` are spliced in as raw JSON, so both must be complete arrays; only
// `trigger` gets its quotes here.
std::string Page(const std::string& trigger, const std::string& commands, bool collision = true,
                 const std::string& conditions = "[]") {
    return R"({"BODY": "FILLERS/1/1", "TRIGGER": ")" + trigger + R"(", "VISIBLE": true, "COLLISION": )" +
           (collision ? "true" : "false") + R"(, "CONDITIONS": )" + conditions + R"(, "COMMANDS": )" + commands + "}";
}

// Returns only the event's value with a single page. The caller adds the quoted id in front, and
// that id is what `eventForID` and `ExecuteEvent` later take.
std::string Event(int x, int y, const std::string& page, const std::string& name = "npc") {
    return R"({"X": )" + std::to_string(x) + R"(, "Y": )" + std::to_string(y) + R"(, "NAME": ")" + name +
           R"(", "PAGES": [)" + page + "]}";
}

class MapFieldTest : public MapWorld {
protected:
    void Start(const std::string& source, const std::string& events, int x, int y) {
        DrawMap(kMap, source, events);
        StartOn(kMap, x, y);
        RunFrames(70);
    }
    // Frames from a step's start until the player stands on the new tile's place.
    int FramesOfOneStep(int direction) {
        // Only a step to the right can pass the check at the end, because it expects x to have
        // grown by one tile of 64 pixels.
        const float startX = player()->transform().localPosition().x;
        map().joystickMoved(direction);
        int frames = 0;
        // The limit of 100 frames turns a step that never finishes into a failed expectation
        // instead of an endless loop.
        while (map().pixelsToMovePlayer > 0 && frames < 100) {
            RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(player()->transform().localPosition().x, startX + 64);
        return frames;
    }
};

TEST_F(MapFieldTest, AStepTakesElevenFramesOnFootAndEightOnSkates) {
    Start(Source21x12(), "{}", 5, 5);
    EXPECT_EQ(FramesOfOneStep(6), 11);
    EXPECT_EQ(player()->x, 6);
    RunFrames(2);
    EXPECT_EQ(player()->animation, "IDLE");
    // Skates owned but not worn change nothing; worn they glide 9 px a tick.
    InventoryEntry* skates = Inventory::Get("SKATES");
    ASSERT_NE(skates, nullptr);
    skates->setAmount(1);
    EXPECT_EQ(FramesOfOneStep(6), 11);
    skates->equip();
    // The step is driven by hand here because the skating animation has to be read while the glide
    // is still under way.
    map().joystickMoved(6);
    EXPECT_EQ(player()->animation, "SKATE");
    int frames = 0;
    while (map().pixelsToMovePlayer > 0 && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    // Seven ticks of 9 px cover 63 of the tile's 64 px, so an eighth is needed.
    EXPECT_EQ(frames, 8);
    skates->unequip();
}

TEST_F(MapFieldTest, OneWayCodesLetMoversInOnlyFromTheirSides) {
    // Tile (10, 6) carries the code under test; the player tries it from each side.
    struct Row {
        int code;
        bool fromAbove, fromLeft, fromBelow, fromRight; // heading DOWN, RIGHT, UP, LEFT
    };
    // Heights grow upwards, so coming from above means starting at (10, 7) and heading down. In
    // this table -1 admits all four headings and 0 admits none.
    const std::vector<Row> rows = {{237, true, true, true, false},  {201, true, false, false, false},
                                   {0, false, false, false, false}, {200, false, false, false, false},
                                   {-1, true, true, true, true},    {244, false, true, true, true},
                                   {212, false, true, false, true}, {253, true, false, true, true}};
    for (const Row& row : rows) {
        std::string source = "size 21 12\nlegend\n. grass\no grass code=" + std::to_string(row.code) + "\nground\n";
        for (int r = 0; r < 12; ++r) {
            // Text rows run from the top down: row 5 of 12 is y = 11 - 5 = 6, and the ten dots
            // before the `o` put it at x = 10.
            source += r == 5 ? std::string(10, '.') + "o" + std::string(10, '.') + "\n" : std::string(21, '.') + "\n";
        }
        Start(source, "{}", 10, 7);
        const auto tries = [&](int fromX, int fromY, int direction) {
            player()->ChangePosition(fromX, fromY);
            // Clears what may be left of the previous try, so that each one begins with the player
            // standing still.
            map().pixelsToMovePlayer = 0;
            map().joystickIsMovingPlayer = false;
            map().joystickMoved(direction);
            // An accepted step changes the tile coordinates at once, before the glide, so the
            // answer can be read without running a frame. The 15 frames that follow outlast the 11
            // of a walking step.
            const bool entered = player()->x == 10 && player()->y == 6;
            RunFrames(15);
            return entered;
        };
        EXPECT_EQ(tries(10, 7, 2), row.fromAbove) << row.code;
        EXPECT_EQ(tries(9, 6, 6), row.fromLeft) << row.code;
        EXPECT_EQ(tries(10, 5, 8), row.fromBelow) << row.code;
        EXPECT_EQ(tries(11, 6, 4), row.fromRight) << row.code;
    }
}

TEST_F(MapFieldTest, BumpingIntoACollisionEventStartsItsScript) {
    Start(Source21x12(),
          "{\"3\": " + Event(6, 5, Page("COLLISION", R"([{"TYPE": "CONTROL-SWITCHES", "ID": 903, "VALUE": true}])")) +
              "}",
          5, 5);
    map().joystickMoved(6); // refused: the event stands there
    EXPECT_EQ(player()->x, 5);
    EXPECT_EQ(player()->direction, "RIGHT");
    // While this flag is set, a tap can be swallowed instead of closing a message, so a message
    // opened by the bump is not dismissed by the same touch.
    EXPECT_TRUE(map().blockNextTouchUpMessageRemoval);
    RunFrames(5);
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(903));
    // The map's edge is never enterable.
    player()->ChangePosition(0, 0);
    map().joystickMoved(4);
    EXPECT_EQ(player()->x, 0);
}

TEST_F(MapFieldTest, ARouteWalksWithoutStoppingAndTheScriptResumesAfterTheTurn) {
    // Event 3 only runs the script, while event 4 is the one that walks. Because the command waits
    // for completion, switch 904 may turn on only after the final turn.
    const std::string route = R"([{"TYPE": "MOVE-EVENT", "TARGET": 4, "WAIT-FOR-COMPLETION": true, "SEQUENCE": [
        {"TYPE": "MOVE-UP"}, {"TYPE": "MOVE-UP"}, {"TYPE": "TURN-LEFT"}]},
        {"TYPE": "CONTROL-SWITCHES", "ID": 904, "VALUE": true}])";
    Start(Source21x12(),
          "{\"3\": " + Event(2, 2, Page("ACTION", route)) + ", \"4\": " + Event(8, 2, Page("ACTION", "[]")) + "}", 10,
          5);
    VelkEvent* walker = map().eventForID(4);
    map().ExecuteEvent(3);
    std::vector<std::string> animations;
    bool switchBeforeTurn = false;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        // Only changes are recorded. A pause between the two steps would show up as WALK, IDLE,
        // WALK, IDLE instead of a single pair.
        if (animations.empty() || animations.back() != walker->animation) {
            animations.push_back(walker->animation);
        }
        // Remembers whether the switch was on in any frame before the walker faced left; the final
        // state alone could not tell the order.
        switchBeforeTurn =
            switchBeforeTurn || (VelkSaveData::current->GetGlobalSwitch(904) && walker->direction != "LEFT");
    }
    EXPECT_EQ(animations, (std::vector<std::string>{"WALK", "IDLE"}));
    EXPECT_EQ(walker->y, 4);
    EXPECT_EQ(walker->direction, "LEFT");
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(904));
    EXPECT_FALSE(switchBeforeTurn);
    EXPECT_FALSE(map().currentExecutingEvent);
}

TEST_F(MapFieldTest, AnUnknownVerbNeitherLocksThePlayerNorAWaitingScript) {
    // Target 0 is the player. The sequence holds a verb that does not exist, then a known verb
    // with an unknown jump type, so both kinds of bad input pass through one waiting route.
    const std::string route = R"([{"TYPE": "MOVE-EVENT", "TARGET": 0, "WAIT-FOR-COMPLETION": true, "SEQUENCE": [
        {"TYPE": "DANCE-WILDLY"}, {"TYPE": "JUMP", "JUMPTYPE": "SIDEWAYS", "X": 1, "Y": 0, "HEIGHT": 20, "JUMPS": 1,
         "DURATION": 0.2}]}, {"TYPE": "CONTROL-SWITCHES", "ID": 905, "VALUE": true}])";
    Start(Source21x12(), "{\"3\": " + Event(2, 2, Page("ACTION", route)) + "}", 10, 5);
    map().ExecuteEvent(3);
    // The jump lasts 0.2 s, about 12 frames, so 40 leave time for the route to end and the script
    // to resume.
    RunFrames(40);
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(905));
    EXPECT_TRUE(map().eventsBeingMoved.empty());
    EXPECT_EQ(player()->x, 11); // the jump of an unknown kind still lands relative
    EXPECT_TRUE(log_.Contains("DANCE-WILDLY"));
    // Taking a normal step from 11 to 12 shows that the route has given control back to the
    // player.
    map().joystickMoved(6);
    EXPECT_EQ(player()->x, 12);
}

TEST_F(MapFieldTest, OfTwoAutomaticEventsTheLaterOneRuns) {
    // Each page requires its own switch to be off, and its script turns that switch on. A page
    // therefore removes itself after running, which gives the other event its turn.
    const std::string first = Page("AUTOMATIC", R"([{"TYPE": "CONTROL-SWITCHES", "ID": 906, "VALUE": true}])", true,
                                   R"([{"TYPE": "SWITCH", "ID": 906, "VALUE": false}])");
    const std::string second = Page("AUTOMATIC", R"([{"TYPE": "CONTROL-SWITCHES", "ID": 907, "VALUE": true}])", true,
                                    R"([{"TYPE": "SWITCH", "ID": 907, "VALUE": false}])");
    DrawMap(kMap, Source21x12(), "{\"4\": " + Event(2, 2, first) + ", \"6\": " + Event(4, 2, second) + "}");
    // The scene is loaded directly because the 70 frames in `Start` would let both scripts finish
    // before the first look.
    auto save = std::make_shared<VelkSaveData>();
    save->mapID = kMap;
    save->playerX = 10;
    save->playerY = 5;
    VelkSaveData::current = save;
    LoadScene(VelkMap::SceneName());
    // Frame by frame: the later event's switch comes first, the earlier one's once that page is gone.
    int later = -1;
    int earlier = -1;
    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        // Each variable keeps the first frame in which its switch was seen on and stays -1 until
        // then. The strict comparison below also fails if both turn on in the same frame.
        later = later < 0 && save->GetGlobalSwitch(907) ? i : later;
        earlier = earlier < 0 && save->GetGlobalSwitch(906) ? i : earlier;
    }
    ASSERT_GE(later, 0);
    ASSERT_GE(earlier, 0);
    EXPECT_LT(later, earlier);
}

TEST_F(MapFieldTest, LeavingSandFacingRightLeavesAFlippedFootprint) {
    std::vector<std::string> rows(12, std::string(21, '.'));
    // Row 6 of the text is y = 11 - 6 = 5, the row the player walks along.
    rows[6] = std::string(21, 's');
    Start(Source21x12(rows), "{}", 5, 5);
    map().joystickMoved(6);
    // No frame has run since the move, so the print must be laid as the step begins, not when it
    // ends.
    ASSERT_TRUE(map().taggedBottomSprites.contains(701));
    engine::GameObject* print = map().taggedBottomSprites[701].get();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->name(), "gfx_FOOTPRINTS_SAND_HORIZONTAL");
    auto* widget = print->GetComponent<engine::WidgetSprite>();
    EXPECT_TRUE(widget->flipX());
    EXPECT_FALSE(widget->flipY());
    RunFrames(320); // faded and gone after 5 s; the tag stays taken until the map changes
    EXPECT_FALSE(map().taggedBottomSprites[701]);
}

TEST_F(MapFieldTest, TheBridgeMapSwitchesLevels) {
    // The committed bridge town: the deck runs up column 13 over the canyon road of rows 5 and 6.
    StartOn(22, 13, 1);
    RunFrames(70);
    map().elevationLevel = 1;
    // A walking step takes 11 frames, so 14 let each one finish before the next is asked for.
    const auto step = [this](int direction) {
        map().joystickMoved(direction);
        RunFrames(14);
    };
    step(8); // onto row 2
    step(8); // leaving row 2: the upper level
    EXPECT_EQ(map().elevationLevel, 2);
    engine::GameObject* upper = map().taggedTopSprites[60].get();
    ASSERT_NE(upper, nullptr);
    // On the upper level this sprite stays in place but becomes fully transparent.
    EXPECT_EQ(upper->GetComponent<engine::WidgetSprite>()->color().a, 0);
    step(8); // (13, 4): the platform, open only above
    EXPECT_EQ(player()->y, 4);
    step(8); // (13, 5)
    step(4); // (12, 5) is the rail up here
    EXPECT_EQ(player()->x, 13);
    // Below, on the road, the deck's tiles are closed and the rails open.
    map().elevationLevel = 1;
    // The player still stands on (13, 5), so this is the very step to (12, 5) that was refused on
    // the upper level. Only the level has changed.
    step(4);
    EXPECT_EQ(player()->x, 12);
    step(8); // (12, 6)
    step(8); // (12, 7) is rock
    EXPECT_EQ(player()->y, 6);
    step(6); // (13, 6)
    step(8); // (13, 7) is the deck, closed below
    EXPECT_EQ(player()->y, 6);
}

} // namespace
