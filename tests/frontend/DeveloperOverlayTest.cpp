// The developer overlays of developer builds: when the testers' page stays, its story points through a real
// save and reload, the parties, storage box and currency it sets, and the version label's cache button.
#ifdef VELK_DEVELOPER_BUILD

#include "core/save/GameSavedContainer.h"
#include "engine/core/Templates.h"
#include "engine/log/LogCapture.h"
#include "engine/services/PlayerSignIn.h"
#include "engine/services/ScriptedAccountService.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frontend/devtools/BetaOverlay.h"
#include "frontend/devtools/DebugOverlayButtons.h"
#include "services/cache/VelkCacheContext.h"
#include "tests/core/SaveDataFixture.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

class DeveloperOverlayTest : public SaveDataFixture {
protected:
    void SetUp() override {
        SaveDataFixture::SetUp();
        GameSavedContainer::Register();
        VelkSaveData::USE_NEW_SAVING_UTILITY = true;
        DebugOverlayButtons::Register();
        BetaOverlay::Register();
        // The hook is static and outlives a test. It is kept here for TearDown to put back, or
        // whatever one test leaves in it would carry over to the next.
        savedRefresh_ = VelkCacheContext::refreshDeveloperOverlay;
    }
    void TearDown() override {
        VelkCacheContext::refreshDeveloperOverlay = savedRefresh_;
        SaveDataFixture::TearDown();
    }

    // The overlay as start-up makes it, with "debugger" set to `debugger`.
    engine::Ref<DebugOverlayButtons> Overlay(int debugger) {
        // The preference has to be in place before the template is instantiated, because the
        // overlay decides from it whether to stay.
        engine::Preferences::SetInt(DebugOverlayButtons::kDebuggerKey, debugger);
        engine::GameObject* root = engine::Templates::Instantiate(DebugOverlayButtons::kTemplate);
        // Held as a Ref because the overlay may remove itself: the Ref then turns false, which is
        // what callers check.
        auto overlay = engine::Ref<DebugOverlayButtons>(root->GetComponent<DebugOverlayButtons>());
        RunFrames(1);
        return overlay;
    }

    // The overlay's page button with this caption, the page opened as a tester opens it.
    static engine::Button* Action(DebugOverlayButtons& overlay, const std::string& caption) {
        // The opener is pressed only while the page is closed, so several lookups in a row leave
        // an open page as it is.
        if (!overlay.page->gameObject().activeSelf()) {
            overlay.button->GetComponent<engine::Button>()->Press();
        }
        // Buttons are found by their caption, which is also the name of the page's child. An
        // unknown caption gives null, so a test that presses the result at once relies on the
        // button being there.
        engine::Transform* child = overlay.page->transform().Find(caption);
        return child ? child->gameObject().GetComponent<engine::Button>() : nullptr;
    }

    std::function<void()> savedRefresh_;
};

TEST_F(DeveloperOverlayTest, OnlyDebuggerOneKeepsTheOverlayAnythingElseRemovesItAndBothPreferences) {
    for (int debugger : {2, 0}) {
        // Set again in each round, since the overlay's removal deletes this key along with the
        // debugger one.
        engine::Preferences::SetInt(DebugOverlayButtons::kLegacySaveKey, 1);
        EXPECT_FALSE(Overlay(debugger)) << debugger;
        EXPECT_FALSE(engine::Preferences::HasKey(DebugOverlayButtons::kDebuggerKey));
        EXPECT_FALSE(engine::Preferences::HasKey(DebugOverlayButtons::kLegacySaveKey));
    }
    const engine::Ref<DebugOverlayButtons> overlay = Overlay(1);
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->button->activeSelf());
    EXPECT_FALSE(overlay->page->gameObject().activeSelf());
    overlay->button->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(overlay->page->gameObject().activeSelf());
    // The actions have their buttons on the page.
    for (const char* caption : {"EARLY GAME", "ZIEGLER", "FILL STORAGE", "GOLD + DIAMONDS", "WIPE SAVE FILE"}) {
        EXPECT_NE(Action(*overlay, caption), nullptr) << caption;
    }
    // The page is open at this point, so one toggle closes it.
    overlay->Toggle();
    EXPECT_FALSE(overlay->page->gameObject().activeSelf());
    // It outlives scene loads.
    engine::SceneManager::RegisterScene("Empty", [] {});
    LoadScene("Empty");
    EXPECT_TRUE(overlay);
}

TEST_F(DeveloperOverlayTest, TheLastStoryPointSurvivesASaveAndAReload) {
    VelkSaveData::current = NewGame();
    // Switch 350 lies outside the ranges the story point turns on, so finding it off after the
    // reload proves that the action also clears switches and does not just add to them.
    VelkSaveData::current->SetGlobalSwitch(350, true);
    const engine::Ref<DebugOverlayButtons> overlay = Overlay(1);
    Action(*overlay, "ZIEGLER")->Press();
    // Dropping the current save first means the checks below can pass only on what the action
    // itself stored.
    VelkSaveData::current = nullptr;
    const std::shared_ptr<VelkSaveData> reloaded = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->mapID, 410);
    EXPECT_EQ(reloaded->playerX, 2);
    EXPECT_EQ(reloaded->playerY, 8);
    for (int id = 1; id <= 420; ++id) {
        // On are 1 to 288 and 401 to 412. The gap from 289 to 400 and the tail from 413 to 420
        // must be off.
        const bool on = id <= 288 || (id >= 401 && id <= 412);
        EXPECT_EQ(reloaded->GetGlobalSwitch(id), on) << id;
    }
}

TEST_F(DeveloperOverlayTest, CurrencyIsSetNotAddedAndTheStorageBoxGetsEverySpeciesInTableOrder) {
    VelkSaveData::current = NewGame();
    // Starting above the amount the action gives tells setting from adding: a sum would end beyond
    // 80000, while the expected result is 50000.
    VelkSaveData::current->SetGold(80000);
    // A unit already in the box, at level 5, shows that filling replaces the contents: afterwards
    // the size equals the species count and each entry is at level 90.
    VelkSaveData::current->playerHatchery.push_back(MakeUnit("BARVER", 5));
    const engine::Ref<DebugOverlayButtons> overlay = Overlay(1);
    overlay->ReceiveGoldAndDiamonds();
    EXPECT_EQ(VelkSaveData::current->GetGold(), 50000);
    EXPECT_EQ(VelkSaveData::current->GetDiamonds(), 1000);

    overlay->FillHatchery();
    const auto& box = VelkSaveData::current->playerHatchery;
    const auto& species = VelkMonstersMetadata::Data();
    ASSERT_EQ(box.size(), species.size());
    for (std::size_t i = 0; i < box.size(); ++i) {
        ASSERT_TRUE(box[i]) << species[i].name;
        EXPECT_EQ(box[i]->name, species[i].name);
        EXPECT_EQ(box[i]->level, 90);
    }

    overlay->SetEvolutionTest();
    // A reference into the save, not a copy, so the checks after SetUpStrongRebornParty see the
    // new members through it.
    const auto& party = VelkSaveData::current->playerParty.units;
    ASSERT_EQ(party.size(), 6u);
    EXPECT_EQ(party[0]->name, "OMNICRON");
    for (std::size_t i = 1; i < party.size(); ++i) {
        EXPECT_EQ(party[i]->name, "BARVER");
        // One point short of the next level: with a nextEXP of 500, exp would be 499.
        EXPECT_EQ(party[i]->exp, party[i]->nextEXP - 1);
    }
    overlay->SetUpStrongRebornParty();
    EXPECT_EQ(party.size(), 6u);
    EXPECT_EQ(party[5]->level, 95);
}

TEST_F(DeveloperOverlayTest, WithoutACurrentSaveTheSaveActionsDoNothing) {
    const engine::Ref<DebugOverlayButtons> overlay = Overlay(1);
    for (const char* caption : {"EARLY GAME", "STRONG PARTY", "FILL STORAGE", "EVOLUTION TEST", "GOLD + DIAMONDS",
                                "WIPE PREFS SAVE", "WIPE SAVE FILE"}) {
        Action(*overlay, caption)->Press();
    }
    EXPECT_EQ(VelkSaveData::current, nullptr);
    // Nothing may reach storage either, so an action must not create a save of its own.
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
}

TEST_F(DeveloperOverlayTest, TheSignInTestLogsTheAnswerOfThePlayerSignIn) {
    auto accounts = std::make_unique<engine::ScriptedAccountService>();
    // Answers are used in order: the button press gets the success, the later direct call gets the
    // failure.
    accounts->ScriptAccountInfo(
        {engine::ScriptedAccountAnswer::Success("acc-7", "", 0.1f), engine::ScriptedAccountAnswer::Failure(401)});
    engine::AccountService::Install(std::move(accounts));
    // Reset after the service is installed, so that no sign-in from an earlier test answers in its
    // place.
    engine::PlayerSignIn::Current().Reset();
    const engine::Ref<DebugOverlayButtons> overlay = Overlay(1);
    engine::LogCapture log;
    Action(*overlay, "SIGN-IN TEST")->Press();
    // The answer comes later than the press, so nothing is logged yet. The 12 frames below, 0.2 s,
    // give it time to arrive.
    EXPECT_FALSE(log.Contains("[DebugOverlay]"));
    RunFrames(12);
    EXPECT_TRUE(log.Contains("[DebugOverlay] LocalUser authentication successful: YES acc-7 / acc-7"));
    // Cleared so that the next line found can only come from the second attempt.
    log.Clear();
    overlay->GPSLoginOriginal();
    RunFrames(2);
    EXPECT_TRUE(log.Contains("[DebugOverlay] LocalUser authentication successful: NO"));
    // The service and the sign-in state are shared, so both are put back for later tests.
    engine::AccountService::Install(nullptr);
    engine::PlayerSignIn::Current().Reset();
}

TEST_F(DeveloperOverlayTest, TheCacheButtonShowsItsNoticeForThreeSeconds) {
    engine::GameObject* root = engine::Templates::Instantiate(BetaOverlay::kTemplate);
    BetaOverlay& beta = *root->GetComponent<BetaOverlay>();
    RunFrames(1);
    EXPECT_EQ(beta.label->text(), BetaOverlay::kVersion);
    beta.ButtonPressed();
    EXPECT_EQ(beta.label->text(), BetaOverlay::kCleared);
    // Three seconds are 180 frames. The notice is checked at 174 and the version at 182, which
    // leaves a few frames of slack on either side of the change.
    RunFrames(60 * 3 - 6);
    EXPECT_EQ(beta.label->text(), BetaOverlay::kCleared);
    RunFrames(8);
    EXPECT_EQ(beta.label->text(), BetaOverlay::kVersion);
}

// The testers' page open, for a person to look at: build/<preset>/screenshots/frontend/.
class DeveloperOverlayScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    DeveloperOverlayScreenshotTest() : ScreenshotFixture(GetParam()) {}
};

TEST_P(DeveloperOverlayScreenshotTest, ThePageOpen) {
    DebugOverlayButtons::Register();
    BetaOverlay::Register();
    engine::Preferences::SetInt(DebugOverlayButtons::kDebuggerKey, 1);
    // With the preference at 1 the overlay stays, so a plain pointer is enough here.
    auto* overlay = engine::Templates::Instantiate(DebugOverlayButtons::kTemplate)->GetComponent<DebugOverlayButtons>();
    BetaOverlay& beta = *engine::Templates::Instantiate(BetaOverlay::kTemplate)->GetComponent<BetaOverlay>();
    RunFrames(1);
    EXPECT_FALSE(SaveScreenshot("frontend", "debug-overlay-closed").empty());
    ExpectShown(beta.label.get(), "the version label");
    // The label keeps to the middle of the top edge, away from the corner buttons of the screens under it.
    const engine::Rect face =
        beta.label->transform().parent()->gameObject().GetComponent<engine::RectTransform>()->PixelBounds(
            static_cast<float>(GetParam().second));
    // Pixel y grows downward from the top edge, so a value under 2 means the label touches it.
    EXPECT_LT(face.y, 2.0f);
    // On a screen 1334 wide the middle is 667, and the label's centre may be off by one pixel.
    EXPECT_NEAR(face.x + face.width / 2, GetParam().first / 2.0f, 1.0f);
    // So does the page's opener, under the label (the map's menu button has the top left corner).
    ExpectShown(overlay->button.get(), "the DEBUG button");
    const engine::Rect opener =
        overlay->button->GetComponent<engine::RectTransform>()->PixelBounds(static_cast<float>(GetParam().second));
    // The opener's top edge must not lie above the label's bottom edge, so the two never overlap.
    EXPECT_GE(opener.y, face.y + face.height);
    EXPECT_NEAR(opener.x + opener.width / 2, GetParam().first / 2.0f, 1.0f);
    overlay->Toggle();
    // The toggled page needs a frame to be drawn before the picture is taken.
    RunFrames(1);
    EXPECT_FALSE(SaveScreenshot("frontend", "debug-overlay-open").empty());
    EXPECT_GT(Colours(), 8) << "the testers' page shows its buttons";
}

INSTANTIATE_TEST_SUITE_P(Screens, DeveloperOverlayScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace

#endif
