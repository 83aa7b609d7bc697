// Screenshots of the menu device walked with keys, for a person to look at: the cursor on the main
// screen, the settings grid and the party page, on the phone and the tablet screen. Files go to
// build/<preset>/screenshots/zarnpad-keys/.
#include "core/model/Unit.h"
#include "menus/MenuTemplates.h"
#include "menus/VelkZarnPad.h"
#include "platform/VelkSteam.h"
#include "services/cache/VelkCache.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"
#include "tests/support/DesktopCursorHolder.h"

#include <gtest/gtest.h>

namespace {

// Walks the menu device by keyboard and saves a picture at three stops, once for each screen size.
// The size reaches the map world through the constructor, so the whole world is built for it. Each
// key tap is followed by enough frames for the screen to settle before the picture is taken.
class ZarnPadNavigationScreenshotTest : public MapWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    ZarnPadNavigationScreenshotTest() : MapWorld(GetParam().first, GetParam().second) {}
    void SetUp() override {
        MapWorld::SetUp();
        VelkCache::compressTextures = false;
        MusicPlayerTemplate::Register();
        MenuTemplates::Register();
        GameStrings::SetupLanguage("ENGLISH");
    }
    void TearDown() override {
        // The desktop flag is static and would otherwise stay on for whatever runs next in the
        // same process.
        VelkSteam::ACTIVE = false;
        MapWorld::TearDown();
    }
    // The key arrives in the next frame, which is the extra 1 in the count: 0.5 s runs 31 frames.
    void Tap(engine::Key key, float seconds) {
        input().TapKey(frame() + 1, key);
        RunFrames(1 + static_cast<int>(seconds * 60));
    }
    // Fails when no file path comes back; the picture itself is not compared with anything.
    void Shot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("zarnpad-keys", name).empty()); }
};

TEST_P(ZarnPadNavigationScreenshotTest, MainScreenSettingsAndPartyPage) {
    VelkSteam::ACTIVE = true;
    DrawMap(950, Source21x12(std::vector<std::string>(12, std::string(21, ','))));
    MusicPlayer::Generate();
    StartOn(950, 10, 5);
    MakeDesktopCursorHolder();
    auto& units = VelkSaveData::current->playerParty.units;
    units.clear();
    for (const char* species : {"GNOB", "HOBYN", "IGNIA", "FROPIP", "PLATYFOO", "MUSTINO"}) {
        units.push_back(VelkSaveData::CreateUnit(species, 12, 0));
    }
    ASSERT_TRUE(map().ZarnPadButton);
    map().ZarnPadButton->Press();
    // Two seconds at 60 frames each for the device to open before the first key.
    RunFrames(120);
    Tap(engine::Key::DownArrow, 0.5f);
    Shot("main-cursor-database");
    Tap(engine::Key::UpArrow, 0.1f);
    Tap(engine::Key::Q, 0.5f);
    Tap(engine::Key::DownArrow, 0.1f);
    Tap(engine::Key::DownArrow, 0.5f);
    Shot("settings-grid-fullscreen");
    Tap(engine::Key::Escape, 0.5f);
    Tap(engine::Key::RightArrow, 0.1f);
    Tap(engine::Key::Return, 1.5f);
    Shot("party-page");
}

INSTANTIATE_TEST_SUITE_P(Screens, ZarnPadNavigationScreenshotTest,
                         ::testing::Values(ScreenSize{1334, 750}, ScreenSize{1024, 768}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             // The width alone names the case, so two sizes of equal width would
                             // clash.
                             return std::to_string(info.param.first);
                         });

} // namespace
