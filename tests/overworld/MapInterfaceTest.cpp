// The map's interface on the real map scene: the typed message box, taps and choices, notifications, the
// camera's bounds, colour layers, the healing timeline and the rotating sound channels.
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "platform/display/ResolutionProfile.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>

namespace {

// Exercises the map's interface by calling it directly or by queuing taps and keys for a coming
// frame, then running frames and reading the result from labels, sprites and recorded audio calls.
// `Start` must come first, since it loads the map that `Shown` reads and creates the music player.
// Sound counts add up in the shared recorder, so tests that count clicks or balls clear it
// beforehand. Timings are given in frames of 1/60 s.
constexpr int kMap = 9101;
constexpr engine::Vector2 kTapPoint{200, 600};

class MapInterfaceTest : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
        MusicPlayerTemplate::Register();
    }

    void Start(const std::string& events = "{}") {
        DrawMap(kMap, Source21x12(), events);
        StartOn(kMap, 10, 5);
        // The title scene makes the music player, which outlives scene loads.
        MusicPlayer::Generate();
        RunFrames(70); // the zoom-in ends
    }

    void Tap() {
        // The tap is queued for the next frame, so frames have to run before its effect can be
        // checked.
        input().Tap(frame() + 1, kTapPoint);
        RunFrames(2);
    }

    // Returns the raw label text, colour tags included, which lets a test see when a tag is typed.
    std::string Shown() const { return VelkMap::instance->messageBoxLabel->text(); }

    static int PlaysOf(const std::string& clip) {
        int plays = 0;
        for (const engine::AudioCall& call : engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play)) {
            // Matches part of the clip name, so callers can leave out the rest of a longer name or
            // path.
            plays += call.clip.find(clip) != std::string::npos ? 1 : 0;
        }
        return plays;
    }
};

TEST_F(MapInterfaceTest, ColourTagsTypeAsOneStepAndOnlyLettersClick) {
    Start();
    VelkSaveData::current->settingsTextSFX = true;
    map().DisplayTextMessage("", "extras/000\n12", "", "");
    // The message call opens the box; its text is then swapped and the label emptied, so that
    // typing starts over on a string with known tags.
    map().textNeededForDisplay = "a[ff0000]bc[-]d";
    map().messageBoxLabel->SetText("");
    // One typewriter step every third frame, so each step can be seen.
    map().dialogueLimit = 2.5f / 60;
    engine::Audio::recorder().ClearCalls();
    std::vector<std::string> steps;
    // Six steps of three frames need about 18 frames, so the limit of 40 is reached only if typing
    // stalls.
    for (int i = 0; i < 40 && Shown() != map().textNeededForDisplay; ++i) {
        RunFrames(1);
        if (!Shown().empty() && (steps.empty() || steps.back() != Shown())) {
            steps.push_back(Shown());
        }
    }
    const std::vector<std::string> expected = {"a",           "a[ff0000]",      "a[ff0000]b",
                                               "a[ff0000]bc", "a[ff0000]bc[-]", "a[ff0000]bc[-]d"};
    EXPECT_EQ(steps, expected);
    // The clicks belong to a, b, c and d; the two tags make no sound.
    EXPECT_EQ(PlaysOf("TypeClick"), 4);

    // With the text sound off, a lone '[' types as a letter and nothing clicks.
    VelkSaveData::current->settingsTextSFX = false;
    map().textNeededForDisplay = "[x";
    map().messageBoxLabel->SetText("");
    engine::Audio::recorder().ClearCalls();
    RunFrames(10);
    EXPECT_EQ(Shown(), "[x");
    EXPECT_EQ(PlaysOf("TypeClick"), 0);
}

TEST_F(MapInterfaceTest, SpeakerPlatesTakeTheNameOfTheLanguage) {
    Start();
    // The last speaker has no translated plate, so its name is only put in capitals, even in
    // Chinese.
    const std::pair<const char*, const char*> cases[] = {
        {"MOTHER", "母亲"}, {"NURSE", "护士"}, {"Stranger", "STRANGER"}};
    GameStrings::SetupLanguage("CHINESE");
    for (const auto& [speaker, plate] : cases) {
        map().DisplayTextMessage(speaker, "extras/000\n12", "", "");
        EXPECT_EQ(map().messageBoxNameLabel->text(), plate) << speaker;
    }
    GameStrings::SetupLanguage("ENGLISH");
    map().DisplayTextMessage("MOTHER", "extras/000\n12", "", "");
    EXPECT_EQ(map().messageBoxNameLabel->text(), "MOTHER");
}

TEST_F(MapInterfaceTest, TapsCompleteThenAreSwallowedThenClose) {
    Start();
    map().DisplayTextMessage("Nurse", "extras/000\n12", "NURSE.png", "LEFT");
    EXPECT_EQ(map().messageBoxNameLabel->text(), "NURSE");
    EXPECT_TRUE(map().leftPortrait->activeSelf());
    EXPECT_FALSE(map().rightPortrait->activeSelf());
    EXPECT_EQ(map().messageBoxDisplay->sprite(), map().messageBoxSprites[0]);
    map().blockNextTouchUpMessageRemoval = true;
    RunFrames(1);
    // The text must still be typing here, otherwise the first tap would have nothing to complete.
    ASSERT_NE(Shown(), map().textNeededForDisplay);

    Tap(); // completes the text
    // Completing the text takes precedence over the flag and leaves it set, which is why the
    // second tap is the one swallowed.
    EXPECT_EQ(Shown(), map().textNeededForDisplay);
    EXPECT_TRUE(map().IsMessageBoxShown());
    Tap(); // only clears the flag
    EXPECT_TRUE(map().IsMessageBoxShown());
    EXPECT_FALSE(map().blockNextTouchUpMessageRemoval);
    Tap(); // closes
    EXPECT_FALSE(map().IsMessageBoxShown());
    EXPECT_FALSE(map().leftPortrait->activeSelf());

    // No speaker: the box without a name plate; a reference without a whole line number reads "<?>".
    map().DisplayTextMessage("", "extras/000\ntwelve", "", "");
    // Sprite 0 is the box with a name plate and sprite 1 the one without.
    EXPECT_EQ(map().messageBoxDisplay->sprite(), map().messageBoxSprites[1]);
    EXPECT_EQ(map().textNeededForDisplay, "<?>");
    EXPECT_TRUE(log_.Contains("no whole number"));
}

TEST_F(MapInterfaceTest, TheFirstChoiceRunsItsYesBranch) {
    // Each branch sets its own switch, so the pair shows which one ran. Choice texts name their
    // line after `>`, whereas messages put it after a line break.
    const std::string asking = R"({"3": {"X": 10, "Y": 7, "NAME": "asker", "PAGES": [{"BODY": "FILLERS/1/1",
        "TRIGGER": "ACTION", "VISIBLE": true, "COMMANDS": [
          {"TYPE": "SHOW-MESSAGE", "NAME": "Nurse", "MESSAGE": "extras/000\n12"},
          {"TYPE": "SHOW-CHOICES", "BRANCHES": [
            {"TEXT": "extras/000>1", "ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 901, "VALUE": true}]},
            {"TEXT": "extras/000>2", "ACTIONS": [{"TYPE": "CONTROL-SWITCHES", "ID": 902, "VALUE": true}]}]}]}]}})";
    Start(asking);
    map().ExecuteEvent(3);
    RunFrames(5);
    ASSERT_TRUE(map().choiceBox->activeSelf());
    EXPECT_EQ(map().choiceBoxFirstLabel->GetComponent<engine::WidgetLabel>()->text(),
              GameStrings::Get("extras/000", 1));
    EXPECT_TRUE(map().blockNextTouchUpMessageRemoval);
    Tap(); // a tap while the choices are shown does nothing
    EXPECT_TRUE(map().choiceBox->activeSelf());
    map().ChoiceFirstPressed();
    RunFrames(5);
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(901));
    EXPECT_FALSE(VelkSaveData::current->GetGlobalSwitch(902));
    EXPECT_FALSE(map().IsMessageBoxShown());
    EXPECT_FALSE(map().choiceBox->activeSelf());
}

TEST_F(MapInterfaceTest, ABlockingNotificationFreezesTheFieldUntilATap) {
    Start();
    // With 0 as its second argument the notification does not time out but waits for a tap.
    map().ShowNotification("extras/000>3", 0);
    EXPECT_TRUE(map().notificationBlocking);
    const int x = player()->x;
    // The key goes down once and is not released, so the same press that is ignored now must move
    // the player after the tap.
    input().PressKey(frame() + 1, engine::Key::D);
    RunFrames(30);
    EXPECT_EQ(player()->x, x); // the keys do not reach the field
    EXPECT_TRUE(map().notificationBar->activeSelf());
    EXPECT_EQ(map().notificationLabel->text(), GameStrings::Get("extras/000", 3));
    Tap();
    RunFrames(30);
    EXPECT_FALSE(map().notificationBlocking);
    EXPECT_FALSE(map().notificationBar->activeSelf());
    EXPECT_GT(player()->x, x); // the held key walks again
}

TEST_F(MapInterfaceTest, ANotificationCutByATransferLetsTheNextOneShow) {
    Start();
    map().ShowNotification("extras/000>4", 3);
    RunFrames(10); // opening
    ASSERT_TRUE(map().showingNotification);
    // The transfer arrives while the bar is still opening and must hide it at once, before another
    // frame runs.
    map().TransferToMap(kMap, 4, 4, "DOWN");
    EXPECT_FALSE(map().notificationBar->activeSelf());
    RunFrames(20);
    map().ShowNotification("extras/000>5", 1);
    RunFrames(30);
    EXPECT_TRUE(map().notificationBar->activeSelf());
    EXPECT_EQ(map().notificationLabel->text(), GameStrings::Get("extras/000", 5));
    // A full scale shows that the second opening ran to its end and did not keep the half-open
    // size of the one that was cut.
    EXPECT_EQ(map().notificationBar->transform().localScale().x, 1);
}

TEST_F(MapInterfaceTest, CameraBoundsByMapAndLayout) {
    Start();
    struct Row {
        int map;
        bool tablet;
        float x, y;
        float targetX, targetY;
    };
    // The target is the player's position negated, cut to whole units and held within bounds. On a
    // tablet x = -100 gives 100, 10.7 gives -10 and 500 stops at -320. Bounds need not be
    // symmetric: map 176 stops at -1960 on one side and 1794 on the other.
    const std::vector<Row> rows = {{kMap, true, 500, 0, -320, 0},  {kMap, true, -100, 0, 100, 0},
                                   {kMap, true, 0, 300, 0, -84},   {kMap, true, 10.7f, 0, -10, 0},
                                   {kMap, false, 500, 0, -142, 0}, {kMap, false, 0, -300, 0, 84},
                                   {226, false, 0, -1200, 0, 985}, {226, true, 500, 0, -142, 0},
                                   {176, true, 3000, 0, -1960, 0}, {176, false, -3000, 100, 1794, -84}};
    for (const Row& row : rows) {
        // Only the id is changed, without loading a map, because the bounds are chosen by id and
        // layout. No frame runs before the target is read, so nothing can move the player in
        // between.
        map().mapID = row.map;
        map().IsRunningIPAD = row.tablet;
        player()->transform().SetLocalPosition({row.x, row.y, 0});
        const engine::Vector2 target = map().CameraTarget();
        EXPECT_EQ(target.x, row.targetX) << row.map << " " << row.x;
        EXPECT_EQ(target.y, row.targetY) << row.map << " " << row.y;
    }
}

// On a 2:1 phone the profile's factors let the camera travel further than the 16:9 bounds.
class WideMapCameraTest : public MapWorld {
protected:
    WideMapCameraTest() : MapWorld(2160, 1080) {}
};

TEST_F(WideMapCameraTest, TheWideProfileWidensTheCameraTravel) {
    engine::GameObject::Create("ResolutionProfile")->AddComponent<ResolutionProfile>();
    DrawMap(kMap, Source21x12());
    StartOn(kMap, 10, 5);
    RunFrames(70);
    // Both values are passed by reference and overwritten with the scaled travel. Starting from
    // the same 142 makes the different factors for x and y visible.
    float x = 142;
    float y = 142;
    ResolutionProfile::RecalculateCameraMovement(x, y);
    EXPECT_EQ(x, 163.98709f);
    EXPECT_EQ(y, 243.42857f);
    // The bounds (142, 84) pass through the same factors and are cut to whole units.
    player()->transform().SetLocalPosition({-500, -300, 0});
    const engine::Vector2 target = map().CameraTarget();
    // The scaled 163.987 is cut, not rounded, which gives 163.
    EXPECT_EQ(target.x, 163);
    // The vertical factor is 243.42857 / 142, about 1.714, and 84 times that is 144.
    EXPECT_EQ(target.y, 144);
    RunFrames(2);
    EXPECT_EQ(map().zoomContainer->transform().localPosition().x, 163);
    EXPECT_EQ(map().zoomContainer->transform().localPosition().y, 144);
}

TEST_F(MapInterfaceTest, AFadeOutDuringAFadeInKeepsTheNewLayer) {
    Start();
    map().FadeOut(0, 0, 0, 1, 0);
    // This pointer is kept only to compare addresses and is not read through later, since its
    // layer may be gone by then.
    engine::GameObject* first = map().fadeObject.get();
    map().FadeIn(0.5f);
    // Ten frames are about 0.17 s, so the fade-in of 0.5 s is still running when the next fade-out
    // begins.
    RunFrames(10);
    map().FadeOut(1, 1, 1, 1, 0.2f);
    engine::GameObject* second = map().fadeObject.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // A full second takes the test past the moment when the first fade-in would have ended, so a
    // late removal of the new layer would show.
    RunFrames(60);
    EXPECT_EQ(map().fadeObject.get(), second);
    EXPECT_EQ(second->GetComponent<engine::WidgetSprite>()->color().a, 1);
    map().FadeIn(0.1f);
    RunFrames(20);
    EXPECT_FALSE(map().fadeObject);

    // A shake that is not of type 0 does nothing; after one the container is back at its place.
    map().ShakeScreen(1, 20, 0.3f);
    RunFrames(5);
    EXPECT_EQ(map().shakeContainer->transform().localPosition().x, 0);
    map().ShakeScreen(0, 20, 0.3f);
    // Half a second outlasts the shake of 0.3 s, so the container has had time to return.
    RunFrames(30);
    EXPECT_EQ(map().shakeContainer->transform().localPosition().x, 0);
    EXPECT_EQ(map().shakeContainer->transform().localPosition().y, 0);
}

TEST_F(MapInterfaceTest, HealingThreeUnitsFollowsItsTimeline) {
    Start();
    auto& party = VelkSaveData::current->playerParty.units;
    // Two of the three units share a species, yet each must get its own ball.
    for (const char* species : {"BERAWN", "VULAZY", "BERAWN"}) {
        party.push_back(VelkSaveData::CreateUnit(species, 5));
    }
    engine::Audio::recorder().ClearCalls();
    map().PerformHealingAnimation();
    const auto ballsAt = [this] {
        int balls = 0;
        for (int tag = 1001; tag <= 1006; ++tag) {
            // A tag can remain in the map after its sprite is gone, so both the entry and the
            // sprite are checked.
            balls += map().taggedBottomSprites.contains(tag) && map().taggedBottomSprites[tag] ? 1 : 0;
        }
        return balls;
    };
    // Frames of 1/60 s: the k-th ball comes at 0.14 k s, the machine's sound at 1.22 s, all gone at 4.22 s.
    std::vector<std::pair<int, int>> ballFrames;
    int soundFrame = -1;
    int goneFrame = -1;
    const int startFrame = frame();
    for (int i = 0; i < 280; ++i) {
        RunFrames(1);
        const int balls = ballsAt();
        // Stores a pair of frame and count only when the count changes, which for three units
        // should give 1, 2, 3 and then 0.
        if (ballFrames.empty() || ballFrames.back().second != balls) {
            ballFrames.emplace_back(frame() - startFrame, balls);
        }
        if (soundFrame < 0 && PlaysOf("HealingCenter") > 0) {
            soundFrame = frame() - startFrame;
        }
        // The last ball appears near frame 17, so waiting beyond 20 keeps an early count of zero
        // from being taken for the end.
        if (goneFrame < 0 && balls == 0 && i > 20) {
            goneFrame = frame() - startFrame;
        }
    }
    ASSERT_GE(ballFrames.size(), 4u);
    EXPECT_NEAR(ballFrames[0].first, 1, 1);
    EXPECT_EQ(ballFrames[0].second, 1);
    EXPECT_NEAR(ballFrames[1].first, 0.14 * 60, 1.5);
    EXPECT_NEAR(ballFrames[2].first, 0.28 * 60, 1.5);
    EXPECT_EQ(ballFrames[2].second, 3);
    EXPECT_NEAR(soundFrame, 1.22 * 60, 1.5);
    // 4.22 s is about frame 253, which lies within the 280 frames of the loop.
    EXPECT_NEAR(goneFrame, 4.22 * 60, 1.5);
    EXPECT_EQ(PlaysOf("BALL"), 3);
}

TEST_F(MapInterfaceTest, SoundEffectsRotateOverChannelsOneTwoZero) {
    Start();
    std::vector<int> channels;
    for (int i = 0; i < 4; ++i) {
        map().PlaySFX("BALL");
        channels.push_back(map().playSFXRotationIndex);
    }
    // The index moves on before the sound plays, so the first sound uses channel 1, and after
    // channel 2 it wraps to 0.
    EXPECT_EQ(channels, (std::vector<int>{1, 2, 0, 1}));
    // Channels 1 and 2 hold the clip as their own; the rotation survives a transfer.
    EXPECT_TRUE(MusicPlayer::instance->secondarySoundEffectsSource->isPlaying());
    EXPECT_TRUE(MusicPlayer::instance->thirdSoundEffectsSource->isPlaying());
    map().TransferToMap(kMap, 3, 3, "DOWN");
    map().PlaySFX("BALL");
    // The last index before the transfer was 1, so 2 continues the rotation; a reset would have
    // given 1 again.
    EXPECT_EQ(map().playSFXRotationIndex, 2);
}

} // namespace
