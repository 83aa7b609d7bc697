// The volleyball mini-game played headless frame by frame: the typed tutorial driven by taps, Stop presses
// at chosen marker positions, the rallies, the points and both ends of the match, and its tables held row
// by row against copies written from the rules (tests/data/transcriptions).
#include "core/save/VelkSaveData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/services/RemoteConfigCache.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "engine/tween/Tweens.h"
#include "events/EventTemplates.h"
#include "events/volleyball/VolleyballScene.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/TestEdition.h"
#include "tests/support/TranscriptionFile.h"

#include <cmath>
#include <sstream>

namespace {

// Drives a whole match from outside. A test calls Start, then PlayTutorial to reach the first
// rally, then decides each hit with PressAt or WinRally and goes through the point's messages with
// NextRally. The waits in these helpers follow the scene's own pauses, so changing a pause in the
// scene can mean changing them here. Calling the helpers out of order leaves the dialogue or the
// Stop button in a state the next one does not expect.
class VolleyballTest : public HeadlessFixture {
protected:
    // The edition a test chose; the phone's again when the test ends.
    TestEdition edition;
    void SetUp() override {
        HeadlessFixture::SetUp();
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        EventTemplates::Register();
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
        GameStrings::SetupLanguage("ENGLISH");
        // The map scene the match returns to, as a marker of which one was asked for.
        for (const char* name : {"VelkMapScene", "VelkMapScene-IPAD"}) {
            // The name is captured by value because the scene is created long after the loop
            // variable is gone.
            engine::SceneManager::RegisterScene(name,
                                                [name] { engine::GameObject::Create(std::string("Map:") + name); });
        }
        // RunSeconds turns seconds into frames at 60 a second, so the scene has to start at that
        // rate.
        engine::Time::SetTargetFrameRate(60);
    }
    void TearDown() override {
        // These settings are static and outlive the fixture, so each is put back before the next
        // test. The save and the remote config go before the base fixture is torn down.
        edition.Select(false);
        VelkSaveData::ipad = false;
        VelkSaveData::current = nullptr;
        engine::RemoteConfig::Install(nullptr);
        engine::Time::SetTargetFrameRate(-1);
        HeadlessFixture::TearDown();
    }
    static void Remote(const std::string& document) {
        std::string error;
        // The document is stored before the config is installed. A failed ASSERT leaves only this
        // helper, so the calling test would still go on.
        ASSERT_TRUE(engine::RemoteConfigCache::Store(*engine::RemoteConfigDocument::Parse(document, error))) << error;
        engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
    }
    VolleyballScene& Start() {
        LoadScene(VolleyballScene::kScene);
        // One frame passes after loading before the scene object is looked up by name.
        RunFrames(1);
        return *engine::GameObject::Find("VolleyballScene")->GetComponent<VolleyballScene>();
    }
    // Adding a half rounds to the nearest frame. Without it, a product such as 83.99999 for 1.4 s
    // would be cut to 83 instead of 84.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A release of the pointer anywhere (the dialogue reacts to the release).
    void TapScreen() {
        // The tap is scheduled for the next frame, and three frames leave time for both the press
        // and the release to be handled.
        input().Tap(frame() + 1, {300, 600});
        RunFrames(3);
    }
    // Completes the shown message if it still types, then taps it once; answers the code it carried.
    int TapMessage(VolleyballScene& scene) {
        EXPECT_TRUE(scene.dialog->Showing());
        // While the text types, a tap only completes it, so such a message takes two taps in all.
        if (scene.dialog->Writing()) {
            TapScreen();
        }
        // The code is read before the closing tap, since that tap can already bring up the next
        // message with its own code.
        const int code = scene.dialog->triggetCode;
        TapScreen();
        return code;
    }
    // Sets the marker and calls the button's handler in one go. No frame passes between them, so
    // the marker cannot drift and a limit such as 150 against 151 can be tested exactly. Pointer
    // input is bypassed, so this works whether or not the button is shown.
    static void PressAt(VolleyballScene& scene, float x) {
        scene.arrow->transform().SetLocalPosition({x, scene.arrow->transform().localPosition().y, 0});
        scene.StopButtonPressed();
    }
    static float MarkerX(VolleyballScene& scene) { return scene.arrow->transform().localPosition().x; }
    // A null element counts as not shown, and only the object's own active flag is asked, not its
    // parents'.
    static bool Shown(const engine::Component* element) { return element && element->gameObject().activeSelf(); }
    // Through the tutorial to the first rally: answers the codes met on the way.
    std::vector<int> PlayTutorial(VolleyballScene& scene) {
        std::vector<int> codes;
        RunSeconds(1.6f);
        // Stops in front of code 6 because that message leads to the Stop button, which needs a
        // press and not another tap.
        while (scene.dialog->Showing() && scene.dialog->triggetCode != 6) {
            codes.push_back(TapMessage(scene));
            // The dialogue is away for a while after code 3. Without this wait Showing() would be
            // false and the loop would end too early.
            if (codes.back() == 3) {
                RunSeconds(1.5f);
            }
        }
        codes.push_back(TapMessage(scene));
        RunSeconds(0.4f);
        // 65 is the outermost position the tutorial accepts, so this press also tests the limit.
        // The messages after it begin within 1.3 s.
        PressAt(scene, 65.0f);
        RunSeconds(1.3f);
        while (scene.dialog->Showing()) {
            codes.push_back(TapMessage(scene));
        }
        // Leaves time for the serve, so callers find the marker moving and the Stop button shown.
        RunSeconds(1.4f);
        return codes;
    }
    // Three good hits (the opponent returning between them).
    void WinRally(VolleyballScene& scene) {
        for (int hit = 0; hit < 3; ++hit) {
            ASSERT_TRUE(Shown(scene.stopButton.get())) << "hit " << hit;
            PressAt(scene, 0.0f);
            // After the first and second hit the opponent has to return the ball before Stop comes
            // back. The third ends the rally, so a shorter wait does, and NextRally adds the rest.
            RunSeconds(hit < 2 ? 1.4f : 0.6f);
        }
    }
    // Taps through the point's messages and waits for the serve of the next rally.
    void NextRally(VolleyballScene& scene) {
        RunSeconds(1.1f);
        EXPECT_TRUE(scene.dialog->Showing());
        // The number of messages depends on the score, so it taps until none is left. The
        // opponent's first point, for example, has codes 16 and 17.
        while (scene.dialog->Showing()) {
            TapMessage(scene);
        }
        RunSeconds(1.4f);
    }
};

TEST_F(VolleyballTest, TheTutorialRunsThroughItsCodesAndTheFirstRallyStarts) {
    VolleyballScene& scene = Start();
    EXPECT_FALSE(scene.dialog->Showing());
    RunSeconds(1.6f);
    ASSERT_TRUE(scene.dialog->Showing());
    EXPECT_EQ(scene.dialog->triggetCode, 1);
    EXPECT_EQ(scene.dialog->targetContent, GameStrings::Get(VolleyballScene::kTutorialText, 1));
    // A tap while it types only completes the message.
    ASSERT_TRUE(scene.dialog->Writing());
    TapScreen();
    EXPECT_EQ(scene.dialog->triggetCode, 1);
    EXPECT_FALSE(scene.dialog->Writing());
    EXPECT_EQ(scene.stopLabel->text(), GameStrings::Get(VolleyballScene::kUiText, 25));

    const std::vector<int> codes = PlayTutorial(scene);
    // Every code turns up once and in order, so a skipped or repeated message shows here.
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(scene.starsContainer->activeSelf());
    EXPECT_FALSE(scene.tutorial);
    EXPECT_TRUE(scene.movingArrow);
    // The speed is drawn at random for the rally, so only its range can be checked.
    EXPECT_GE(scene.arrowSpeed, 12.0f);
    EXPECT_LE(scene.arrowSpeed, 18.0f);
    EXPECT_TRUE(Shown(scene.stopButton.get()));
}

TEST_F(VolleyballTest, TutorialStopsOnlyInsideSixtyFive) {
    VolleyballScene& scene = Start();
    RunSeconds(1.6f);
    while (scene.dialog->triggetCode != 6) {
        if (TapMessage(scene) == 3) {
            RunSeconds(1.5f);
        }
    }
    TapMessage(scene);
    RunSeconds(0.4f);
    // A tutorial press outside the limit has no effect: the marker keeps moving and Stop stays, so
    // the player can try again. In a match the same kind of press costs a point.
    for (float x : {66.0f, -66.0f, 300.0f}) {
        PressAt(scene, x);
        EXPECT_TRUE(scene.movingArrow) << x;
        EXPECT_TRUE(Shown(scene.stopButton.get())) << x;
    }
    // The limit itself is accepted on both sides: -65 here, and 65 in PlayTutorial.
    PressAt(scene, -65.0f);
    EXPECT_FALSE(scene.movingArrow);
    EXPECT_FALSE(Shown(scene.stopButton.get()));
    EXPECT_FALSE(Shown(scene.meter.get()));
    RunSeconds(1.3f);
    EXPECT_EQ(scene.dialog->triggetCode, 7);
}

TEST_F(VolleyballTest, MatchWindowIsOneHundredFiftyEitherSideAndAMissResetsTheCount) {
    VolleyballScene& scene = Start();
    PlayTutorial(scene);
    // Both ends of the window, -150 and 150, count as good hits.
    PressAt(scene, -150.0f);
    EXPECT_EQ(scene.goodHits, 1);
    RunSeconds(1.4f);
    PressAt(scene, 150.0f);
    EXPECT_EQ(scene.goodHits, 2);
    RunSeconds(1.4f);
    EXPECT_GE(scene.arrowSpeed, 12.0f);
    EXPECT_LE(scene.arrowSpeed, 18.0f);
    // One unit past the window loses the point in the same call, before a frame runs: the two good
    // hits are wiped and the opponent gets 1.
    PressAt(scene, 151.0f);
    EXPECT_EQ(scene.goodHits, 0);
    EXPECT_EQ(scene.enemyScore, 1);
    RunSeconds(1.6f);
    // The opponent's first point: line 16, then the rally draws its speed from 16 to 23.
    EXPECT_EQ(scene.dialog->triggetCode, 16);
    // The flag is set again while these messages show, and the rally that follows clears it.
    EXPECT_TRUE(scene.tutorial);
    TapMessage(scene);
    EXPECT_EQ(TapMessage(scene), 17);
    RunSeconds(1.4f);
    EXPECT_FALSE(scene.tutorial);
    EXPECT_GE(scene.arrowSpeed, 16.0f);
    EXPECT_LE(scene.arrowSpeed, 23.0f);
    EXPECT_EQ(scene.goodHits, 0);
}

TEST_F(VolleyballTest, TheThirdGoodHitWinsThePointAndThreePointsWinTheMatch) {
    VolleyballScene& scene = Start();
    PlayTutorial(scene);
    WinRally(scene);
    EXPECT_EQ(scene.playerScore, 1);
    EXPECT_EQ(scene.goodHits, 0);
    EXPECT_EQ(scene.playerStars[0]->sprite(), scene.goldStarSprite);
    NextRally(scene);
    WinRally(scene);
    EXPECT_EQ(scene.playerScore, 2);
    // Two all: the opponent's two points come from misses.
    for (int miss = 0; miss < 2; ++miss) {
        NextRally(scene);
        // -400 lies beyond the 360 where the marker turns, so it is surely a miss.
        PressAt(scene, -400.0f);
        RunSeconds(0.6f);
    }
    EXPECT_EQ(scene.enemyScore, 2);
    NextRally(scene);
    WinRally(scene);
    EXPECT_EQ(scene.playerScore, 3);
    // Bound by reference, so the checks below see what the scene writes into the save later on.
    const VelkSaveData& save = *VelkSaveData::current;
    // WinRally has already run 0.6 s, so the save must change between 3.0 and 3.2 s after the
    // third press.
    RunSeconds(2.4f);
    EXPECT_NE(save.mapID, 103) << "the end waits 2.5 s";
    RunSeconds(0.2f);
    EXPECT_EQ((std::array{save.mapID, save.playerX, save.playerY}), (std::array{103, 13, 5}));
    EXPECT_TRUE(save.GetGlobalSwitch(VolleyballScene::kVictorySwitch));
    // The save gets its map and position first, and the map scene is only loaded some seconds
    // later.
    RunSeconds(3.6f);
    EXPECT_TRUE(engine::GameObject::Find("Map:VelkMapScene"));
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(VolleyballTest, TheOpponentsThirdPointIsADefeatOnTheTabletToo) {
    // This flag makes the match return to the -IPAD map scene. It is set before Start, together
    // with the larger screen.
    VelkSaveData::ipad = true;
    engine::Screen::SetSize(1024, 768, false);
    VolleyballScene& scene = Start();
    PlayTutorial(scene);
    for (int miss = 0; miss < 3; ++miss) {
        PressAt(scene, 200.0f);
        RunSeconds(0.6f);
        // After the third point there is no further rally, so NextRally would wait for a serve in
        // vain.
        if (miss < 2) {
            NextRally(scene);
        }
    }
    EXPECT_EQ(scene.enemyScore, 3);
    RunSeconds(2.6f);
    const VelkSaveData& save = *VelkSaveData::current;
    EXPECT_EQ((std::array{save.mapID, save.playerX, save.playerY}), (std::array{102, 12, 6}));
    EXPECT_FALSE(save.GetGlobalSwitch(VolleyballScene::kVictorySwitch));
    RunSeconds(3.6f);
    EXPECT_TRUE(engine::GameObject::Find("Map:VelkMapScene-IPAD"));
    // The screen size is shared by all tests and TearDown does not reset it, so it is put back
    // here.
    engine::Screen::SetSize(1334, 750, false);
}

TEST_F(VolleyballTest, OnTheDesktopReturnTapsTheDialogAndPressesStop) {
    edition.Select(true);
    VolleyballScene& scene = Start();
    const auto tapReturn = [this] {
        input().TapKey(frame() + 1, engine::Key::Return);
        RunFrames(3);
    };
    RunSeconds(1.6f);
    ASSERT_TRUE(scene.dialog->Writing());
    tapReturn();
    EXPECT_FALSE(scene.dialog->Writing()) << "Return completes the typing message";
    EXPECT_EQ(scene.dialog->triggetCode, 1);
    tapReturn();
    EXPECT_EQ(scene.dialog->triggetCode, 2) << "Return answers the complete message";
    while (scene.dialog->triggetCode != 6) {
        if (TapMessage(scene) == 3) {
            RunSeconds(1.5f);
        }
    }
    TapMessage(scene);
    RunSeconds(1.0f); // Stop has slid in
    ASSERT_TRUE(Shown(scene.stopButton.get()));
    // Return goes through the input over a few frames while the marker keeps moving. Starting from
    // 0 keeps it within the tutorial's 65 when the press lands.
    scene.arrow->transform().SetLocalPosition({0, scene.arrow->transform().localPosition().y, 0});
    tapReturn();
    EXPECT_FALSE(scene.movingArrow) << "Return presses Stop";
    EXPECT_FALSE(Shown(scene.stopButton.get()));
}

TEST_F(VolleyballTest, MarkerStepsOncePerFrameAndTurnsAtThreeHundredSixty) {
    // One step a frame whatever the frame time: at 30 frames a second it sweeps half as fast as at 60.
    for (const bool desktop : {false, true}) {
        edition.Select(desktop);
        VolleyballScene& scene = Start();
        // Speed and movement are set by hand before the tutorial begins, which avoids the random
        // speed of a rally.
        scene.arrowSpeed = 12.0f;
        scene.movingArrow = true;
        RunFrames(10);
        // The desktop takes steps 1.65 times as long: 19.8 instead of 12, so ten frames lead to
        // -198 instead of -120.
        const float step = desktop ? 12.0f * 1.65f : 12.0f;
        EXPECT_NEAR(MarkerX(scene), -10 * step, 0.01f) << desktop;
        // The position is not clamped at the turn. The phone lands on -360 after 30 frames; the
        // desktop overshoots to -376.2 on frame 19 and its next step leads back to -356.4.
        while (MarkerX(scene) > -360.0f) {
            RunFrames(1);
        }
        const float turned = MarkerX(scene);
        RunFrames(1);
        EXPECT_NEAR(MarkerX(scene), turned + step, 0.01f) << desktop;
    }
}

TEST_F(VolleyballTest, RemoteValueSetsTheFrameRateAndTheOrientations) {
    const struct {
        int value;
        int frameRate;
        bool fades;
        engine::ScreenOrientation orientation;
        bool upsideDown;
    } cases[] = {
        {1, 30, true, engine::ScreenOrientation::Portrait, false},
        {4, 30, true, engine::ScreenOrientation::AutoRotation, true},
        {5, 60, true, engine::ScreenOrientation::LandscapeLeft, false},
        {3, 60, false, engine::ScreenOrientation::LandscapeLeft, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Remote("{\"system-volleyball\": " + std::to_string(c.value) + "}");
        // Each case starts from 60 frames and LandscapeLeft, because the case before may have
        // changed them. Value 3 has to leave both as they are.
        engine::Time::SetTargetFrameRate(60);
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        engine::Screen::SetAutoRotation({});
        VolleyballScene& scene = Start();
        EXPECT_EQ(engine::Time::targetFrameRate(), c.frameRate);
        RunSeconds(1.4f);
        // A low alpha means the covering layer has faded away by now. For value 3 it still covers
        // the scene.
        EXPECT_EQ(scene.solidLayer->color().a < 0.5f, c.fades);
        EXPECT_EQ(engine::Screen::orientation(), c.orientation);
        EXPECT_EQ(engine::Screen::autoRotation().portraitUpsideDown, c.upsideDown);
    }
}

// Tables against the transcriptions.

std::string StartRowText(const VolleyballScene::StartRow& row) {
    using R = VolleyballScene::Rotation;
    std::string rotation = row.rotation == R::PortraitOnly    ? "portrait"
                           : row.rotation == R::BothPortraits ? "both portraits"
                                                              : "-";
    // A frame rate of 0 is written as a dash. A row with value 1, rate 30, a fade and PortraitOnly
    // becomes 1, 30, fade and portrait, parted by tabs.
    return std::to_string(row.value) + "\t" + (row.frameRate ? std::to_string(row.frameRate) : "-") + "\t" +
           (row.fade ? "fade" : "-") + "\t" + rotation;
}

// A stream writes 12 for 12.0f and 1.45 for 1.45f, as a person would in the table; std::to_string
// would give 12.000000.
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string TriggerRowText(const VolleyballScene::TriggerRow& row) {
    using A = VolleyballScene::Action;
    std::string action;
    // There is no default, so an Action without a case here leaves the text empty and its row
    // fails to match.
    switch (row.action) {
    case A::ShowLine:
        action = "line " + std::to_string(row.line);
        break;
    case A::DemoServe:
        action = "demo serve, then line " + std::to_string(row.line);
        break;
    case A::ShowMeter:
        action = "meter, line " + std::to_string(row.line);
        break;
    case A::StopSlideIn:
        action = "stop button";
        break;
    case A::Rally:
        action = "rally " + Number(row.lowSpeed) + "-" + Number(row.highSpeed);
        break;
    }
    // Only one flag is written, and reset hides stars if a row has both.
    const std::string flags = row.resetBall ? "reset" : row.showStars ? "stars" : "-";
    return std::to_string(row.code) + "\t" + action + "\t" + flags;
}

std::string ServeRowText(const VolleyballScene::ServeRow& row) {
    // The names are indexed by the value of the step, so their order must follow the enum's.
    const char* names[] = {"ball jump", "opponent jump", "spike", "follow-up"};
    return Number(row.time) + "\t" + names[static_cast<int>(row.step)];
}

std::string PointRowText(const VolleyballScene::PointRow& row) {
    const std::string next = row.line ? "line " + std::to_string(row.line) : row.player ? "victory" : "defeat";
    return std::string(row.player ? "player" : "opponent") + "\t" + std::to_string(row.score) + "\t" +
           Number(row.pause) + "\t" + next;
}

template <class Row, class Text> void ExpectRows(const char* file, const std::vector<Row>& rows, Text text) {
    const std::vector<TranscriptionRow> written = ReadTranscription(file);
    // Rows are compared by position, so equal length is required before indexing. Order counts
    // too: two swapped rows fail.
    ASSERT_EQ(written.size(), rows.size()) << file;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(text(rows[i]), written[i].text()) << file << " line " << written[i].line;
    }
}

TEST(VolleyballTablesTest, TablesMatchTheTranscriptionsRowByRow) {
    ExpectRows("volleyball-start.tsv", VolleyballScene::StartTable(), StartRowText);
    ExpectRows("volleyball-triggers.tsv", VolleyballScene::TriggerTable(), TriggerRowText);
    ExpectRows("volleyball-serve.tsv", VolleyballScene::ServeTable(), ServeRowText);
    ExpectRows("volleyball-points.tsv", VolleyballScene::PointTable(), PointRowText);
    EXPECT_FLOAT_EQ(VolleyballScene::kDemoFollowUp, 1.45f);
}

} // namespace
