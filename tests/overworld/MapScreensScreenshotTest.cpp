// Screenshots of the screens the map owns, on the phone and the tablet screen, for a person to look at:
// the totem screen (browsing and confirming) and the wardens menu. Files go to
// build/<preset>/screenshots/map-screens/.
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "overworld/menus/MapScreenTemplates.h"
#include "overworld/tables/Totems.h"
#include "overworld/totems/VelkTotem.h"
#include "overworld/wardens/VelkWardens.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

class MapScreensScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    MapScreensScreenshotTest() : ScreenshotFixture(GetParam()) {}

    void SetUp() override {
        ScreenshotFixture::SetUp();
        UseLightContentLoad();
        VelkCache::compressTextures = false;
        VelkSaveData::ipad = tablet();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        Totems::Load();
        MapScreenTemplates::Register();
        GameStrings::SetupLanguage("ENGLISH");
    }
    void TearDown() override {
        VelkSaveData::current = nullptr;
        VelkSaveData::ipad = false;
        ScreenshotFixture::TearDown();
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60)); }
};

TEST_P(MapScreensScreenshotTest, TotemScreen) {
    VelkSaveData::current->SetGlobalSwitches(401, 406, true);
    engine::GameObject* screen =
        engine::Templates::Instantiate(std::string(VelkTotem::kTemplate) + (tablet() ? "-IPAD" : ""));
    ASSERT_NE(screen, nullptr);
    RunSeconds(0.5f);
    EXPECT_FALSE(SaveScreenshot("map-screens", "totem-opening").empty());
    RunSeconds(5.5f);
    EXPECT_FALSE(SaveScreenshot("map-screens", "totem-browsing").empty());
    screen->GetComponent<VelkTotem>()->TotemPressed(2);
    RunSeconds(1);
    EXPECT_FALSE(SaveScreenshot("map-screens", "totem-confirmation").empty());
}

TEST_P(MapScreensScreenshotTest, WardensMenu) {
    VelkSaveData& save = *VelkSaveData::current;
    save.SetGlobalSwitches(501, 503, true);
    save.SetGlobalSwitches(541, 547, true);
    save.SetGlobalSwitches(561, 565, true);
    ASSERT_NE(engine::Templates::Instantiate(VelkWardens::kTemplate), nullptr);
    RunFrames(2);
    EXPECT_FALSE(SaveScreenshot("map-screens", "wardens-menu").empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, MapScreensScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
