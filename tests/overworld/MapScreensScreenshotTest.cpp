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

// Each test runs once for every size in kScreenSizes. A test first sets switches in the blank save
// made by SetUp, then builds its screen from a template, lets frames pass and saves the picture
// before it checks single parts.
class MapScreensScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    MapScreensScreenshotTest() : ScreenshotFixture(GetParam()) {}

    void SetUp() override {
        ScreenshotFixture::SetUp();
        UseLightContentLoad();
        VelkCache::compressTextures = false;
        // Static, so it outlives the test: it follows this run's screen size here and TearDown
        // puts it back to false.
        VelkSaveData::ipad = tablet();
        // The tests dereference this save at once to set their switches, so it must exist before
        // their bodies run.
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
    // The cast drops any part of a frame: 0.5 s gives 30 frames, 5.5 s gives 330.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60)); }
};

TEST_P(MapScreensScreenshotTest, TotemScreen) {
    // The switches are set before the screen is created, so it already finds them on when it
    // starts.
    VelkSaveData::current->SetGlobalSwitches(401, 406, true);
    // The tablet has a template of its own, named like the phone's with "-IPAD" added.
    engine::GameObject* screen =
        engine::Templates::Instantiate(std::string(VelkTotem::kTemplate) + (tablet() ? "-IPAD" : ""));
    ASSERT_NE(screen, nullptr);
    VelkTotem& totem = *screen->GetComponent<VelkTotem>();
    // 30 frames catch the screen while it opens; the 330 after them bring it to 6 s, when it is
    // browsed.
    RunSeconds(0.5f);
    EXPECT_FALSE(SaveScreenshot("map-screens", "totem-opening").empty());
    RunSeconds(5.5f);
    EXPECT_FALSE(SaveScreenshot("map-screens", "totem-browsing").empty());
    // Stops the test here when there are too few buttons, before element 0 is read.
    ASSERT_GE(totem.totemButtons.size(), 3u);
    ExpectShown(totem.totemButtons[0].get(), "the first totem");
    ExpectShown(totem.rightArrow.get(), "the arrow to the next totems");
    totem.TotemPressed(2);
    RunSeconds(1);
    EXPECT_FALSE(SaveScreenshot("map-screens", "totem-confirmation").empty());
    ExpectShown(totem.confirmBox.get(), "the confirmation box");
    ExpectShown(totem.confirmYes.get(), "its YES");
    ExpectShown(totem.confirmNo.get(), "its NO");
}

TEST_P(MapScreensScreenshotTest, WardensMenu) {
    VelkSaveData& save = *VelkSaveData::current;
    save.SetGlobalSwitches(501, 503, true);
    save.SetGlobalSwitches(541, 547, true);
    save.SetGlobalSwitches(561, 565, true);
    engine::GameObject* screen = engine::Templates::Instantiate(VelkWardens::kTemplate);
    ASSERT_NE(screen, nullptr);
    RunFrames(2);
    EXPECT_FALSE(SaveScreenshot("map-screens", "wardens-menu").empty());
    VelkWardens& wardens = *screen->GetComponent<VelkWardens>();
    ExpectShown(wardens.infoLabel.get(), "the wardens' count");
    for (engine::RectTransform* slot : {wardens.darineSlot.get(), wardens.krowrSlot.get(), wardens.tikalaSlot.get()}) {
        ExpectShown(slot, "a claimed warden's slot");
    }
    // The button is looked up by its path under the screen, so renaming either object in the
    // template ends the test at the check below.
    engine::Transform* exit = screen->transform().Find("Content/ExitButton");
    ASSERT_NE(exit, nullptr);
    ExpectShown(exit, "the EXIT");
    ExpectInside(exit, "the EXIT");
}

INSTANTIATE_TEST_SUITE_P(Screens, MapScreensScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
