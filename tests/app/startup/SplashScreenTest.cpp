// The start-up scene: the settings every later scene relies on, the services kept for the whole run, and
// the title loaded before the first frame is over.
#include "core/config/Update2023.h"
#include "core/save/PlaytimeCounter.h"
#include "core/storage/MobileSavingUtility.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceInfo.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataFiles.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/tween/TweenManager.h"
#include "frontend/startup/VelkSplashScreen.h"
#include "services/cache/VelkCache.h"
#include "tests/app/startup/FrontendFixture.h"

#include <filesystem>

namespace {

// Exercises the start-up scene both as a whole and one step at a time. The whole runs through
// Boot, after a test has put its saves, preferences or edition in place, because start-up reads
// them as it runs. The single steps are static calls whose effects land in process-wide state: the
// tween manager, the device flags, the screen and the preferences. Tests therefore set or reset
// that state before each call, and the teardown puts back what these tests change. The locale
// conversion works on plain strings and needs no fixture.
class SplashScreenTest : public FrontendFixture {
protected:
    void TearDown() override {
        // The model and the background flag are process-wide. The device table ends on MY-TAB and
        // the window test leaves the flag false, and both would otherwise reach later tests.
        engine::DeviceInfo::SetDeviceModel("Unknown");
        VelkSplashScreen::runInBackground = true;
        FrontendFixture::TearDown();
    }

    void Boot() {
        LoadScene(VelkSplashScreen::kScene);
        RunFrames(2);
    }
};

TEST_F(SplashScreenTest, StartUpSetsThePlatformAndLeavesForTheTitleBeforeItsFirstFrameEnds) {
    // Set to the opposite of the expected result, so the false found below must have been written
    // by start-up.
    VelkCache::compressTextures = true;
    LoadScene(VelkSplashScreen::kScene);
    // A single frame instead of Boot's two, because a title that became active one frame late
    // would go unnoticed with the second.
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkTitle::kScene);
    EXPECT_TRUE(VelkSaveData::android);
    EXPECT_FALSE(VelkCache::compressTextures);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_TRUE(log.Contains("[A CULTURE: "));
    EXPECT_TRUE(log.Contains("[B CULTURE: en-CA"));
    EXPECT_TRUE(log.Contains("400 - START 1"));
    EXPECT_TRUE(log.Contains("400 - START 2"));
    // A start without a fault logs no error, only its progress marks.
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    EXPECT_TRUE(log.Contains("[MobileSavingUtility] 3"));
    // Culture-independent numbers hold before any save text is read.
    EXPECT_FLOAT_EQ(std::strtof("0.5", nullptr), 0.5f);
}

TEST_F(SplashScreenTest, ServiceObjectsAreMadeOnceAndOutliveEverySceneChange) {
    Boot();
    ASSERT_TRUE(Update2023::Instance);
    ASSERT_TRUE(PlaytimeCounter::instance);
    // The addresses are kept only to be compared. A second start-up scene that made its own
    // service or counter would put a different address in the instance.
    Update2023* service = Update2023::Instance.get();
    PlaytimeCounter* counter = PlaytimeCounter::instance.get();
    // A second start-up scene and the title again: still the same two objects.
    LoadScene(VelkSplashScreen::kScene);
    RunFrames(2);
    LoadTitle();
    RunFrames(2);
    EXPECT_EQ(Update2023::Instance.get(), service);
    EXPECT_EQ(PlaytimeCounter::instance.get(), counter);
}

TEST_F(SplashScreenTest, TweenCapacityFollowsTheRemoteSwitchOnPhonesAndAlwaysOnTheDesktop) {
    struct Case {
        const char* remote;
        bool desktop;
        int tweens;
        int sequences;
    };
    // Without remote values a phone gets 500 and 200. Turning the overwrite off leaves a phone on
    // the engine's defaults even though 900 is given, but the desktop still gets 800 and 500. The
    // unusable -5 and 0 also end in the engine's defaults.
    const Case cases[] = {
        {"{}", false, 500, 200},
        {R"({"DT_MAX_TWEENS": 900, "DT_MAX_SEQUENCES": 300})", false, 900, 300},
        {R"({"DT_OVERWRITE": false, "DT_MAX_TWEENS": 900})", false, engine::TweenManager::kDefaultTweenCapacity,
         engine::TweenManager::kDefaultSequenceCapacity},
        {R"({"DT_OVERWRITE": false})", true, 800, 500},
        {R"({"DT_MAX_TWEENS": -5, "DT_MAX_SEQUENCES": 0})", false, engine::TweenManager::kDefaultTweenCapacity,
         engine::TweenManager::kDefaultSequenceCapacity},
    };
    for (const Case& c : cases) {
        // Without the reset the third row, which expects the engine's defaults, would start from
        // the 900 and 300 left by the second.
        engine::TweenManager::Main().Reset();
        // A new configuration for each row keeps a key such as DT_OVERWRITE from carrying over
        // into a row that does not mention it.
        engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
        RemoteValues(c.remote);
        edition.Select(c.desktop);
        VelkSplashScreen::ApplyTweenCapacity();
        VelkSplashScreen::ApplyDesktopSettings();
        edition.Select(false);
        EXPECT_EQ(engine::TweenManager::Main().tweenCapacity(), c.tweens) << c.remote;
        EXPECT_EQ(engine::TweenManager::Main().sequenceCapacity(), c.sequences) << c.remote;
    }
}

TEST_F(SplashScreenTest, DeviceClassComesFromTheModelListsOrTheScreenShape) {
    struct Case {
        const char* model;
        int width;
        int height;
        const char* remote;
        bool ipad;
        bool iPhoneX;
    };
    // With an unknown model the shape decides: 1024 x 768 is about 1.33 and counts as a tablet,
    // 1334 x 750 is about 1.78 and is neither, 2340 x 1080 is about 2.17 and counts as long. A
    // listed model wins over the shape, whatever its letter case, as sm-t813 shows. A remote list
    // ending in a semicolon must not match an unlisted model.
    const Case cases[] = {
        {"Unknown", 1024, 768, "{}", true, false},
        {"Unknown", 1334, 750, "{}", false, false},
        {"Unknown", 2340, 1080, "{}", false, true},
        {"sm-t813", 1334, 750, "{}", true, false},
        {"SM-G955F", 1024, 768, "{}", false, true},
        {"Unknown", 1334, 750, R"({"system-android-tablet-strings": "SM-T819;"})", false, false},
        {"MY-TAB", 1334, 750, R"({"system-android-tablet-strings": "MY-TAB"})", true, false},
    };
    for (const Case& c : cases) {
        engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
        RemoteValues(c.remote);
        engine::DeviceInfo::SetDeviceModel(c.model);
        engine::Screen::SetSize(c.width, c.height, false);
        // The flags are static, so a true from the previous row would survive into a row that
        // expects false.
        VelkSaveData::ipad = false;
        VelkSaveData::iPhoneX = false;
        VelkSaveData::android = true;
        VelkSplashScreen::ApplyDeviceClass();
        EXPECT_EQ(VelkSaveData::ipad, c.ipad) << c.model << " " << c.width << "x" << c.height << " " << c.remote;
        EXPECT_EQ(VelkSaveData::iPhoneX, c.iPhoneX) << c.model << " " << c.width << "x" << c.height << " " << c.remote;
        // Holds even in the rows where iPhoneX is true, since the Android flag is set: the long
        // screen alone does not make this an iPhone X.
        EXPECT_FALSE(VelkSaveData::RunningIPhoneX());
    }
}

TEST_F(SplashScreenTest, TheAndroidSaveMovesIntoItsFileAtStartUp) {
    engine::ProtectedStore::SetString("SAVE-DATA", R"({"PLAYER_NAME":"OLD", "PARTY":[], "MAP_ID":"1"})");
    engine::ProtectedStore::Save();
    Boot();
    EXPECT_TRUE(VelkSaveData::USE_NEW_SAVING_UTILITY);
    EXPECT_EQ(engine::Preferences::GetInt("android_migration_done"), 1);
    // Fatal on failure, because the next line uses the retrieved save without checking it.
    ASSERT_TRUE(VelkSaveData::CheckSaveDataExists());
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerName, "OLD");
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "save-data"));
}

TEST_F(SplashScreenTest, TheForcedLegacyPathKeepsTheProtectedStore) {
    engine::ProtectedStore::SetString("SAVE-DATA", R"({"PLAYER_NAME":"OLD", "PARTY":[], "MAP_ID":"1"})");
    engine::ProtectedStore::Save();
    // Must be stored before Boot, since start-up is where the save path is chosen.
    engine::Preferences::SetInt("force_legacy_save_system", 1);
    Boot();
    EXPECT_FALSE(VelkSaveData::USE_NEW_SAVING_UTILITY);
    auto save = std::make_shared<VelkSaveData>();
    save->playerName = "NEW";
    ASSERT_TRUE(save->PerformDataSave().stored);
    // The store held OLD under this key, so finding NEW shows that the save went there and not
    // only into a file.
    EXPECT_NE(engine::ProtectedStore::GetString("SAVE-DATA").find("NEW"), std::string::npos);
    EXPECT_EQ(VelkSaveData::RetrieveSavedData()->playerName, "NEW");
}

TEST_F(SplashScreenTest, DesktopStartOpensOneLogFileAndTheRememberedWindow) {
    edition.Select(true);
    // An older log is put in place first, so that its absence after the boot shows the file was
    // begun afresh and not appended to.
    engine::DataFiles::Write("log.txt", "an earlier run\n");
    std::vector<std::tuple<int, int, bool>> asked;
    // Plays the part of the window system: it notes each request and applies it to the screen, so
    // code that reads the size afterwards sees the new one.
    engine::Screen::SetResolutionHandler([&asked](int width, int height, bool fullScreen) {
        asked.emplace_back(width, height, fullScreen);
        engine::Screen::SetSize(width, height, fullScreen);
    });
    Boot();
    // The handler holds a reference to the local list, so it has to be removed before the test
    // returns.
    engine::Screen::SetResolutionHandler(nullptr);
    const engine::AtomicFile::Content logged = engine::DataFiles::Read("log.txt");
    ASSERT_EQ(logged.status, engine::AtomicFile::Status::Ok);
    const std::string& text = logged.bytes;
    EXPECT_EQ(text.find("an earlier run"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the log begins with this banner.
    EXPECT_EQ(text.rfind(std::string(48, '~') + "\n\n\nV: 70001\n\n\n", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("API: "), std::string::npos);
    EXPECT_NE(text.find("400 - START 2"), std::string::npos);
    // No window preference yet: the full-screen window at 1334 x 750, remembered.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_tuple(1334, 750, true));
    // The fallback of -1 tells a preference that was never written from a stored 0.
    EXPECT_EQ(engine::Preferences::GetInt("FULLSCREEN", -1), 1);
    EXPECT_EQ(engine::Preferences::GetInt("BACKGROUND", -1), 1);
}

TEST_F(SplashScreenTest, DesktopWindowPreferenceShrinksAFullScreenToACappedWindow) {
    edition.Select(true);
    engine::Preferences::SetInt("FULLSCREEN", 0);
    engine::Preferences::SetInt("BACKGROUND", 0);
    engine::Screen::SetSize(1920, 1080, true);
    std::vector<std::tuple<int, int, bool>> asked;
    engine::Screen::SetResolutionHandler([&asked](int width, int height, bool fullScreen) {
        asked.emplace_back(width, height, fullScreen);
        engine::Screen::SetSize(width, height, fullScreen);
    });
    VelkSplashScreen::ApplyDesktopWindow();
    engine::Screen::SetResolutionHandler(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    // The width is 0.7 of 1920. The same factor would make the height 756, so 750 is the cap at
    // work.
    EXPECT_EQ(asked[0], std::make_tuple(1344, 750, false));
    EXPECT_EQ(engine::Preferences::GetInt("FULLSCREEN", -1), 0);
    EXPECT_FALSE(VelkSplashScreen::runInBackground);
    EXPECT_EQ(engine::Preferences::GetInt("BACKGROUND", -1), 0);
}

// The encoding after the dot and the modifier after the at sign are dropped, and the underscore
// becomes a hyphen. C, POSIX and an empty name stand for no particular culture and give an empty
// string.
TEST(SplashCultureTest, LocaleNamesBecomeCultureNames) {
    EXPECT_EQ(VelkSplashScreen::CultureOfLocale("en_US.UTF-8"), "en-US");
    EXPECT_EQ(VelkSplashScreen::CultureOfLocale("fr_CA@euro"), "fr-CA");
    EXPECT_EQ(VelkSplashScreen::CultureOfLocale("C"), "");
    EXPECT_EQ(VelkSplashScreen::CultureOfLocale("POSIX"), "");
    EXPECT_EQ(VelkSplashScreen::CultureOfLocale(""), "");
}

} // namespace
