// Screenshots of the scenery at work on the real map scene (lava and flames, the ocean, snow, warden
// sparks, the storm, the cave fog, cave drops and the final battle's opening), on the phone
// (1334 x 750) and tablet (1024 x 768) screens, saved under build/<preset>/screenshots/scenery/.
#include "engine/random/Random.h"
#include "tests/overworld/MapWorld.h"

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

class SceneryScreenshotTest : public MapWorld, public ::testing::WithParamInterface<Param> {
protected:
    SceneryScreenshotTest() : MapWorld(std::get<0>(GetParam()).first, std::get<0>(GetParam()).second) {}
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    void Shoot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("scenery", name).empty()) << name; }
};

// Each map some time after the game opens on it. Seed 2507.
TEST_P(SceneryScreenshotTest, MidEffect) {
    const Stop& stop = std::get<1>(GetParam());
    VelkSaveData::ipad = tablet();
    auto save = std::make_shared<VelkSaveData>();
    save->mapID = stop.map;
    save->playerX = stop.x;
    save->playerY = stop.y;
    // Keeps the ending that follows the final battle on map 228 from starting over its opening.
    save->SetGlobalSwitch(208, true);
    VelkSaveData::current = save;
    engine::Random::InitState(2507);
    LoadScene(VelkMap::SceneName());
    RunSeconds(stop.seconds);
    Shoot(stop.name);
    // The map drew under its effect, and the effect is in the picture: more than a plain fill.
    EXPECT_GT(Colours(), 12) << stop.name;
    if (stop.map != 228) {
        ExpectShown(player(), "the player under the effect");
    }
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
