// Screenshots of the credits pages on the phone (1334 x 750) and tablet (1024 x 768) screens, saved under
// build/<preset>/screenshots/frontend/ for a person to look at.
#include "core/save/VelkSaveData.h"
#include "frontend/credits/VelkCredits.h"
#include "services/text/GameStrings.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/ScreenshotFixture.h"

#include <utility>

namespace {

class CreditsScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    CreditsScreenshotTest() : ScreenshotFixture(GetParam()) {}
};

TEST_P(CreditsScreenshotTest, Pages) {
    UseLightContentLoad();
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    GameStrings::SetupLanguage("ENGLISH");
    VelkCredits::Register();
    LoadScene(tablet() ? VelkCredits::kSceneIPad : VelkCredits::kScene);
    int frame = 0;
    for (double moment : {11.0, 45.0, 96.0, 121.0, 160.0}) {
        // Moments count from the scene's load, so each round runs just the frames still lacking:
        // 660 to reach 11 s, then 2700 - 660 = 2040 to reach 45 s.
        const int target = static_cast<int>(moment * 60);
        RunFrames(target - frame);
        frame = target;
        EXPECT_FALSE(SaveScreenshot("frontend", "credits-" + std::to_string(static_cast<int>(moment))).empty());
        // A blank picture holds a single colour, so asking for more than two makes sure that
        // something is drawn over the background.
        EXPECT_GT(Colours(), 2) << "a page of the credits shows at " << moment << " s";
    }
    // The current save is static and would outlive the test, so it is dropped here.
    VelkSaveData::current = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Screens, CreditsScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
