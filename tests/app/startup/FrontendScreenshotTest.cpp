// Headless pictures of the front-end's screens at the phone (1334 x 750), tablet (1024 x 768) and wide
// (2160 x 1080, letterboxed) sizes, drawn by the software renderer and written as PNG files to
// $VELK_SCREENSHOT_DIR (default: the build folder's "frontend-screenshots") to be looked at; each test
// also checks that its screen drew and probes the picture for the controls it must show uncovered.
#include "engine/core/Templates.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "frontend/disclaimer/VelkDisclaimer.h"
#include "frontend/starter/VelkStarter.h"
#include "services/text/GameStrings.h"
#include "tests/app/startup/FrontendFixture.h"
#include "tests/support/PictureProbe.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// One picture size; the name ends up both in the PNG's file name and in the test's name.
struct Layout {
    const char* name;
    int width;
    int height;
};
constexpr Layout kLayouts[] = {{"phone", 1334, 750}, {"tablet", 1024, 768}, {"wide", 2160, 1080}};

// Runs every test once per layout. The renderer is owned here and only lent to the graphics
// system, which is why it is attached after the base set-up and detached before the base
// tear-down.
class FrontendScreenshotTest : public FrontendFixture, public testing::WithParamInterface<Layout> {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        renderer = std::make_unique<engine::SoftwareRenderer>(GetParam().width, GetParam().height);
        engine::Graphics::SetRenderer(renderer.get());
    }
    void TearDown() override {
        // Graphics holds a plain pointer to the renderer, so it has to let go before the member is
        // destroyed.
        engine::Graphics::SetRenderer(nullptr);
        FrontendFixture::TearDown();
    }

    // Draws the current frame and writes it as "<screen>-<layout>.png"; true when the frame drew something.
    bool Shoot(const std::string& screen) {
        engine::Graphics::RenderFrame();
        const char* dir = std::getenv("VELK_SCREENSHOT_DIR");
        // A variable that is set but empty counts as unset and gives the build folder.
        const std::filesystem::path folder = dir && *dir ? dir : std::string(VELK_BINARY_DIR) + "/frontend-screenshots";
        std::filesystem::create_directories(folder);
        const std::string file = (folder / (screen + "-" + GetParam().name + ".png")).string();
        EXPECT_TRUE(engine::Graphics::CaptureScreenshot(file)) << file;
        // A handful of draw records could come from a nearly bare screen, so more than five are
        // required. Five give false and six give true.
        return engine::Graphics::LastFrame().Records().size() > 5;
    }

    // Probes the picture the renderer holds, so a test has to call Shoot first; otherwise the
    // check would judge an older frame.
    template <class T> void ExpectShown(T* element, const std::string& what) {
        PictureProbe::ExpectShown(*renderer, PictureProbe::ObjectOf(element), what);
    }

    std::unique_ptr<engine::SoftwareRenderer> renderer;
};

// Walks from the title to the no-data box and on to the new-game box, with a picture at each stop.
// The handlers are called directly, so the checks for uncovered controls are what show that a
// player could reach the buttons.
TEST_P(FrontendScreenshotTest, TitleAndItsBoxes) {
    VelkTitle& title = BootToTitle();
    RunSeconds(4.0f);
    EXPECT_TRUE(Shoot("title"));
    ExpectShown(title.cloudButton.get(), "CLOUD");
    ExpectShown(title.languageButton.get(), "LANGUAGE");
    ExpectShown(title.tapButton.get(), "the prompt to touch the screen");
    title.ScreenTapped();
    RunSeconds(1.0f);
    EXPECT_TRUE(Shoot("title-no-data"));
    ExpectShown(title.noNewGameButton.get(), "NEW GAME");
    ExpectShown(title.NoDataLabel.get(), "the no-data notice");
    title.NewGamePressed();
    // Taken while the name is still empty, so this picture shows the field's hint and the next one
    // the typed name.
    RunSeconds(1.2f);
    EXPECT_TRUE(Shoot("title-new-game-hint"));
    // Sets the text without focus or key input; the following frame lets the box react before it
    // is drawn.
    title.nameInputField->SetText("ASH");
    RunFrames(1);
    EXPECT_TRUE(Shoot("title-new-game"));
    ExpectShown(title.maleButton.get(), "BOY");
    ExpectShown(title.femaleButton.get(), "GIRL");
    ExpectShown(title.nameInputField.get(), "the name field");
    ExpectShown(title.newReadyButton.get(), "READY");
}

// The same window in Chinese, for looking at the glyphs and the fit of the texts; it only checks
// that something was drawn. The language is chosen before the boot so that the title is built with
// it.
TEST_P(FrontendScreenshotTest, NewGameWindowInChinese) {
    GameStrings::SetupLanguage("CHINESE");
    VelkTitle& title = BootToTitle();
    RunSeconds(4.0f);
    title.ScreenTapped();
    RunSeconds(1.0f);
    title.NewGamePressed();
    RunSeconds(1.2f);
    EXPECT_TRUE(Shoot("title-new-game-hint-chinese"));
    title.nameInputField->SetText("ASH");
    RunFrames(1);
    EXPECT_TRUE(Shoot("title-new-game-chinese"));
    // The language is static and the fixture's own tear-down does not reset it, so it is put back
    // here for the tests that follow.
    GameStrings::SetupLanguage("ENGLISH");
}

// The play time of 3725 seconds is 1 hour, 2 minutes and 5 seconds, so each part of a time display
// has a value of its own.
TEST_P(FrontendScreenshotTest, TitleWithAStoredGame) {
    std::shared_ptr<VelkSaveData> stored = StoreGame("Ash", 3725);
    stored->petBodyName = "PETS/MONEXUS";
    stored->coins = 1500;
    stored->diamonds = 80;
    stored->CaptureZarnling("BLIZO");
    // StoreGame has already written the file, so the pet, money and capture added since then need
    // a second save before the boot reads it.
    stored->PerformDataSave();
    VelkTitle& title = BootToTitle();
    RunSeconds(3.2f);
    title.ScreenTapped();
    RunSeconds(0.5f);
    EXPECT_TRUE(Shoot("title-summary"));
    ExpectShown(title.loadButton.get(), "LOAD");
    ExpectShown(title.deleteButton.get(), "DELETE");
    ExpectShown(title.tamerLabel.get(), "the tamer's name");
    title.DeleteGamePressed();
    RunFrames(2);
    EXPECT_TRUE(Shoot("title-delete"));
    ExpectShown(title.deleteAcceptButton.get(), "delete's YES");
    ExpectShown(title.deleteCancelButton.get(), "delete's NO");
}

// The notice over the summary when the newest save did not read, with the not-saved icon in its corner.
TEST_P(FrontendScreenshotTest, TitleWithADamagedNewestSaveAndTheNotSavedIcon) {
    BootToTitle();
    // Two saves are made so that an earlier game exists behind the newest one; LOAD must still be
    // on offer once the newest is broken.
    StoreGame("Ash", 3725);
    StoreGame("Ash", 3900);
    // Replaces the newest save with JSON that stops after its first key and so cannot be parsed.
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // title is loaded again.
    std::ofstream(dataFolder() / "save-data", std::ios::binary | std::ios::trunc) << "{\"PLAYER_NAME\":";
    VelkTitle& title = LoadTitle();
    RunSeconds(3.2f);
    title.ScreenTapped();
    // Spawned after the tap so that the icon and the summary's notice appear in the same picture.
    VelkSaveData::SpawnGameNotSaved();
    RunSeconds(0.5f);
    EXPECT_TRUE(Shoot("title-damaged-save"));
    ExpectShown(title.damagedSaveLabel.get(), "the damaged-save notice");
    ExpectShown(title.loadButton.get(), "LOAD");
}

TEST_P(FrontendScreenshotTest, PostGameTitle) {
    std::shared_ptr<VelkSaveData> stored = StoreGame("Ash");
    // The title reads this switch from the stored game, so it is saved before the boot.
    stored->SetGlobalSwitch(VelkTitle::kPostGameSwitch, true);
    stored->PerformDataSave();
    BootToTitle();
    RunSeconds(4.0f);
    EXPECT_TRUE(Shoot("title-post-game"));
}

TEST_P(FrontendScreenshotTest, StarterChoice) {
    // The starter screen is opened without the title or a map, so the test supplies the game in
    // play itself.
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    // Only the tablet layout is 1024 wide, so it alone gets the iPad template; phone and wide
    // share the other.
    engine::GameObject* screen =
        engine::Templates::Instantiate(GetParam().width == 1024 ? VelkStarter::kTemplateIPad : VelkStarter::kTemplate);
    VelkStarter& starter = *screen->GetComponent<VelkStarter>();
    RunSeconds(6.0f);
    EXPECT_TRUE(Shoot("starter"));
    for (const auto& slot : starter.slots) {
        ExpectShown(slot.get(), "a starter slot");
    }
    // Opens the page of the second slot, counted from zero, by calling its handler in place of a
    // tap.
    starter.SlotPressed(1, "Blizo");
    RunSeconds(1.5f);
    EXPECT_TRUE(Shoot("starter-info"));
    ExpectShown(starter.infoPage.get(), "the starter's page");
}

TEST_P(FrontendScreenshotTest, TitleWithTheSupportAndSocialButtonsAndTheLikeReward) {
    // Has to come before the boot, since the start-up works from the stored values.
    RemoteValues(R"({"system-facebook-title-buttons": true})");
    StoreGame("Ash", 3725);
    VelkTitle& title = BootToTitle();
    RunSeconds(18.5f);
    title.ScreenTapped();
    RunSeconds(0.5f);
    EXPECT_TRUE(Shoot("title-support-social"));
    ExpectShown(title.supportButton.get(), "the support button");
    ExpectShown(title.facebookLikeButton.get(), "the like button");
    ExpectShown(title.cloudButton.get(), "CLOUD");
    ExpectShown(title.languageButton.get(), "LANGUAGE");
    // Opens the reward directly, without pressing the like button that was checked above.
    title.OpenFacebookPageReward();
    RunSeconds(1.7f);
    EXPECT_TRUE(Shoot("title-like-reward"));
}

TEST_P(FrontendScreenshotTest, Disclaimer) {
    LoadScene(VelkDisclaimer::kScene);
    RunSeconds(1.5f);
    EXPECT_TRUE(Shoot("disclaimer"));
    // One flat background, or a background with a single flat shape, gives at most two colours, so
    // a third is taken as a sign of drawn text.
    EXPECT_GT(PictureProbe::Colours(*renderer), 2) << "the disclaimer's text shows";
}

// Names each run after its layout, such as Disclaimer/phone, where the default would be a bare
// index. The names must stay unique and free of spaces and dashes, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Layouts, FrontendScreenshotTest, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

} // namespace
