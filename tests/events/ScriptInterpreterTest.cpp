/*
 * Steps short JSON scripts on an event and checks what the interpreter does with them: delays,
 * branches, choices, waits and commands it skips. MakeEventWithScript gives the script to an
 * event; ExecuteCommands then takes one step and returns false once the script has ended, and
 * RunFrames lets time pass between steps. Global switches in VelkSaveData::current are the usual
 * probe: a CONTROL-SWITCHES command placed behind the one under test shows by its switch that the
 * script got past it. Where log lines matter, a LogCapture is made before the script runs.
 */
#include "engine/core/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/widgets/WidgetSprite.h"
#include "tests/events/EventsFixture.h"

namespace {

class ScriptInterpreterTest : public EventsFixture {
protected:
    // Steps the script once per frame, as the map does, until it ends; the number of frames.
    int RunToEnd(VelkEvent& ev, int limit = 600) {
        // Counts the steps that returned true: a script that ends on its fourth step gives 3, and
        // one already ended gives 0. Reaching the limit gives -1, so callers that only want an end
        // check for at least 0.
        for (int frames = 0; frames < limit; ++frames) {
            if (!ev.ExecuteCommands()) {
                return frames;
            }
            RunFrames(1);
        }
        return -1;
    }
    bool Switch(int id) const { return VelkSaveData::current->GetGlobalSwitch(id); }
};

TEST_F(ScriptInterpreterTest, ADelayCountsDownOnTimeBeforeTheNextCommand) {
    VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", R"([
        {"TYPE": "DELAY", "DURATION": 0.5},
        {"TYPE": "CONTROL-SWITCHES", "ID": 40, "VALUE": true}])");
    ASSERT_TRUE(ev->ExecuteCommands());
    int steps = 0;
    // The bound of 100 turns a switch that never comes into a wrong count instead of an endless
    // loop.
    while (!Switch(40) && steps < 100) {
        RunFrames(1);
        ev->ExecuteCommands();
        ++steps;
    }
    // 0.5 s at 60 fps: 30 counting steps, then the switch.
    EXPECT_EQ(steps, 31);
    EXPECT_FALSE(ev->ExecuteCommands());
}

TEST_F(ScriptInterpreterTest, ACommandOfAnUnknownTypeIsSkippedWithOneLogLine) {
    engine::LogCapture log;
    // The JSON escape puts a control character at the end of the type, which the log is expected
    // to show as the four characters \x01. The second command differs only in case and counts as
    // the same type.
    VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", R"([
        {"TYPE": "TELEPORT-EVENT\u0001"}, {"TYPE": "teleport-event\u0001"},
        {"TYPE": "CONTROL-SWITCHES", "ID": 45, "VALUE": true}])");
    // Two commands in two runs meet the unknown type four times, yet one line is expected: it is
    // logged once, even across a reset.
    for (int run = 0; run < 2; ++run) {
        ev->ResetEventExecution();
        EXPECT_GE(RunToEnd(*ev), 0);
    }
    EXPECT_TRUE(Switch(45));
    int lines = 0;
    for (const engine::LogLine& line : log.Lines()) {
        lines += line.text.find("unknown type \"TELEPORT-EVENT\\x01\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

// Switch 10 is not set here, so the conditions on it fail; switch 42 is set by the second command
// and makes the condition of the third hold.
TEST_F(ScriptInterpreterTest, BranchesRunTheirFirstCommandAtOnceAndAFailedBranchWithoutElseGoesOn) {
    VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", R"([
        {"TYPE": "CONDITIONAL-BRANCH", "CONDITIONS": [{"TYPE": "SWITCH", "ID": 10, "VALUE": true}],
         "TRUE-ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 41, "VALUE": true}]},
        {"TYPE": "CONTROL-SWITCHES", "ID": 42, "VALUE": true},
        {"TYPE": "CONDITIONAL-BRANCH", "CONDITIONS": [{"TYPE": "SWITCH", "ID": 42, "VALUE": true}],
         "TRUE-ACTIONS": []},
        {"TYPE": "CONTROL-SWITCHES", "ID": 43, "VALUE": true},
        {"TYPE": "CONDITIONAL-BRANCH", "ELSE": true, "CONDITIONS": [{"TYPE": "SWITCH", "ID": 10, "VALUE": true}],
         "TRUE-ACTIONS": [], "FALSE-ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 44, "VALUE": true}]}])");
    ev->ExecuteCommands(); // failed branch without ELSE: nothing
    EXPECT_FALSE(Switch(41));
    EXPECT_FALSE(Switch(42));
    ev->ExecuteCommands();
    EXPECT_TRUE(Switch(42));
    ev->ExecuteCommands(); // empty TRUE-ACTIONS: the command after the branch runs in the same call
    EXPECT_TRUE(Switch(43));
    ev->ExecuteCommands(); // ELSE branch
    EXPECT_TRUE(Switch(44));
    // Leaving the branch steps the enclosing block, which has ended: the step after that ends the script.
    EXPECT_TRUE(ev->ExecuteCommands());
    EXPECT_FALSE(ev->ExecuteCommands());
    // An ended script goes on answering false and does not start over until it is reset.
    EXPECT_FALSE(ev->ExecuteCommands());
    ev->ResetEventExecution();
    EXPECT_TRUE(ev->ExecuteCommands());
}

TEST_F(ScriptInterpreterTest, ChoicesRunTheChosenBranchAndForgetTheOther) {
    VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", R"([
        {"TYPE": "SHOW-MESSAGE", "NAME": "GUIDE", "MESSAGE": "npcs/001\n1"},
        {"TYPE": "SHOW-CHOICES", "BRANCHES": [
            {"TEXT": "ui/choices>1", "ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 10, "VALUE": true}]},
            {"TEXT": "ui/choices>2", "ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 11, "VALUE": true}]}]},
        {"TYPE": "CONTROL-SWITCHES", "ID": 12, "VALUE": true}])");
    // The message and the choices come in one step.
    ASSERT_TRUE(ev->ExecuteCommands());
    ASSERT_NE(ev->executionArrayForChoiceYes, nullptr);
    // While the choice is open the index stays on SHOW-CHOICES, command 1 of the page.
    EXPECT_EQ(ev->executionIndexStack.back()->value, 1);
    // Runs the first command of the branch inside the call, so switch 10 is on without another
    // step.
    ev->ChoiceSelectedYes();
    EXPECT_TRUE(Switch(10));
    EXPECT_EQ(ev->executionArrayForChoiceNo, nullptr);
    // A second answer finds no branch left to run.
    ev->ChoiceSelectedNo();
    EXPECT_FALSE(Switch(11));
    // Leaving the branch runs the next command of the page in the same step.
    EXPECT_EQ(RunToEnd(*ev), 1);
    EXPECT_TRUE(Switch(12));
}

TEST_F(ScriptInterpreterTest, ADelayBetweenMessageAndChoicesSeparatesThem) {
    VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", R"([
        {"TYPE": "SHOW-MESSAGE", "MESSAGE": "npcs/001\n1"},
        {"TYPE": "DELAY", "DURATION": 0.1},
        {"TYPE": "SHOW-CHOICES", "BRANCHES": [{"TEXT": "ui/choices>1", "ACTIONS": []}, {"TEXT": "ui/choices>2", "ACTIONS": []}]}])");
    // This one step shows the message and does not get past the delay, so no branch is held for
    // the choices yet.
    ev->ExecuteCommands();
    EXPECT_EQ(ev->executionArrayForChoiceYes, nullptr);
}

TEST_F(ScriptInterpreterTest, MessageBoxStaysOpenOnlyForAMessageWithinThreeCommands) {
    struct Case {
        // Commands pasted in front of the second message; a non-empty text has to end with a comma
        // to keep the array valid JSON.
        const char* between;
        bool stays;
    };
    // With two commands between, the second message is the third one ahead and still counts; with
    // three delays it is the fourth and does not. A single delay of 0.1 would not close the box
    // but one of 0.5 does, and so does a PLAY-SFX. The "delay " entry shows that case and outer
    // spaces of a type do not matter.
    const Case cases[] = {
        {"", true},
        {R"({"TYPE": "SHOW-BUBBLE", "TARGET": -1, "BUBBLE": "QUESTION", "DURATION": 1},)", true},
        {R"({"TYPE": "DELAY", "DURATION": 0.1}, {"TYPE": "delay ", "DURATION": 0.1},)", true},
        {R"({"TYPE": "DELAY", "DURATION": 0.5},)", false},
        {R"({"TYPE": "DELAY", "DURATION": 0.1}, {"TYPE": "DELAY", "DURATION": 0.1}, {"TYPE": "DELAY", "DURATION": 0.1},)",
         false},
        {R"({"TYPE": "PLAY-SFX", "FILE": "Select.wav"},)", false},
    };
    for (const Case& c : cases) {
        VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1",
                                            std::string(R"([{"TYPE": "SHOW-MESSAGE", "MESSAGE": "npcs/001\n1"}, )") +
                                                c.between + R"({"TYPE": "SHOW-MESSAGE", "MESSAGE": "npcs/001\n2"}])");
        ev->ExecuteCommands();
        EXPECT_EQ(ev->AnotherMessageBoxAfterwards(), c.stays) << c.between;
    }
    VelkEvent* last = MakeEventWithScript(3, "FILLERS/1/1", R"([{"TYPE": "SHOW-MESSAGE", "MESSAGE": "npcs/001\n1"}])");
    last->ExecuteCommands();
    EXPECT_FALSE(last->AnotherMessageBoxAfterwards());
}

TEST_F(ScriptInterpreterTest, MoveWaitsEndWithTheQueueAndNeverOnAnEmptySequenceOrARemovedTarget) {
    VelkEvent* walker = MakeEventWithScript(2, "FILLERS/1/1", R"([
        {"TYPE": "MOVE-EVENT", "TARGET": -1, "WAIT-FOR-COMPLETION": true, "SEQUENCE": []},
        {"TYPE": "MOVE-EVENT", "TARGET": -1, "WAIT-FOR-COMPLETION": true,
         "SEQUENCE": [{"TYPE": "MOVE-LEFT"}, {"TYPE": "TURN-UP"}]},
        {"TYPE": "CONTROL-SWITCHES", "ID": 50, "VALUE": true}])");
    walker->ExecuteCommands();
    // An empty sequence has no last movement to report, so a wait for it would have nothing to end
    // it.
    EXPECT_FALSE(walker->waitingForMovementCompletion);
    walker->ExecuteCommands();
    EXPECT_TRUE(walker->waitingForMovementCompletion);
    EXPECT_EQ(walker->movementQueue.size(), 2u);
    // Next moves the queue on while Peek leaves it as it is, so TURN-UP is still there for the
    // second Next below.
    EXPECT_EQ(walker->NextMovementCommand()["TYPE"].Value(), "MOVE-LEFT");
    EXPECT_EQ(walker->PeekNextMovementCommand()["TYPE"].Value(), "TURN-UP");
    walker->ExecuteCommands();
    EXPECT_FALSE(Switch(50));
    // The map notifies the watchers when the queue runs empty after a command.
    walker->NextMovementCommand();
    // Called here in place of the map; the step after it gets past the wait and sets switch 50.
    walker->NotifyMovementCompletionWatchers();
    walker->ExecuteCommands();
    EXPECT_TRUE(Switch(50));

    // A watcher of an event that is removed before its movement ends is released.
    VelkEvent* watcher = MakeEventWithScript(3, "FILLERS/1/2", R"([{"TYPE": "DELAY", "DURATION": 0}])");
    VelkEvent* doomed = MakeEventWithScript(4, "FILLERS/2/1", "[]");
    watcher->waitingForMovementCompletion = true;
    doomed->AddMovementCompletionWatcher(watcher);
    doomed->AddMovementCompletionWatcher(watcher);
    // Adding the same watcher twice keeps one entry.
    EXPECT_EQ(doomed->eventsWaitingForMovementCompletion.size(), 1u);
    engine::GameObject::Destroy(&doomed->gameObject());
    RunFrames(1);
    EXPECT_FALSE(watcher->waitingForMovementCompletion);
}

TEST_F(ScriptInterpreterTest, FadesReleaseTheirWatcherAtTheEndOrAtOnceWithoutASprite) {
    VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", R"([
        {"TYPE": "FADE-OUT-EVENT", "TARGET": -1, "DURATION": 0.5, "WAIT-FOR-COMPLETION": true},
        {"TYPE": "CONTROL-SWITCHES", "ID": 51, "VALUE": true}])");
    const int frames = RunToEnd(*ev);
    EXPECT_TRUE(Switch(51));
    // 0.5 s at 60 fps is 30 frames; the margin of three leaves room for the steps around the fade.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 33);
    EXPECT_FLOAT_EQ(ev->GetDisplay()->color().a, 0.0f);

    VelkEvent* bare = MakeEventWithScript(3, "FILLERS/1/1", R"([
        {"TYPE": "FADE-IN-EVENT", "TARGET": -1, "DURATION": 2, "WAIT-FOR-COMPLETION": true},
        {"TYPE": "CONTROL-SWITCHES", "ID": 52, "VALUE": true}])");
    engine::GameObject::Destroy(&bare->GetDisplay()->gameObject());
    RunFrames(1);
    // One step for the fade and one for the switch: without a display, the 2 s of the fade, 120
    // frames, are not waited for.
    EXPECT_EQ(RunToEnd(*bare), 2);
    EXPECT_TRUE(Switch(52));
}

TEST_F(ScriptInterpreterTest, UnknownCommandsAndKeywordsAreSkipped) {
    VelkEvent* ev = MakeEventWithScript(2, "FILLERS/1/1", R"([
        {"TYPE": "TELEPATHY"},
        {"TYPE": "NATIVE-CALL", "TEXT": "NO_SUCH_KEYWORD,1"},
        {"TYPE": " control-switches ", "ID": 53, "VALUE": true}])");
    // Each of the three commands takes a step of its own, the skipped ones too.
    EXPECT_EQ(RunToEnd(*ev), 3);
    EXPECT_TRUE(Switch(53));
}

} // namespace

namespace {

int LinesWith(const engine::LogCapture& log, const std::string& part) {
    int lines = 0;
    for (const engine::LogLine& line : log.Lines()) {
        lines += line.text.find(part) != std::string::npos ? 1 : 0;
    }
    return lines;
}

} // namespace

// Commands whose keys the game cannot carry out as written reach it only past the map tool (an edited map
// folder): each is skipped with one line naming the event and the fault, and the script goes on. A battle
// with no enemy party does not start, so it cannot end as a victory.
TEST_F(ScriptInterpreterTest, CommandsWithMissingKeysOrValuesOutOfRangeAreRefusedWithOneLineEach) {
    struct Case {
        const char* command;
        const char* logged;
    };
    // 2147483648 is one more than the largest 32-bit int, and 1e308 fits a double but not a float,
    // which ends at about 3.4e38. A TARGET of -1 names the running event; -7 names none.
    const Case cases[] = {
        {R"({"TYPE": "SHOW-CHOICES"})", "refuses SHOW-CHOICES: it needs two BRANCHES"},
        {R"({"TYPE": "CONTROL-SWITCHES", "ID": 2147483648, "VALUE": true})",
         "refuses CONTROL-SWITCHES: its ID \"2147483648\" is no switch"},
        {R"({"TYPE": "DELAY", "DURATION": 1e308})", "refuses DELAY: its DURATION \"1e308\""},
        {R"({"TYPE": "CONDITIONAL-BRANCH"})", "refuses CONDITIONAL-BRANCH: it has no list of CONDITIONS"},
        {R"({"TYPE": "MOVE-EVENT", "TARGET": -7, "SEQUENCE": [{"TYPE": "UP"}]})",
         "refuses MOVE-EVENT: its TARGET \"-7\""},
        {R"({"TYPE": "NATIVE-CALL", "TEXT": "OPEN_PORTAL"})", "no script keyword for \"OPEN_PORTAL\""},
        {R"({"TYPE": "BEGIN-BATTLE"})", "refuses BEGIN-BATTLE: no enemy party is set for it"},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Made anew for each case, so the lines of an earlier one are not counted.
        engine::LogCapture log;
        // The save data outlives a case, and a switch left on by the one before would hide a
        // script that stopped.
        VelkSaveData::current->SetGlobalSwitch(60, false);
        VelkEvent* ev = MakeEventWithScript(id++, "FILLERS/1/1",
                                            std::string("[") + c.command +
                                                R"(, {"TYPE": "CONTROL-SWITCHES", "ID": 60, "VALUE": true}])");
        // Ten steps leave no room for a long wait: a DELAY accepted with its huge duration would
        // give -1.
        EXPECT_GE(RunToEnd(*ev, 10), 0) << "the script goes on at once";
        EXPECT_TRUE(Switch(60));
        EXPECT_EQ(LinesWith(log, c.logged), 1);
        // Shows that an ID out of range was not turned into 0 and used as that switch.
        EXPECT_FALSE(Switch(0));
    }
}
