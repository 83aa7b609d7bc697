// Screenshots of the cut-scenes at their moments, on the phone (1334 x 750) and tablet (1024 x 768)
// screens, saved under build/<preset>/screenshots/events/ for a person to look at; probes check what each shows.
#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/widgets/WidgetLabel.h"
#include "events/EventTemplates.h"
#include "events/VelkEvent.h"
#include "events/cutscenes/IntroNarration.h"
#include "events/cutscenes/VelkTrainerOpening.h"
#include "events/script/ScriptKeywords.h"
#include "events/volleyball/VolleyballDialog.h"
#include "events/volleyball/VolleyballScene.h"
#include "overworld/OverworldTemplates.h"
#include "overworld/VelkMap.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/ScreenshotFixture.h"

#include <utility>

namespace {

// Runs each cut-scene once per screen size. SetUp fills the static state the scenes share (save,
// tablet flag, templates, music, language) before a test instantiates anything, and TearDown
// clears the save and the flag so that they don't leak into later tests.
class CutsceneScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    CutsceneScreenshotTest() : ScreenshotFixture(GetParam()) {}
    void SetUp() override {
        ScreenshotFixture::SetUp();
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        VelkSaveData::ipad = tablet();
        EventTemplates::Register();
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
        GameStrings::SetupLanguage("ENGLISH");
        // A camera that shows the 1334 units of the layouts across the screen, as the map's does.
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        // The orthographic size is half the visible height, so the width of 1334 units is scaled
        // by the screen's aspect and halved: 1334 x 750 / 1334 / 2 = 375 on the phone, 1334 x 768
        // / 1024 / 2 = 500.25 on the tablet.
        camera->SetOrthographicSize(1334.0f * GetParam().second / GetParam().first / 2);
        camera->SetBackgroundColor(engine::Color::FromBytes(20, 20, 28));
    }
    void TearDown() override {
        VelkSaveData::ipad = false;
        VelkSaveData::current = nullptr;
        ScreenshotFixture::TearDown();
    }
    // An empty result from SaveScreenshot counts as a failure, but the test goes on to its next
    // picture.
    void Shoot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("events", name).empty()) << name; }
};

TEST_P(CutsceneScreenshotTest, TrainerOpenings) {
    const char* name = tablet() ? VelkTrainerOpening::kTemplateIPad : VelkTrainerOpening::kTemplate;
    // The meadow's tamer also in Chinese: the picture carries no party id, the banner is the language's.
    const std::pair<const char*, const char*> openings[] = {
        {"IVAN", "ENGLISH"}, {"DARINE-3", "ENGLISH"}, {"OMNICROM", "ENGLISH"}, {"TAMER-968", "CHINESE"}};
    for (const auto& [party, language] : openings) {
        // The language is chosen before the opening is created and loaded, so that its banner is
        // built in that language.
        GameStrings::SetupLanguage(language);
        engine::GameObject* object = engine::Templates::Instantiate(name);
        object->GetComponent<VelkTrainerOpening>()->Load(party, 3);
        // About 2.8 seconds at 60 frames a second; the picture and the probes below all judge this
        // one moment.
        RunFrames(170);
        Shoot(std::string("trainer-opening-") + party);
        auto& opening = *object->GetComponent<VelkTrainerOpening>();
        ExpectShown(opening.trainer.get(), std::string("the trainer of ") + party);
        ExpectShown(opening.v1.get(), std::string("the V of VS of ") + party);
        // The final rival's opening has neither the banner nor the party bar.
        if (std::string(party) == "OMNICROM") {
            ExpectHidden(opening.blackWindowText.get(), "the banner's words of OMNICROM");
            ExpectHidden(opening.partyBar.get(), "the party bar of OMNICROM");
        } else {
            ExpectShown(opening.blackWindowText.get(), std::string("the banner's words of ") + party);
            ExpectShown(opening.partyBar.get(), std::string("the party bar of ") + party);
            ExpectShown(opening.partySlots.at(0).get(), std::string("the first party ball of ") + party);
        }
        // The old opening is destroyed and a frame run before the next turn of the loop, so that
        // two openings don't share a picture.
        engine::GameObject::Destroy(object);
        RunFrames(1);
    }
    // The last entry leaves the language at CHINESE.
    GameStrings::SetupLanguage("ENGLISH");
}

TEST_P(CutsceneScreenshotTest, IntroNarration) {
    engine::GameObject* object =
        engine::Templates::Instantiate(tablet() ? IntroNarration::kTemplateIPad : IntroNarration::kTemplate);
    ASSERT_NE(object, nullptr);
    IntroNarration& narration = *object->GetComponentInChildren<IntroNarration>();
    int frame = 0;
    for (double moment : {0.2, 6.5, 36.0, 52.0, 60.5, 72.5, 91.5, 101.0, 121.0, 131.5, 141.5}) {
        // Moments are seconds from the start, each pictured half a second late, and only the
        // frames since the last picture are run. For 6.5 the target is 7.0 x 60 = 420; for 36.0 it
        // is 2190, so 1770 more frames follow.
        const int target = static_cast<int>((moment + 0.5) * 60);
        RunFrames(target - frame);
        frame = target;
        // Tenths of a second keep the names whole numbers: 6.5 becomes narration-65 and 36.0
        // becomes narration-360.
        Shoot("narration-" + std::to_string(static_cast<int>(moment * 10)));
        if (moment == 6.5) {
            ExpectShown(narration.captionBand.get(), "the caption band");
            ExpectShown(narration.label.get(), "the first caption");
        }
    }
}

// The volleyball match: the tutorial's dialogue and a rally with the meter, the Stop button and the stars.
TEST_P(CutsceneScreenshotTest, VolleyballTutorialAndRally) {
    LoadScene(VolleyballScene::kScene);
    RunFrames(2 * 60);
    Shoot("volleyball-tutorial");
    auto& scene = *engine::GameObject::Find("VolleyballScene")->GetComponent<VolleyballScene>();
    ExpectShown(scene.dialog->box.get(), "the tutorial's dialogue box");
    ExpectShown(scene.dialog->contentLabel.get(), "the tutorial's words");
    ExpectShown(scene.player.get(), "the player on the court");
    // From here the rally is staged by hand instead of played: the dialogue is closed and the
    // stars, dark layer, meter and Stop button are switched on directly, so the picture doesn't
    // depend on how a match would go.
    scene.dialog->Close();
    scene.starsContainer->SetActive(true);
    scene.playerStars[0]->SetSprite(scene.goldStarSprite);
    scene.enemyStars[0]->SetSprite(scene.goldStarSprite);
    scene.darkLayer->gameObject().SetActive(true);
    scene.meter->gameObject().SetActive(true);
    scene.stopButton->gameObject().SetActive(true);
    // Set before the eight frames below, so that the meter's arrow is in its moving state when the
    // picture is taken.
    scene.movingArrow = true;
    RunFrames(8);
    Shoot("volleyball-rally");
    ExpectShown(scene.meter.get(), "the meter");
    ExpectShown(scene.stopButton.get(), "the Stop button");
    ExpectShown(scene.playerStars[0].get(), "the player's gold star");
    ExpectShown(scene.enemyStars[0].get(), "the opponent's gold star");
}

INSTANTIATE_TEST_SUITE_P(Screens, CutsceneScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace

namespace {

// The cut-scene test room (map 900) played from its automatic script, with a picture one second into
// the pause after each staging keyword.
class CutsceneTourTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    CutsceneTourTest() : ScreenshotFixture(GetParam()) {}
};

// Plays about 160 s of script at 60 fps on the map scene, so it takes a while.
TEST_P(CutsceneTourTest, EveryStagingKeywordOfTheTestRoom) {
    UseLightContentLoad();
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    // The save holds the map and the player's tile, so it is filled in before LoadScene starts the
    // map scene.
    VelkSaveData::current->mapID = 900;
    VelkSaveData::current->playerX = 10;
    VelkSaveData::current->playerY = 3;
    VelkSaveData::current->SetGlobalSwitch(1, true);
    VelkSaveData::ipad = tablet();
    GameStrings::SetupLanguage("ENGLISH");
    EventTemplates::Register();
    MusicPlayerTemplate::Register();
    MusicPlayer::Generate();
    OverworldTemplates::Register();
    LoadScene(tablet() ? VelkMap::kSceneNameIPad : VelkMap::kSceneName);
    RunFrames(5);
    ASSERT_TRUE(VelkMap::instance);
    // Event 1 runs the room's script; its execution stacks and delay timer tell the loop below
    // where the script stands.
    VelkEvent* director = VelkMap::instance->eventForID(1);
    ASSERT_TRUE(director);
    int shots = 0;
    int lastShot = -1;
    // Ends when the script sets switch 731, or after 12000 frames (200 seconds) so that a stuck
    // script can't hang the test. The check of the switch after the loop tells the two endings
    // apart.
    for (int frame = 0; frame < 60 * 200 && !VelkSaveData::current->GetGlobalSwitch(731); ++frame) {
        RunFrames(1);
        // Pictures wait for the last second of a pause, when the timer is above 0 and at most 1. A
        // two-second pause is thus pictured about one second in, once the staging has had time to
        // show.
        if (director->executionIndexStack.empty() || director->delayTimer > 1.0f || director->delayTimer <= 0) {
            continue;
        }
        // The top of both stacks is the innermost running block and the position in it; the entry
        // just before that position is the command the pause follows.
        const int at = director->executionIndexStack.back()->value;
        const engine::Json& block = *director->executionArrayStack.back();
        // The timer stays in range for many frames, so lastShot limits a pause to one picture. The
        // test for at < 1 comes before block[at - 1] is read, as the first entry has none before
        // it.
        if (at == lastShot || at < 1 || block[at - 1]["TYPE"].Value() != "NATIVE-CALL") {
            continue;
        }
        lastShot = at;
        std::string keyword = ScriptKeywords::Split(block[at - 1]["TEXT"].Value())[0];
        // Zeros pad the index to three digits (7 gives 007, 42 gives 042), so the files sort in
        // script order.
        const std::string name =
            "tour-" + std::string(at < 100 ? "0" : "") + (at < 10 ? "0" : "") + std::to_string(at) + "-" + keyword;
        EXPECT_FALSE(SaveScreenshot("events-tour", name).empty()) << name;
        ++shots;
    }
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(731));
    // A lower bound, so that a script which reaches its end with few pauses pictured still fails.
    EXPECT_GE(shots, 60);
    VelkSaveData::ipad = false;
    VelkSaveData::current = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Screens, CutsceneTourTest, kScreenSizes, ScreenSizeName);

} // namespace
