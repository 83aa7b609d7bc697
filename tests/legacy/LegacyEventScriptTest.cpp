// The older field's event scripts run in the headless field on the fixture map "T03-SCRIPT": one script
// stepped frame by frame with scripted taps through choices, messages, a pause, a walk, removals, emoticons,
// fades, "EXIT" and a transfer; the talk boxes, notifications and fades on their own; stacked screens.
#include "engine/storage/Preferences.h"
#include "legacy/field/OneShotAnimation.h"
#include "legacy/tables/Emoticonator.h"
#include "tests/legacy/LegacyFieldFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Runs scripts from a fixture map in a live field and watches what each command leaves behind. A
// trigger runs commands in one go until one has to wait for a tap, a time, a walk, a fade or a
// stacked screen; later frames then carry the script on from its index. Some tests replace an
// event's commands or run a single line directly. Switches serve as footprints showing which lines
// were reached. Frames count as a sixtieth of a second, so the exact frame numbers depend on that
// step.
class LegacyEventScriptTest : public LegacyFieldFixture {
protected:
    // A tap: pressed on the next frame, released on the one after, at the field's interface point (x, y).
    void Tap(float x, float y) {
        // Both events are set before a frame runs, so they count from the same frame. A tap
        // therefore takes two frames, which the timed tests have to include.
        input().PointerDown(frame() + 1, Screen(x, y));
        input().PointerUp(frame() + 2, Screen(x, y));
        RunFrames(2);
    }
    // The message box's middle, and the two option buttons of the choice box.
    void TapMessage() { Tap(0, -285); }
    void TapFirstChoice() { Tap(470, 0); }
    void TapSecondChoice() { Tap(470, -120); }

    // Runs frames until `done` holds (at most 600); the frames it took.
    template <class Done> int RunUntil(Done done) {
        int frames = 0;
        // Returns 0 if the condition already holds. At the limit it returns 600 without failing,
        // so a caller has to check the count or the condition afterwards.
        while (!done() && frames < 600) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // An object that is gone counts as not shown, the same as an inactive one.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    static std::string Text(const engine::Ref<engine::WidgetLabel>& label) { return label ? label->text() : ""; }
    // The name must be on the map, since the result is dereferenced even after the check has
    // failed.
    static MapEvent& Event(FieldScreenController& field, const std::string& name) {
        MapEvent* ev = field.GetMapEventByName(name);
        EXPECT_NE(ev, nullptr) << name;
        return *ev;
    }
};

TEST_F(LegacyEventScriptTest, OneScriptSteppedFrameByFrame) {
    // A pointer, not a reference, because the transfer further down replaces the field and this is
    // set to the new one.
    FieldScreenController* field = &StartField("T03-SCRIPT", 5, 5, "UP");
    field->ActionButtonPressed();
    MapEvent& scripter = Event(*field, "SCRIPTER");
    EXPECT_EQ(field->status, FieldScreenController::Status::MovieMode);
    EXPECT_EQ(scripter.eventIndex, 3) << "the comment and the failed condition passed in the same call";
    EXPECT_FALSE(Switches::Check("SKIPPED"));
    ASSERT_TRUE(Shown(field->choiceBox));
    EXPECT_EQ(Text(field->messageBoxLabel), "Which way?");
    EXPECT_EQ(Text(field->choiceBoxFirstLabel), "North");
    EXPECT_EQ(Text(field->choiceBoxSecondLabel), "South");
    EXPECT_FALSE(field->actionButton->activeSelf());
    EXPECT_NE(field->GetMapEventByName("GONE"), nullptr);

    // Waits longer than the 0.5 s in which taps are ignored, so only the open choices can be the
    // reason that the next tap does nothing.
    RunFrames(40);
    TapMessage();
    EXPECT_TRUE(Shown(field->messageBox)) << "while the choices show a tap on the message does nothing";
    EXPECT_EQ(scripter.eventIndex, 3);

    TapFirstChoice();
    EXPECT_TRUE(field->lastChoiceFirst);
    // The tap itself resumes the script: the chosen branch has run and the next message is open
    // before another frame is needed. The other branch's switch must stay off.
    EXPECT_TRUE(Switches::Check("FIRSTTAKEN"));
    EXPECT_FALSE(Switches::Check("SECONDTAKEN"));
    ASSERT_TRUE(Shown(field->messageBox));
    EXPECT_FALSE(Shown(field->choiceBox));
    EXPECT_EQ(Text(field->messageBoxLabel), "HELLO THERE.") << "message texts are shown in capitals";
    EXPECT_EQ(Text(field->messageBoxNameLabel), "Etcetera");

    TapMessage();
    EXPECT_TRUE(Shown(field->messageBox)) << "a tap within 0.5 s of the message is ignored";
    // 2 frames of the ignored tap, 30 here and 2 more for the next tap make 34, safely past the 30
    // frames of 0.5 s.
    RunFrames(30);
    TapMessage();
    EXPECT_FALSE(Shown(field->messageBox));
    EXPECT_FLOAT_EQ(field->waitingTime, 0.5f);
    EXPECT_EQ(scripter.eventIndex, 7) << "waiting on its WAIT";

    // 0.5 s is 30 frames, and the walk is queued in the same frame in which the wait runs out.
    EXPECT_EQ(RunUntil([&] { return field->PlayerHasMovementCommand(); }), 30) << "0.5 s";
    EXPECT_TRUE(field->waitingForMoveEnd);
    EXPECT_EQ(RunUntil([&] { return !field->PlayerHasMovementCommand(); }), 21)
        << "64 pixels at 3 a frame: 22 frames with the one that queued the walk";
    EXPECT_EQ(field->playerY, 4);
    // The critters' walks share the queue: the script goes on once it is empty.
    RunUntil([&] { return !field->waitingForMoveEnd; });
    EXPECT_FALSE(field->waitingForMoveEnd);
    EXPECT_EQ(field->GetMapEventByName("GONE"), nullptr) << "removed by PERMAKILL";
    EXPECT_NE(field->GetMapEventByName("LATER"), nullptr) << "RESTRICT keeps it until the next load";
    // By now the script has passed the removals and emoticons as well and stands at the fade, all
    // in the frame that emptied the queue.
    EXPECT_TRUE(field->fadingOut);
    EXPECT_TRUE(field->waitingForFade);
    MapEvent& later = Event(*field, "LATER");
    EXPECT_TRUE(later.HasEmoticon());
    EXPECT_TRUE(Event(*field, "HELPER").HasEmoticon());

    // After n frames the darkness is 1 - 0.94^n: 0.916 after 40 and 0.921 after 41, so frame 41 is
    // the first beyond 0.92. The fade-in takes the same 41.
    EXPECT_EQ(RunUntil([&] { return !field->fadingOut; }), 41) << "6 % of the way to black each frame until 0.92";
    EXPECT_TRUE(field->fadingIn) << "FADEIN follows at once";
    EXPECT_EQ(RunUntil([&] { return !field->fadingIn; }), 41);
    EXPECT_FALSE(field->fader->gameObject().activeSelf());
    EXPECT_TRUE(later.HasEmoticon()) << "1.37 s into its 2.2 s";
    // The two fades took 82 frames; 52 more make 134, just past the 132 frames of 2.2 s.
    RunFrames(52);
    EXPECT_FALSE(later.HasEmoticon()) << "EMOTICON with three fields lasts 2.2 s";

    EXPECT_TRUE(Switches::Check("DONE"));
    EXPECT_FALSE(Switches::Check("AFTEREXIT")) << "EXIT ends the script";
    EXPECT_EQ(scripter.eventIndex, 0);
    EXPECT_FALSE(field->runningEvent);
    EXPECT_EQ(field->status, FieldScreenController::Status::Idle);

    // The next trigger starts again from its first line.
    field->TurnPlayerToDirection("UP");
    // The walk left the player on row 4, so the tile is set back by hand to face the event again.
    field->playerY = 5;
    field->ActionButtonPressed();
    EXPECT_EQ(scripter.eventIndex, 3);
    EXPECT_TRUE(Shown(field->choiceBox));

    // A transfer drops the waiting script and loads the field on Core's new place.
    field->TriggerEvent(Event(*field, "TRANSFERER"));
    // Core has the new place as soon as the transfer runs; the new field reads it when it loads in
    // the following frames.
    EXPECT_EQ(Core::currentMapName, "T03-SCRIPT");
    EXPECT_EQ(Core::currentPlayerX, 4);
    EXPECT_EQ(Core::currentPlayerY, 3);
    EXPECT_EQ(Core::currentPlayerDirection, "LEFT");
    RunFrames(2);
    // The old field and its events are replaced here, so references taken from it, such as the
    // scripter's, must not be used from this point on.
    field = FieldScreenController::instance.get();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->playerX, 4);
    EXPECT_EQ(field->playerY, 3);
    EXPECT_EQ(field->playerDirection, "LEFT");
    EXPECT_EQ(field->GetMapEventByName("GONE"), nullptr);
    EXPECT_EQ(field->GetMapEventByName("LATER"), nullptr) << "restricted on this map";
    EXPECT_TRUE(Event(*field, "HELPER").HasEmoticon()) << "the lasting emoticon is shown again";
    EXPECT_EQ(Event(*field, "SCRIPTER").eventIndex, 0);

    // Both removals are in the legacy save the map's start wrote.
    Core::permakilledEvents.clear();
    Core::restrictedEvents.clear();
    ASSERT_TRUE(Core::loadGame());
    EXPECT_EQ(Core::permakilledEvents, std::vector<std::string>{"GONE"});
    EXPECT_EQ(Core::restrictedEvents["T03-SCRIPT"], std::vector<std::string>{"LATER"});
}

TEST_F(LegacyEventScriptTest, AShakingMessageMovesFifteenTimesAndEndsWhereItStarted) {
    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    // The resting place is taken before the trigger, since the shake starts with the message.
    const float x = field.messageBox->transform().localPosition().x;
    field.TriggerEvent(Event(field, "TALKER"));
    EXPECT_FALSE(field.shakeNextMessage) << "the message used the flag";
    // Each move lasts 0.05 s (three frames): the box is at the move's target at its end.
    const float offsets[] = {50, 0, -50, 0, 50, 0, -50, 50, 0, -50, 50, 0, -50, 50, 0};
    // 15 moves of 3 frames make 45 frames. The last offset is 0, which brings the box back to its
    // start without a separate reset.
    for (int i = 0; i < 15; ++i) {
        RunFrames(3);
        EXPECT_NEAR(field.messageBox->transform().localPosition().x, x + offsets[i], 0.01f) << "move " << i + 1;
    }
    RunFrames(30);
    EXPECT_FLOAT_EQ(field.messageBox->transform().localPosition().x, x);
    TapMessage();
    EXPECT_EQ(Text(field.messageBoxLabel), "THE SECOND LINE.");
    EXPECT_EQ(Text(field.messageBoxNameLabel), "") << "an empty speaker field shows no name";
    // 50 frames are longer than a whole shake of 45, so a second shake would be caught wherever it
    // moved the box.
    for (int i = 0; i < 50; ++i) {
        RunFrames(1);
        EXPECT_FLOAT_EQ(field.messageBox->transform().localPosition().x, x) << "the next message does not shake";
    }
}

TEST_F(LegacyEventScriptTest, NotificationsShowOneAfterTheOther) {
    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    field.QueueNotification("first", 0.5f);
    field.QueueNotification("second", 0.5f);
    field.QueueNotification("third", 0.0f);
    field.QueueNotification("fourth", 0.2f);
    std::vector<std::string> shown;
    // Starts true because the first notification has none before it. It is cleared when a new text
    // appears and set again by any frame with the bar closed, so two texts without a closed frame
    // between them fail.
    bool closedBetween = true;
    for (int i = 0; i < 300; ++i) {
        RunFrames(1);
        const bool open = field.notificationBar->activeSelf();
        const std::string text = Text(field.notificationLabel);
        // A changed text on an open bar marks a new notification. This works only because no two
        // neighbours in the queue share a text.
        if (open && (shown.empty() || shown.back() != text)) {
            EXPECT_TRUE(closedBetween) << text << " opened before the bar closed";
            shown.push_back(text);
            closedBetween = false;
            const engine::Vector3 scale = field.notificationBar->transform().localScale();
            EXPECT_LT(scale.x, 0.5f) << "the bar opens from a sliver";
        }
        closedBetween = closedBetween || !open;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third", "fourth"}))
        << "a notification of 0 s does not hold the queue";
    EXPECT_FALSE(field.notificationBar->activeSelf());
    // The bar shrinks as it closes, so its scale must be back to 1 at rest.
    EXPECT_FLOAT_EQ(field.notificationBar->transform().localScale().x, 1.0f);
}

TEST_F(LegacyEventScriptTest, AFadeOutStartedDuringAFadeInGoesFirstAndAFlashClearsBoth) {
    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    // The flags are set by hand to get both fades at once, which is the state under test. The
    // second call makes the fader clear, so the fade-out starts from an alpha of 0.
    field.ShowFader(engine::Color::Black());
    field.fadingIn = true;
    field.ShowFader({0, 0, 0, 0});
    field.fadingOut = true;
    float last = 0.0f;
    int rising = 0;
    // Alpha has to rise in every frame; if the fade-in ran as well, it would pull against this.
    // The limit only stops an endless loop.
    while (field.fadingOut && rising < 100) {
        RunFrames(1);
        EXPECT_GT(field.fader->color().a, last);
        last = field.fader->color().a;
        ++rising;
    }
    // Exactly 1, although the fade ends once it passes 0.92: the last frame sets full black.
    EXPECT_EQ(field.fader->color().a, 1.0f);
    EXPECT_TRUE(field.fadingIn) << "the fade-in waits for the fade-out";
    RunFrames(1);
    EXPECT_LT(field.fader->color().a, 1.0f);

    // The fade-in is still under way, so with this flag both are on when the flash comes.
    field.fadingOut = true;
    // The fields are red 1, green 0.5, blue 0, a hold of 0.1 s and a fade of 0.2 s. That is 6
    // frames at full alpha and 12 of fading, so the 20 frames run below cover it. The script does
    // not wait for it.
    EXPECT_EQ(field.RunCommand("FLASH,1,0.5,0,0.1,0.2"), EventScript::Then::Next);
    EXPECT_FALSE(field.fadingOut);
    EXPECT_FALSE(field.fadingIn);
    EXPECT_EQ(field.fader->color().r, 1.0f);
    EXPECT_EQ(field.fader->color().g, 0.5f);
    EXPECT_EQ(field.fader->color().a, 1.0f);
    RunFrames(6);
    EXPECT_EQ(field.fader->color().a, 1.0f) << "the flash holds for its delay";
    RunFrames(14);
    EXPECT_NEAR(field.fader->color().a, 0.0f, 1e-4f);
}

TEST_F(LegacyEventScriptTest, StackedScreensResumeTheScriptOnTheFirstFrameAfterTheyPop) {
    struct Case {
        const char* event;
        FieldScreenController::Status status;
    };
    for (const Case& c : {Case{"SHOPPER", FieldScreenController::Status::Shopping},
                          Case{"STORER", FieldScreenController::Status::Hatchery}}) {
        // Switches outlive the field, so the first case would otherwise leave this one on for the
        // second.
        Switches::Set("BACKFROMSCREEN", false);
        FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
        field.TriggerEvent(Event(field, c.event));
        EXPECT_EQ(field.status, c.status) << c.event;
        EXPECT_FALSE(field.gameObject().activeSelf()) << c.event << ": the stacked screen deactivates the field";
        // The field is inactive under the stacked screen and gets no frames, so no amount of
        // waiting moves the script.
        RunFrames(10);
        EXPECT_FALSE(Switches::Check("BACKFROMSCREEN")) << c.event;
        Core::PopContainer();
        // Popping only makes the field active again; the script goes on in the field's own frame,
        // not inside the pop.
        EXPECT_FALSE(Switches::Check("BACKFROMSCREEN")) << c.event << ": not before the field's next frame";
        RunFrames(1);
        EXPECT_TRUE(Switches::Check("BACKFROMSCREEN")) << c.event;
        EXPECT_EQ(field.status, FieldScreenController::Status::Idle) << c.event;
    }
}

TEST_F(LegacyEventScriptTest, OddLinesAreSkippedAndWaitsWithNothingToWaitForGoOn) {
    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    MapEvent& ev = Event(field, "TALKER");
    // Replaces the event's commands before it is triggered. No frame runs between trigger and
    // checks, so a single line that waited, even for one frame, would leave REACHED off.
    ev.eventCommands = {"WAIT,ABC",
                        "WAIT,0",
                        "WAITMOVE",
                        "WAITFADE",
                        "NOSUCHKEYWORD,1",
                        "SWITCH,TOOFEW",
                        "",
                        "  // indented comment",
                        "[CHOICE]*SWITCH,SHORTBLOCK,ON*",
                        "[SWITCH-X]*SWITCH,TOOFEWPARTS,ON",
                        "TURN,NOBODY,UP",
                        "SWITCH,REACHED,ON"};
    field.TriggerEvent(ev);
    EXPECT_TRUE(Switches::Check("REACHED")) << "nothing on the way stops the script";
    EXPECT_TRUE(Switches::Check("SHORTBLOCK")) << "a block under five characters is not tested";
    EXPECT_TRUE(Switches::Check("TOOFEWPARTS")) << "a condition with too few parts holds";
    EXPECT_FALSE(field.runningEvent);
    EXPECT_EQ(field.status, FieldScreenController::Status::Idle);

    for (const char* line : {"CHOICE,0,TEST-LINES,4", "CHOICE,0,TEST-LINES,4,2"}) {
        EXPECT_EQ(field.RunCommand(line), EventScript::Then::Wait);
        EXPECT_EQ(Text(field.messageBoxLabel), "The second line.") << line;
        EXPECT_EQ(Text(field.choiceBoxFirstLabel), "Which way?") << line << ": line 0 as both options";
        EXPECT_EQ(Text(field.choiceBoxSecondLabel), "Which way?") << line;
    }
}

TEST_F(LegacyEventScriptTest, TheTooltipIgnoresTapsForOneAndAHalfSeconds) {
    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    MapEvent& ev = Event(field, "TALKER");
    ev.eventCommands = {"SPECIAL,2", "SWITCH,TOOLTIPDONE,ON"};
    field.TriggerEvent(ev);
    ASSERT_TRUE(field.tutorialTooltip);
    EXPECT_EQ(field.status, FieldScreenController::Status::MovieMode);
    // 80 frames and the 2 of the tap are 82, or 1.37 s. With 10 more and another tap it is 94
    // frames, 1.57 s, which is past the limit of 1.5 s.
    RunFrames(80);
    TapMessage();
    EXPECT_TRUE(field.tutorialTooltip) << "1.37 s: too soon";
    EXPECT_FALSE(Switches::Check("TOOLTIPDONE"));
    RunFrames(10);
    TapMessage();
    EXPECT_FALSE(field.tutorialTooltip);
    // The tap that closes the tooltip also resumes the script, so the switch is on without a
    // further frame.
    EXPECT_TRUE(Switches::Check("TOOLTIPDONE"));
}

TEST_F(LegacyEventScriptTest, AVortexKeyUsedAgainReplacesItsHoleAndClosingAGoneHoleDoesNothing) {
    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    field.RunCommand("VORTEX,vortex,1");
    ASSERT_TRUE(field.vortexes[1]);
    // A second Ref to the first hole, kept because the map entry is about to be overwritten; it
    // turns false when that hole is destroyed.
    const engine::Ref<engine::GameObject> first = field.vortexes[1];
    EXPECT_EQ(first->transform().localPosition().x, -196.0f);
    EXPECT_FALSE(first->GetComponent<OneShotAnimation>()->frames.empty()) << "the hole's frames";
    field.RunCommand("VORTEX,VORTEX,1");
    // The replaced hole needs a frame to go. The child count then shows that only the new one is
    // left in the container.
    RunFrames(1);
    EXPECT_FALSE(first) << "the hole the key held is gone";
    ASSERT_TRUE(field.vortexes[1]);
    EXPECT_EQ(field.vortexContainer->transform().childCount(), 1);

    field.RunCommand("SPECIAL,1");
    // 0.8 s is 48 frames: the hole is still there after 47 and gone after 49, which leaves one
    // frame of play on either side.
    RunFrames(47);
    EXPECT_TRUE(field.vortexes[1]) << "the closing hole goes 0.8 s later";
    RunFrames(2);
    EXPECT_FALSE(field.vortexes[1]);
    EXPECT_EQ(field.RunCommand("SPECIAL,1"), EventScript::Then::Next) << "closing a hole that is gone does nothing";
    EXPECT_EQ(field.RunCommand("SPECIAL,4"), EventScript::Then::Next) << "nor one that was never opened";
}

TEST_F(LegacyEventScriptTest, PositionAndJumpMoveFiguresAsWritten) {
    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    MapEvent& helper = Event(field, "HELPER");
    field.RunCommand("POSITION,HELPER,2,3");
    // The figure sits inside a holder, and it is the holder that is moved, hence the parent.
    EXPECT_EQ(helper.transform().parent()->localPosition(), FieldScreenController::FigurePosition(2, 3));
    EXPECT_EQ(helper.mapX, 8) << "an event's picture moves; its tile stays for collisions and triggers";
    EXPECT_TRUE(field.HasEventCollision(8, 5));

    field.RunCommand("POSITION,PLAYER,3,4");
    EXPECT_EQ(field.playerX, 3);
    EXPECT_EQ(Core::currentPlayerY, 4) << "the player's position goes to Core";
    EXPECT_EQ(field.playerContainer->transform().localPosition(), FieldScreenController::FigurePosition(3, 4));

    // Added to the tile (3, 4), the step of (1, 2) gives (4, 6). The tile changes at once, while
    // the picture takes 0.25 s to follow.
    field.RunCommand("JUMPBY,PLAYER,1,2,20,1,0.25");
    EXPECT_EQ(field.playerX, 4);
    EXPECT_EQ(field.playerY, 6);
    EXPECT_EQ(Core::currentPlayerX, 3) << "a jump does not tell Core";
    field.RunCommand("JUMPBY,HELPER,-1,0,20,2,0.25");
    // The tile goes from 8 to 7, but the picture was moved to (2, 3) earlier and so lands on (1,
    // 3). The two stay apart after the jump.
    EXPECT_EQ(helper.mapX, 7);
    // 0.25 s is 15 frames, so both jumps have ended after 20.
    RunFrames(20);
    EXPECT_EQ(field.playerContainer->transform().localPosition(), FieldScreenController::FigurePosition(4, 6));
    EXPECT_EQ(helper.transform().parent()->localPosition(), FieldScreenController::FigurePosition(1, 3))
        << "the jump starts from where the picture stood";
}

TEST_F(LegacyEventScriptTest, AnEventRemovedWhileItWalksEndsItsWalk) {
    FieldScreenController& field = StartField("T03-SCRIPT", 5, 5, "UP");
    field.RunCommand("WALK,HELPER,LEFT,2");
    // Far enough for the walk to have begun, not for it to finish, so the event is removed with
    // its command still in the queue.
    RunFrames(5);
    field.RunCommand("KILL,HELPER");
    EXPECT_EQ(field.GetMapEventByName("HELPER"), nullptr);
    RunFrames(60);
    EXPECT_FALSE(field.PlayerHasMovementCommand());
    // Critters may have walks of their own in the queue, so it need not be empty. What must not
    // remain is a command that is neither the player's nor tied to a living event, as it could
    // never finish and would hold up a script waiting for moves.
    EXPECT_TRUE(std::none_of(field.movementCommands.begin(), field.movementCommands.end(),
                             [](const auto& c) { return !c->player && !c->ev; }))
        << "the walk of the removed event has ended";
}

} // namespace
