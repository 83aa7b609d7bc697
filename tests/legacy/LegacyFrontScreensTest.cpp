// The older front-end scenes run headless with real taps on their buttons and real saves on disk: the title
// with and without a stored game, the new game's steps, the gender choice and the introduction.
#include "core/save/GameSavedContainer.h"
#include "core/save/VelkSaveData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/WidgetButton.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/state/Core.h"
#include "legacy/title/AvatarSelectionScreenController.h"
#include "legacy/title/GenesisController.h"
#include "legacy/title/IntroductionScreenController.h"
#include "legacy/title/TitleScreenController.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyStateFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Loads one front-end scene at a time, taps its buttons where the scene's camera shows them, and
// follows the result through the controller's fields, the save on disk and the active scene's
// name. Delays are checked from both sides: one check shortly before a change is due and one
// shortly after. TapOn and TapAnywhere each run two frames of their own, which count towards those
// delays. Screens slide in, so a test has to let the movement finish before it taps, or the tap
// would land where the button no longer is.
class LegacyFrontScreensTest : public LegacyStateFixture {
protected:
    void SetUp() override {
        LegacyStateFixture::SetUp();
        VelkSaveData::android = true;
        LegacyTemplates::Register();
        GameSavedContainer::Register();
        // The scenes these screens hand over to, as empty stand-ins: only the hand-over is checked here.
        for (const char* next : {"VelkMapScene", "FieldScreen"}) {
            // With an empty builder the scene change completes and the active name can be read,
            // without building a map.
            engine::SceneManager::RegisterScene(next, [] {});
        }
        // Drops whatever was recorded during set-up, so that Plays counts from zero in each test.
        engine::Audio::recorder().ClearCalls();
    }

    void StoreGame(const std::string& name, int coins, int diamonds) {
        auto save = std::make_shared<VelkSaveData>();
        save->playerName = name;
        save->coins = coins;
        save->diamonds = diamonds;
        // ASSERT leaves only this helper, not the calling test, and needs a function that returns
        // void.
        ASSERT_TRUE(save->PerformDataSave().stored);
    }

    static engine::GameObject& Object(const char* name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // A tap on the middle of the named object, where the scene's camera shows it.
    void TapOn(const char* name) {
        const auto* camera = Object("Camera").GetComponent<engine::Camera>();
        // Going through the camera turns the object's world position into screen pixels, so the
        // tap takes the same route as a finger. The scene must therefore have an object named
        // Camera.
        const engine::Vector3 at = camera->WorldToScreenPoint(Object(name).transform().position());
        input().Tap(frame() + 1, {at.x, at.y});
        RunFrames(2);
    }
    void TapAnywhere() {
        input().Tap(frame() + 1, {667, 375});
        RunFrames(2);
    }
    // Adding a half rounds to the nearest frame; plain truncation could lose one when the product
    // falls just under a whole number. 0.3 s gives 18 frames.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static bool Enabled(const char* name) { return Object(name).GetComponent<engine::WidgetButton>()->isEnabled(); }
    static float Alpha(const char* name) { return Object(name).GetComponent<engine::WidgetSprite>()->color().a; }
    static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }

    // How often the clip was started since the last clear.
    static int Plays(const std::string& clip) {
        // Matches part of the clip's path, so callers can pass the bare clip name.
        int plays = 0;
        for (const auto& call : engine::Audio::recorder().CallsOf(engine::AudioCallKind::Play)) {
            plays += call.clip.find(clip) != std::string::npos ? 1 : 0;
        }
        return plays;
    }
};

TEST_F(LegacyFrontScreensTest, TitleWithASaveShowsItsSummaryAndLoadsTheMap) {
    StoreGame("Mira", 1250, 37);
    LoadScene(TitleScreenController::kScene);
    RunFrames(1);
    auto* title = Object("TitleScreen").GetComponent<TitleScreenController>();
    ASSERT_TRUE(title->saveDataExists);
    ASSERT_TRUE(VelkSaveData::current);
    EXPECT_EQ(VelkSaveData::current->playerName, "Mira");
    EXPECT_EQ(title->nameLabel->text(), "Mira");
    EXPECT_EQ(title->coinsLabel->text(), "1250");
    EXPECT_EQ(title->diamondsLabel->text(), "37");
    EXPECT_FALSE(title->newGameButton->activeSelf());
    EXPECT_FALSE(title->noSaveDataLabel->gameObject().activeSelf());
    EXPECT_EQ(GameStrings::currentLanguage, "ENGLISH");

    TapAnywhere();
    EXPECT_FALSE(title->waitingForScreenTap);
    EXPECT_EQ(Plays("OLD-SELECT"), 1);
    // The buttons slide in after the tap; LoadButton can be tapped once it rests at -200.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(title->loadButton->transform().localPosition().y, -200.0f) << "back at its place";
    // Only the first release counts.
    TapAnywhere();
    EXPECT_EQ(Plays("OLD-SELECT"), 1);

    TapOn("LoadButton");
    // Disabled at once, so a second tap during the wait cannot start loading again.
    EXPECT_FALSE(Enabled("LoadButton"));
    // Two frames of the tap and 108 here are about 1.83 s, still on the title; 18 more make 2.13
    // s. The change therefore falls at about 2 s.
    RunSeconds(1.8f);
    EXPECT_EQ(Scene(), TitleScreenController::kScene);
    RunSeconds(0.3f);
    EXPECT_EQ(Scene(), "VelkMapScene");
}

TEST_F(LegacyFrontScreensTest, DeletingTheSaveWaitsThreeSecondsThenOffersANewGame) {
    StoreGame("Mira", 10, 0);
    LoadScene(TitleScreenController::kScene);
    TapAnywhere();
    RunSeconds(1.0f);
    TapOn("DeleteButton");
    EXPECT_FALSE(Enabled("AcceptDeleteButton"));
    EXPECT_FLOAT_EQ(Alpha("AcceptDeleteButton"), 0.5f);
    RunSeconds(1.0f);
    // Refusing brings the save box back; asking again starts the 3 s over.
    TapOn("RefuseDeleteButton");
    // Gives the save box time to come back, so that DeleteButton is in reach again.
    RunSeconds(1.5f);
    TapOn("DeleteButton");
    // By now 3.6 s have passed since the first question but only about 1 s since the second. A
    // wait that was not started over would already have enabled the accept button.
    RunSeconds(1.0f);
    TapOn("AcceptDeleteButton");
    EXPECT_TRUE(VelkSaveData::CheckSaveDataExists()) << "a tap on the disabled accept does nothing";
    RunSeconds(2.0f);
    EXPECT_TRUE(Enabled("AcceptDeleteButton"));
    EXPECT_FLOAT_EQ(Alpha("AcceptDeleteButton"), 1.0f);

    TapOn("AcceptDeleteButton");
    // Accepting does not delete at once: the save is still there after 3.8 s and gone after about
    // 4.1 s.
    RunSeconds(3.8f);
    EXPECT_TRUE(VelkSaveData::CheckSaveDataExists());
    RunSeconds(0.3f);
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
    RunFrames(2);
    // The title is looked up afresh after the deletion, so no pointer from before it is used.
    auto* title = Object("TitleScreen").GetComponent<TitleScreenController>();
    EXPECT_FALSE(title->saveDataExists);
    EXPECT_FALSE(title->newGameButton->activeSelf()) << "hidden below the screen until the tap";
    ASSERT_TRUE(VelkSaveData::current) << "a new game is ready for the new-game scene";

    TapAnywhere();
    RunSeconds(1.0f);
    EXPECT_TRUE(title->newGameButton->activeSelf());
    EXPECT_FALSE(title->loadButton->activeSelf());
    EXPECT_FALSE(title->deleteButton->activeSelf());
    TapOn("NewGameButton");
    // The new game starts about 3 s after the tap, a second later than loading a save does.
    RunSeconds(2.9f);
    EXPECT_EQ(Scene(), TitleScreenController::kScene);
    RunSeconds(0.2f);
    EXPECT_EQ(Scene(), GenesisController::kScene);
}

TEST_F(LegacyFrontScreensTest, GenesisKeepsTheAvatarThroughACancelAndSavesIt) {
    // The new-game scene fills in the current save data, which the title normally prepares; here
    // the test has to supply it.
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    LoadScene(GenesisController::kScene);
    RunSeconds(1.2f);
    auto* genesis = Object("Genesis").GetComponent<GenesisController>();
    // Taken after the slide-in, as the resting place that the refused name and the later cancel
    // are measured against.
    const engine::Vector3 okAt = genesis->nameOkButton->transform().localPosition();

    // An empty name is refused and nothing moves.
    TapOn("NameOkButton");
    EXPECT_EQ(Plays("OLD-ERROR"), 1);
    // Half a second is enough for a wrongly started slide to show in the button's position.
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(genesis->nameOkButton->transform().localPosition().x, okAt.x);

    // All three inputs are planned from the same frame: Rii, then the backspace leaves Ri, then na
    // completes Rina. Running frames between these lines would shift the later ones.
    input().TypeText(frame() + 1, "Rii");
    input().TapKey(frame() + 2, engine::Key::Backspace);
    input().TypeText(frame() + 3, "na");
    RunFrames(4);
    EXPECT_EQ(genesis->nameLabel->text(), "Rina");
    TapOn("NameOkButton");
    RunSeconds(1.2f);
    TapOn("AvatarFemaleBox");
    EXPECT_FALSE(genesis->male);
    // The selector marks the choice by becoming a child of the chosen box, so its parent has to
    // agree with the male flag.
    EXPECT_EQ(genesis->genderSelector->transform().parent(), &genesis->avatarFemaleBox->transform());
    TapOn("AvatarOkButton");
    RunSeconds(1.2f);
    EXPECT_EQ(genesis->resultLabel->text(), "Rina");
    TapOn("ConfirmCancelButton");
    RunSeconds(1.4f);
    EXPECT_FLOAT_EQ(genesis->nameOkButton->transform().localPosition().x, okAt.x) << "back at the name step";
    EXPECT_FLOAT_EQ(genesis->nameOkButton->transform().localPosition().y, okAt.y);
    EXPECT_EQ(genesis->nameLabel->text(), "Rina");

    TapOn("NameOkButton");
    RunSeconds(1.2f);
    // This time no avatar box is tapped, so the female body stored below can only come from the
    // choice made before the cancel.
    TapOn("AvatarOkButton");
    RunSeconds(1.2f);
    TapOn("ConfirmOkButton");
    // Read back from storage, not from the current object, and before any wait: the save is
    // written by the confirming tap and not by the later scene change.
    std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->playerName, "Rina");
    EXPECT_EQ(stored->playerBodyName, GenesisController::kFemaleBody);
    // The choice is stored a second time in two switches, which have to match the body: for the
    // female one, 5 is off and 6 is on.
    EXPECT_FALSE(stored->GetGlobalSwitch(5));
    EXPECT_TRUE(stored->GetGlobalSwitch(6));
    RunSeconds(3.9f);
    EXPECT_EQ(Scene(), GenesisController::kScene);
    RunSeconds(0.2f);
    EXPECT_EQ(Scene(), "VelkMapScene");
    RunFrames(30);
    EXPECT_EQ(VelkSaveData::current->playerBodyName, GenesisController::kFemaleBody) << "the girl is worn on the map";
}

// Every body the older scenes can store has its pictures, so none falls back to another body.
TEST_F(LegacyFrontScreensTest, EveryBodyTheOlderScenesStoreHasItsPictures) {
    // The new-game scene's bodies, in the characters folder the map reads.
    for (const char* body : {GenesisController::kMaleBody, GenesisController::kFemaleBody}) {
        // Two bodies, four directions and two animations make 16 folders, and each needs at least
        // one picture.
        for (const char* direction : {"DOWN", "UP", "LEFT", "RIGHT"}) {
            const std::string folder = "Velk/PROJECT/resources/characters/" + std::string(body) + "/" + direction;
            for (const char* animation : {"/IDLE", "/WALK"}) {
                EXPECT_FALSE(engine::Resources::List(folder + animation).empty()) << folder << animation;
            }
        }
        EXPECT_TRUE(LegacyWidgets::SpriteAt(GenesisController::BodyPicture(body))) << body;
    }
    // The avatar choice's bodies, in the older field's character pictures.
    for (const std::string& body :
         {Core::defaultPlayerBodyName, std::string(AvatarSelectionScreenController::kFemaleBody)}) {
        // The older field's pictures come in three views instead of four directions, and only the
        // standing ones are checked.
        for (const char* view : {"FRONT", "BACK", "SIDE"}) {
            const std::string folder = "CHARACTERSPRITES/" + body + "/" + view;
            EXPECT_FALSE(engine::Resources::List(folder + "/IDLE").empty()) << folder;
        }
    }
}

TEST_F(LegacyFrontScreensTest, GenderChoiceStoresTheLegacyBody) {
    const struct {
        const char* button;
        std::string body;
    } cases[] = {{"MaleButton", Core::defaultPlayerBodyName}, {"FemaleButton", "M2-P-002"}};
    for (const auto& c : cases) {
        // Loaded again for each case, because the choice leaves for the introduction.
        LoadScene(AvatarSelectionScreenController::kScene);
        RunFrames(1);
        auto* screen = Object("AvatarSelection").GetComponent<AvatarSelectionScreenController>();
        EXPECT_EQ(screen->femaleLabel->text(), Core::getLine("GENDER", 2));
        EXPECT_FALSE(screen->title->text().empty());
        // Emptied so that the default body, or the one from the case before, cannot pass for the
        // result of this tap.
        Core::playerBodyName.clear();
        TapOn(c.button);
        EXPECT_EQ(Core::playerBodyName, c.body) << c.button;
        EXPECT_EQ(Scene(), IntroductionScreenController::kScene) << c.button;
    }
}

TEST_F(LegacyFrontScreensTest, IntroductionTypesFourLinesAndNeedsFourTaps) {
    LoadScene(IntroductionScreenController::kScene);
    auto* intro = Object("IntroductionScreen").GetComponent<IntroductionScreenController>();
    for (int line = 0; line < 4; ++line) {
        const std::string expected = Core::getLine("INTRODUCTION", line);
        ASSERT_FALSE(expected.empty()) << line;
        // A tap while the line is being typed is ignored.
        TapAnywhere();
        EXPECT_EQ(intro->textIndex, line);
        // One character per typing tick, and a tick needs 0.02 s: two frames at 60 frames a second.
        RunFrames(2 * static_cast<int>(expected.size()) + 4);
        EXPECT_EQ(intro->label->text(), expected);
        EXPECT_TRUE(intro->readyForNext);
        TapAnywhere();
    }
    EXPECT_TRUE(intro->fadingToWorld);
    int frames = 0;
    // The fade's length is not fixed here; the limit of 600 frames, 10 s, keeps a fade that never
    // ends from hanging the test.
    while (intro->fadingToWorld && frames++ < 600) {
        RunFrames(1);
    }
    EXPECT_GE(intro->black->color().a, 0.9f);
    // The field follows about 2 s after the fade is done, not directly at its end.
    RunSeconds(1.9f);
    EXPECT_EQ(Scene(), IntroductionScreenController::kScene);
    RunSeconds(0.2f);
    EXPECT_EQ(Scene(), "FieldScreen");
}

} // namespace
