// The script commands that act on the map ask the map for it, with the command's values, and the refused ones
// ask for nothing: checked on a map that records what it is asked.
#include "core/model/Party.h"
#include "engine/core/GameObject.h"
#include "tests/events/EventsFixture.h"
#include "tests/events/RecordingEventMap.h"

#include <string>
#include <vector>

namespace {

// Puts a RecordingEventMap beside the events as the live map, so that a test can run one command
// and read what it asked for.
class ScriptMapCommandsTest : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Map");
        // The game object holds the component and map_ only points to it. Waking makes it
        // EventMap::live, which the assertion below confirms before a test relies on it.
        map_ = object->AddComponent<RecordingEventMap>();
        ASSERT_EQ(EventMap::live.get(), map_);
    }

    // The map calls one command asks for, run to its end.
    std::vector<std::string> CallsOf(const std::string& command) {
        // Every command runs on event 2, so a TARGET of -1 shows as id 2 in the recorded call.
        VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", "[" + command + "]");
        map_->calls.clear(); // what placing the event asked for
        // Gives up after 10 frames if a command keeps waiting; the calls made up to then are still
        // returned.
        for (int frame = 0; frame < 10 && ev->ExecuteCommands(); ++frame) {
            RunFrames(1);
        }
        return map_->calls;
    }

    RecordingEventMap* map_ = nullptr;
};

TEST_F(ScriptMapCommandsTest, EachMapCommandAsksTheMapWithItsValues) {
    // Some values change on the way: the alpha of a fade or flash is 1 though the command gives
    // none, "Door.ogg" loses its ending, and KILL-TYPE 0 becomes true for `permanently` while 1
    // becomes false.
    const struct {
        const char* command;
        const char* call;
    } cases[] = {
        {R"({"TYPE": "SHOW-MESSAGE", "NAME": "ANA", "MESSAGE": "HI", "FACE": "F1", "SIDE": "LEFT"})",
         "DisplayTextMessage(ANA,HI,F1,LEFT)"},
        {R"({"TYPE": "TRANSFER", "ID": 4, "X": 7, "Y": 2, "DIRECTION": "UP"})", "TransferToMap(4,7,2,UP)"},
        {R"({"TYPE": "FADE-OUT-SCREEN", "R": 1, "G": 0.5, "B": 0, "DURATION": 0.25})", "FadeOut(1,0.5,0,1,0.25)"},
        {R"({"TYPE": "FADE-IN-SCREEN", "DURATION": 2})", "FadeIn(2)"},
        {R"({"TYPE": "FLASH-SCREEN", "R": 1, "G": 1, "B": 1, "FADE-IN-DURATION": 0.1, "FADE-OUT-DURATION": 0.4})",
         "SpawnFlash(1,1,1,1,0.1,0.4)"},
        // A shake lasts 1 s when no length is given and 3 s at most.
        {R"({"TYPE": "SHAKE-SCREEN", "SHAKE-TYPE": 2, "INTENSITY": 5, "DURATION": 0})", "ShakeScreen(2,5,1)"},
        {R"({"TYPE": "SHAKE-SCREEN", "SHAKE-TYPE": 1, "INTENSITY": 3, "DURATION": 60})", "ShakeScreen(1,3,3)"},
        {R"({"TYPE": "PLAY-SFX", "FILE": "Door.ogg"})", "PlaySFX(Door)"},
        {R"({"TYPE": "PLAY-BGM", "FILE": "X-THEME-TOWN"})", "PlayBGM(X-THEME-TOWN)"},
        {R"({"TYPE": "STOP-BGM"})", "StopBGM()"},
        {R"({"TYPE": "BEGIN-SHOP"})", "EnterShop()"},
        {R"({"TYPE": "KILL-EVENT", "TARGET": 9, "KILL-TYPE": 0})", "KillEvent(9,true)"},
        {R"({"TYPE": "KILL-EVENT", "TARGET": -1, "KILL-TYPE": 1})", "KillEvent(2,false)"},
    };
    for (const auto& row : cases) {
        const std::vector<std::string> calls = CallsOf(row.command);
        EXPECT_EQ(calls.size(), 1u) << row.command;
        // A wrong count does not stop the test, so front is taken only when there is a call.
        EXPECT_EQ(calls.empty() ? "" : calls.front(), row.call) << row.command;
    }
}

TEST_F(ScriptMapCommandsTest, RefusedCommandsAskTheMapForNothing) {
    // A file name with a path in it, a target of 0 and choices without branches are each turned
    // down before the map is asked.
    for (const char* command : {
             R"({"TYPE": "PLAY-SFX", "FILE": "../../etc/passwd"})",
             R"({"TYPE": "PLAY-BGM", "FILE": "/tmp/x"})",
             R"({"TYPE": "KILL-EVENT", "TARGET": 0})",
             R"({"TYPE": "SHOW-CHOICES"})",
         }) {
        EXPECT_TRUE(CallsOf(command).empty()) << command;
    }
}

TEST_F(ScriptMapCommandsTest, ABattleStartsOnlyWithTheEnemyPartyTheMapHolds) {
    EXPECT_TRUE(CallsOf(R"({"TYPE": "BEGIN-BATTLE"})").empty());
    map_->incomingEnemyPartyForBattle = std::make_shared<Party>();
    EXPECT_TRUE(CallsOf(R"({"TYPE": "BEGIN-BATTLE"})").empty());
    // One null unit is enough to start the battle: after no party and an empty party were both
    // refused, what counts is that the list has an entry.
    map_->incomingEnemyPartyForBattle->units.push_back(nullptr);
    EXPECT_EQ(CallsOf(R"({"TYPE": "BEGIN-BATTLE"})"), std::vector<std::string>{"EnterBattle()"});
}

} // namespace
