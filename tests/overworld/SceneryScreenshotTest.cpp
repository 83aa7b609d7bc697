// Screenshots of the scenery at work on the real map scene (lava and flames, the ocean, snow, warden
// sparks, the storm, the cave fog, cave drops and the final battle's opening), on the phone
// (1334 x 750) and tablet (1024 x 768) screens, saved under build/<preset>/screenshots/scenery/.
#include "core/save/VelkSaveData.h"
#include "engine/random/Random.h"
#include "events/EventTemplates.h"
#include "overworld/OverworldTemplates.h"
#include "overworld/VelkMap.h"
#include "overworld/tables/Liquids.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "tests/support/LightContentLoad.h"
#include "tests/support/ScreenshotFixture.h"

#include <cmath>

namespace {

class SceneryScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    SceneryScreenshotTest() : ScreenshotFixture(GetParam()) {}
    void SetUp() override {
        ScreenshotFixture::SetUp();
        UseLightContentLoad();
        // The content load runs once per process, with the load of whichever test came first.
        Liquids::Load();
        VelkSaveData::ipad = tablet();
        GameStrings::SetupLanguage("ENGLISH");
        EventTemplates::Register();
        OverworldTemplates::Register();
        // As the game's start-up does: pictures are not squeezed into compressed blocks.
        VelkCache::compressTextures = false;
    }
    void TearDown() override {
        VelkSaveData::ipad = false;
        VelkSaveData::current = nullptr;
        ScreenshotFixture::TearDown();
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    void Shoot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("scenery", name).empty()) << name; }
};

// Each map a second or two after arriving, once the transfer's fade has gone. Seed 2507.
TEST_P(SceneryScreenshotTest, EachSceneryMidEffect) {
    auto save = std::make_shared<VelkSaveData>();
    save->mapID = 30;
    save->playerX = 7;
    save->playerY = 3;
    // Keeps the ending that follows the final battle on map 228 from starting over its opening.
    save->SetGlobalSwitch(208, true);
    VelkSaveData::current = save;
    LoadScene(tablet() ? VelkMap::kSceneNameIPad : VelkMap::kSceneName);
    engine::Random::InitState(2507);
    RunSeconds(1.5f);
    Shoot("map030-lava-flames");

    struct Stop {
        int map, x, y;
        float seconds;
        const char* name;
    };
    for (const Stop& stop : {Stop{138, 10, 9, 1.5f, "map138-ocean"}, Stop{170, 5, 5, 2, "map170-snow"},
                             Stop{329, 10, 5, 2, "map329-warden-sparks"}, Stop{355, 5, 7, 1.5f, "map355-storm"},
                             Stop{68, 4, 5, 1.5f, "map068-fog"}, Stop{13, 10, 1, 1.3f, "map013-cave-drops"},
                             Stop{228, 10, 4, 3, "map228-opening-3s"}}) {
        VelkMap::instance->TransferToMap(stop.map, stop.x, stop.y, "DOWN");
        RunSeconds(stop.seconds);
        Shoot(stop.name);
    }
    RunSeconds(10);
    Shoot("map228-opening-13s");
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneryScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
