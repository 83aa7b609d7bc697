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
#include <ostream>
#include <tuple>

namespace {

// A map, where the player stands, and when after the arrival its effect is shot.
struct Stop {
    int map, x, y;
    float seconds;
    const char* name;
};

constexpr Stop kStops[] = {
    {30, 7, 3, 1.5f, "map030-lava-flames"},  {138, 10, 9, 1.5f, "map138-ocean"},   {170, 5, 5, 2, "map170-snow"},
    {329, 10, 5, 2, "map329-warden-sparks"}, {355, 5, 7, 1.5f, "map355-storm"},    {68, 4, 5, 1.5f, "map068-fog"},
    {13, 10, 1, 1.3f, "map013-cave-drops"},  {228, 10, 4, 3, "map228-opening-3s"},
};

// Names the stop in test listings.
void PrintTo(const Stop& stop, std::ostream* out) {
    *out << stop.name;
}

using Param = std::tuple<ScreenSize, Stop>;

class SceneryScreenshotTest : public ScreenshotFixture, public ::testing::WithParamInterface<Param> {
protected:
    SceneryScreenshotTest() : ScreenshotFixture(std::get<0>(GetParam())) {}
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

// Each map some time after the game opens on it. Seed 2507.
TEST_P(SceneryScreenshotTest, MidEffect) {
    const Stop& stop = std::get<1>(GetParam());
    auto save = std::make_shared<VelkSaveData>();
    save->mapID = stop.map;
    save->playerX = stop.x;
    save->playerY = stop.y;
    // Keeps the ending that follows the final battle on map 228 from starting over its opening.
    save->SetGlobalSwitch(208, true);
    VelkSaveData::current = save;
    engine::Random::InitState(2507);
    LoadScene(tablet() ? VelkMap::kSceneNameIPad : VelkMap::kSceneName);
    RunSeconds(stop.seconds);
    Shoot(stop.name);
    if (stop.map == 228) {
        // The opening's pull-back ends at 12.3 s: this one runs ten seconds longer than the others.
        RunSeconds(10);
        Shoot("map228-opening-13s");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneryScreenshotTest, ::testing::Combine(kScreenSizes, ::testing::ValuesIn(kStops)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             const ScreenSize size = std::get<0>(info.param);
                             return std::string(std::get<1>(info.param).name).substr(0, 6) + "_" +
                                    std::to_string(size.first) + "x" + std::to_string(size.second);
                         });

} // namespace
