/*
 * Prepares a full game for each front-end test and undoes its global changes afterwards, since the
 * hooks, flags and remote configuration live in static state that would leak into the next test.
 * Stored games and remote values have to be written before the title is reached, because the boot
 * and load helpers let it start at once. The remaining helpers play on from there by fixed waits
 * and taps, and the starter's report hook collects what the final check compares.
 */
#include "tests/app/startup/FrontendFixture.h"

#include "app/startup/GameContentLoad.h"
#include "app/startup/GameStartup.h"
#include "battle/VelkGameOver.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Key.h"
#include "engine/render/Screen.h"
#include "engine/services/RemoteConfigCache.h"
#include "engine/ui/Canvas.h"
#include "frontend/starter/VelkStarter.h"
#include "frontend/startup/VelkSplashScreen.h"

void FrontendFixture::SetUp() {
    HeadlessFixture::SetUp();
    auto scripted = std::make_unique<engine::ScriptedRemoteConfig>();
    // Ownership moves to the remote configuration on the next line, so this plain pointer is taken
    // first. It stays usable until TearDown installs null.
    remote = scripted.get();
    engine::RemoteConfig::Install(std::move(scripted));
    GameStartup::InstallHooks();
    GameStartup::RegisterTemplates();
    GameContentLoad::Install();
    ResetGameFlags();
    // The hook is static and its replacement captures this fixture, so the default is kept here
    // for TearDown to put back before the fixture is destroyed.
    defaultReport_ = VelkStarter::report;
    VelkStarter::report = [this](const std::string& name, const std::map<std::string, std::string>& data) {
        reports.emplace_back(name, data);
    };
    // Drops what the set-up itself logged, leaving a test only its own messages.
    log.Clear();
}

void FrontendFixture::TearDown() {
    VelkStarter::report = defaultReport_;
    ResetGameFlags();
    HeadlessFixture::TearDown();
    // A test may have drawn at another size, so the phone's size is put back.
    engine::Screen::SetSize(1334, 750, false);
    engine::RemoteConfig::Install(nullptr);
}

void FrontendFixture::ResetGameFlags() {
    VelkSaveData::current = nullptr;
    VelkSaveData::android = false;
    VelkSaveData::ipad = false;
    VelkSaveData::iPhoneX = false;
    VelkSaveData::USE_NEW_SAVING_UTILITY = true;
    edition.Select(false);
    VelkGameOver::BLOCK_NEXT_AUTOSAVE = false;
}

// The assertions leave only this helper, so a test whose document does not parse fails but still
// runs on.
void FrontendFixture::RemoteValues(std::string_view document) {
    std::string error;
    std::optional<engine::RemoteConfigDocument> parsed = engine::RemoteConfigDocument::Parse(document, error);
    ASSERT_TRUE(parsed) << error;
    ASSERT_TRUE(engine::RemoteConfigCache::Store(*parsed));
}

VelkTitle& FrontendFixture::BootToTitle() {
    LoadScene(VelkSplashScreen::kScene);
    // The wait is capped at ten frames, so a start-up that never reaches the title ends in a
    // failed check and not in an endless loop.
    for (int i = 0; i < 10 && engine::SceneManager::ActiveSceneName() != VelkTitle::kScene; ++i) {
        RunFrames(1);
    }
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkTitle::kScene);
    // The title's objects exist; its second step (Start) runs in this frame.
    RunFrames(1);
    VelkTitle* title = engine::GameObject::Find("VelkTitle")->GetComponent<VelkTitle>();
    return *title;
}

VelkTitle& FrontendFixture::LoadTitle() {
    LoadScene(VelkTitle::kScene);
    RunFrames(1);
    return *engine::GameObject::Find("VelkTitle")->GetComponent<VelkTitle>();
}

void FrontendFixture::RunSeconds(float seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 1.2 seconds gives 72 frames.
    RunFrames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void FrontendFixture::Tap(const engine::Component& element) {
    TapElement(element);
}

// Expects no stored game, as only then does the tap lead to the no-data box. The field is tapped
// before typing to give it the focus, and the last frame delivers the text. READY is left for the
// caller to press.
void FrontendFixture::FillNewGame(VelkTitle& title, bool male, const std::string& name) {
    RunSeconds(3.2f);
    Tap(*title.tapOverlay->GetComponent<engine::RectTransform>());
    RunSeconds(1.0f);
    Tap(title.noNewGameButton);
    RunSeconds(1.0f);
    Tap(male ? title.maleButton : title.femaleButton);
    Tap(title.nameInputField);
    input().TypeText(frame() + 1, name);
    RunFrames(1);
}

void FrontendFixture::ChooseBlizo(VelkStarter& starter) {
    RunSeconds(5.5f);
    Tap(*starter.slots[1]);
    RunSeconds(1.5f);
    Tap(starter.yesButton);
}

// The size checks are assertions because the lines after them index the first element.
void FrontendFixture::ExpectOnlyBlizoTaken() const {
    ASSERT_TRUE(VelkSaveData::current);
    const VelkSaveData& game = *VelkSaveData::current;
    ASSERT_EQ(game.playerParty.units.size(), 1u);
    EXPECT_EQ(game.playerParty.units[0]->name, "BLIZO");
    EXPECT_EQ(game.playerParty.units[0]->level, VelkStarter::kStarterLevel);
    EXPECT_TRUE(game.HasSeenZarnling("BLIZO"));
    EXPECT_TRUE(game.HasCapturedZarnling("BLIZO"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "STARTER_CHOSEN");
    EXPECT_EQ(reports[0].second, (std::map<std::string, std::string>{{"NAME", "BLIZO"}}));
}

// The Android flag stays set after the return, so later saves and loads in the same test use the
// same place. Callers may change the returned game, but must save it again for the title to see
// the changes.
std::shared_ptr<VelkSaveData> FrontendFixture::StoreGame(const std::string& name, int playtime) {
    // Stored where the start-up's Android flag puts every save.
    VelkSaveData::android = true;
    auto save = std::make_shared<VelkSaveData>();
    save->playerName = name;
    save->playerBodyName = "AVATARS/MALE-DEFAULT";
    save->playtimeSeconds = playtime;
    EXPECT_TRUE(save->PerformDataSave().stored);
    return save;
}
