// Screenshots of the cloud-save screen for a person to look at, on the phone and the tablet screen, in
// English and German (build/<preset>/screenshots/cloud/): an upload question with both games, a download
// warning with No first, the stored download, and the kept game offered back. Pixel probes check that
// the warning's left-hand answer is the red No.
#include "core/cloud/StringCompressor.h"
#include "engine/render/Texture.h"
#include "tests/core/CloudScreenFixture.h"
#include "tests/support/ScreenshotFixture.h"
#include "tests/support/FileBytes.h"


namespace {

using Param = ScreenAndLanguage;
using CloudAnswer = engine::ScriptedCloudAnswer;

// Runs once for each pair of screen size and language. The fixture drives the screen and the
// screenshot taker records it.
class CloudScreenshotTest : public CloudScreenFixture, public ::testing::WithParamInterface<Param> {
protected:
    // The first half of the parameter is itself a pair of width and height. Both the fixture and
    // the screenshot taker get it, so the laid-out size and the captured size agree.
    CloudScreenshotTest()
        : CloudScreenFixture({std::get<0>(GetParam()).first, std::get<0>(GetParam()).second, false}),
          screenshots_(std::get<0>(GetParam()).first, std::get<0>(GetParam()).second) {}
    void SetUp() override {
        CloudScreenFixture::SetUp();
        screenshots_.Start();
        // The language is set before a test opens the screen, so the labels are looked up in that
        // language from the start.
        GameStrings::SetupLanguage(std::get<1>(GetParam()));
        cloud_ = &UseScriptedServices();
    }
    void TearDown() override {
        CloudScreenFixture::TearDown();
        screenshots_.Stop();
    }
    // The language is added to the name, as in upload-question-GERMAN, so the two languages do not
    // overwrite each other's pictures. An empty file name from Save means the picture was not
    // written.
    std::string Shot(const std::string& name) {
        const std::string file = screenshots_.Save("cloud", name + "-" + std::get<1>(GetParam()));
        EXPECT_FALSE(file.empty()) << name;
        return file;
    }
    // The colour drawn at the centre of `button` in a saved screenshot.
    static std::uint32_t PixelAtCentre(const std::string& file, const engine::Component& button) {
        const auto shot = engine::Texture::FromPng(engine::test::ReadFileBytes(file), engine::FilterMode::Point, file);
        const engine::Vector2 centre = ControlCentre(button);
        // The control's centre and the picture count y from opposite edges, so y is flipped: with
        // a height of 1080, a centre at y 200 reads row 879. An unreadable picture gives 0, which
        // fails the test's check for red.
        return shot ? shot->PixelAt(static_cast<int>(centre.x), shot->Height() - 1 - static_cast<int>(centre.y)) : 0;
    }

    engine::ScriptedCloudFileService* cloud_ = nullptr;
    ScreenshotTaker screenshots_;
};

TEST_P(CloudScreenshotTest, BothGamesTheWarningAndTheKeptGame) {
    StoreDeviceSave("Mira", 219);
    auto older = NewGame();
    // The cloud copy has the same player name as the device save, so the name alone does not tell
    // the two games apart.
    older->playerName = "Mira";
    older->playtimeSeconds = 180;
    const std::string payload = StringCompressor::CompressString(older->GetStringSaveData());
    // With an empty list, the second argument answers every download. Both the upload question and
    // the later download need it.
    cloud_->ScriptDownloads({}, CloudAnswer::Success({{"data", payload}, {"saved", "1798000000"}}));
    cloud_->ScriptUploads({}, CloudAnswer::Success());
    OpenScreen();
    SignIn("mira@example.com", "secret-1");

    TapButtonNamed("UploadButton");
    RunFrames(6);
    ASSERT_TRUE(screen()->yesNoButtons->activeSelf());
    Shot("upload-question");
    TapButtonNamed("NoButton");
    // Answering No has left the screen, which is why it is opened and signed in to again below.
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), VelkCloud::kTitleScene);

    OpenScreen();
    SignIn("mira@example.com", "secret-1");
    TapButtonNamed("DownloadButton");
    RunFrames(6);
    ASSERT_TRUE(screen()->yesNoButtons->activeSelf());
    const std::string warning = Shot("download-warning");
    // Left is worked out from the positions and not assumed, so swapping the two buttons in the
    // layout makes the next check fail.
    const engine::RectTransform* left =
        screen()->noButton->anchoredPosition().x < screen()->yesButton->anchoredPosition().x ? screen()->noButton.get()
                                                                                             : screen()->yesButton.get();
    EXPECT_EQ(left, screen()->noButton.get()) << "No comes first";
    const std::uint32_t probed = PixelAtCentre(warning, *left);
    // The top byte is red and the next one green, and red must lead by more than 40. A pixel of
    // 0xC83C3CFF passes with 200 against 60 + 40, while a grey 0x808080FF fails with 128 against
    // 168.
    EXPECT_GT((probed >> 24) & 0xFF, ((probed >> 16) & 0xFF) + 40) << std::hex << probed << ": not the red No";

    // Storing the download replaces the device save, and the replaced game is the one offered back
    // at the end.
    TapButtonNamed("YesButton");
    Shot("download-stored");
    TapButtonNamed("OKButton");

    OpenScreen();
    // Backing out of the sign-in is enough to be offered the kept game; no account is needed.
    Tap(dialog()->_buttonBack.get());
    RunFrames(1);
    ASSERT_TRUE(screen()->yesNoButtons->activeSelf());
    Shot("kept-game-offered");
}

// Every screen size is combined with both languages.
INSTANTIATE_TEST_SUITE_P(Screens, CloudScreenshotTest,
                         ::testing::Combine(kScreenSizes, ::testing::Values("ENGLISH", "GERMAN")),
                         ScreenAndLanguageName);

} // namespace
