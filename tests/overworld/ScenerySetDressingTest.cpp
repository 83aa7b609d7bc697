// The map's fixed scenery on the real map scene: preset gfx, flames and cave drops, the liquid layer,
// the cruise ocean, the cave fog and the drifting clouds.
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/scenery/VelkClouds.h"
#include "overworld/scenery/VelkLiquidLayer.h"
#include "overworld/scenery/VelkOcean.h"
#include "tests/overworld/MapWorld.h"
#include "tests/overworld/SceneryProbe.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace scenery_probe;

class ScenerySetDressingTest : public MapWorld {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        MapWorld::TearDown();
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    VelkLiquidLayer& liquid() { return *map().liquidLayer; }
    static std::vector<engine::GameObject*> GfxUnder(const engine::WidgetSprite* layer, const std::string& gfx) {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* child : layer->transform().children()) {
            if (child->gameObject().name() == "gfx_" + gfx && !child->gameObject().IsBeingDestroyed()) {
                found.push_back(&child->gameObject());
            }
        }
        return found;
    }
    int Flames(const engine::WidgetSprite* layer) {
        return static_cast<int>(GfxUnder(layer, "VOLCANO_EFFECT_1").size() +
                                GfxUnder(layer, "VOLCANO_EFFECT_3").size());
    }
    int AllFlames() { return Flames(map().mapTopSprite.get()) + Flames(map().mapBotSprite.get()); }
};

TEST_F(ScenerySetDressingTest, CaveDropsFallOnTheirCycleAndSplashWhereTheyLand) {
    StartOn(13, 10, 1);
    // When each drop first shows, over two cycles, in seconds after the first.
    std::set<std::uint64_t> known;
    std::vector<float> starts;
    int firstFrame = -1;
    bool splashed = false;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        for (engine::GameObject* drop : GfxUnder(map().mapTopSprite.get(), "CAVE_DROP")) {
            if (known.insert(drop->InstanceId()).second) {
                firstFrame = firstFrame < 0 ? frame : firstFrame;
                starts.push_back(static_cast<float>(frame - firstFrame) / 60);
            }
        }
        // The first drop lands at (-100, -230) one second after it started, and is replaced by a splash.
        if (firstFrame >= 0 && frame == firstFrame + 61) {
            for (engine::GameObject* splash : GfxUnder(map().mapTopSprite.get(), "CAVE_SPLASH")) {
                const engine::Vector3 at = splash->transform().localPosition();
                splashed = splashed || (at.x == -100 && at.y == -230);
            }
        }
        RunFrames(1);
    }
    const std::vector<float> expected = {0, 0.4f, 0.7f, 1.2f, 2.1f, 2.5f, 2.8f, 3.3f};
    ASSERT_GE(starts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(starts[i], expected[i], 1.5f / 60) << "drop " << i;
    }
    EXPECT_TRUE(splashed);
    // Never more than the drops of the last second fall at once: landed ones are gone.
    EXPECT_LE(GfxUnder(map().mapTopSprite.get(), "CAVE_DROP").size(), 3u);

    // The same cave loaded again keeps a single cycle: four drops in a cycle, not eight.
    map().TransferToMap(13, 10, 1, "UP");
    known.clear();
    for (int frame = 0; frame < 120; ++frame) {
        for (engine::GameObject* drop : GfxUnder(map().mapTopSprite.get(), "CAVE_DROP")) {
            known.insert(drop->InstanceId());
        }
        RunFrames(1);
    }
    EXPECT_EQ(known.size(), 4u);
}

TEST_F(ScenerySetDressingTest, LavaFieldFlamesComeInFourGroupsAndLeavingStopsTheRest) {
    StartOn(30, 7, 3);
    RunFrames(1);
    EXPECT_EQ(Flames(map().mapTopSprite.get()), 2);
    EXPECT_EQ(Flames(map().mapBotSprite.get()), 2);
    RunSeconds(1.35f);
    EXPECT_EQ(AllFlames(), 18);

    map().TransferToMap(30, 7, 3, "DOWN");
    RunSeconds(0.5f);
    EXPECT_EQ(AllFlames(), 10);
    map().TransferToMap(3, 10, 5, "DOWN");
    RunSeconds(2);
    EXPECT_EQ(AllFlames(), 0);
    EXPECT_EQ(LiveGfx(map(), "VOLCANO_EFFECT_1") + LiveGfx(map(), "VOLCANO_EFFECT_3"), 0);
}

TEST_F(ScenerySetDressingTest, PresetTableSpotChecks) {
    StartOn(3, 10, 5);
    const std::size_t gfx = map().knownGFXObjects.size();
    const std::size_t loops = map().sequencesToDestroyOnMapTransition.size();
    // An id outside the table places nothing and starts nothing.
    map().LoadPresetGFX(1);
    EXPECT_EQ(map().knownGFXObjects.size(), gfx);
    EXPECT_EQ(map().sequencesToDestroyOnMapTransition.size(), loops);

    // The half-see-through plants of map 60.
    map().LoadPresetGFX(60);
    const auto plants = GfxUnder(map().mapBotSprite.get(), "JUNGLE_EFFECT_4");
    ASSERT_EQ(plants.size(), 3u);
    for (engine::GameObject* plant : plants) {
        EXPECT_FLOAT_EQ(plant->GetComponent<engine::WidgetSprite>()->color().a, 0.5f);
    }
    // Turned plants of map 47 stand at +90 degrees; the sewer outflow of map 122 is mirrored.
    map().LoadPresetGFX(47);
    int turned = 0;
    for (engine::GameObject* plant : GfxUnder(map().mapBotSprite.get(), "JUNGLE_EFFECT_1")) {
        turned += plant->transform().localRotationZ() == 90 ? 1 : 0;
    }
    EXPECT_EQ(turned, 2);
    map().LoadPresetGFX(122);
    const auto outflow = GfxUnder(map().mapBotSprite.get(), "SEWERS_EFFECT_2");
    ASSERT_EQ(outflow.size(), 1u);
    EXPECT_TRUE(outflow.front()->GetComponent<engine::WidgetSprite>()->flipX());

    // Map 162 places its last group at 1.5 s, not 1.3 s: 15 flames in all.
    map().LoadPresetGFX(162);
    RunSeconds(1.45f);
    EXPECT_EQ(AllFlames(), 10);
    RunSeconds(0.1f);
    EXPECT_EQ(AllFlames(), 15);
}

TEST_F(ScenerySetDressingTest, ALiquidRunsOnAcrossMapsThatShareItAndANewOneStartsAfresh) {
    StartOn(3, 10, 5);
    ASSERT_EQ(liquid().liquidName, "Water01");
    ASSERT_EQ(liquid().objects.size(), 28u);
    EXPECT_EQ(liquid().objects[8]->transform().localPosition(), (engine::Vector3{-384, 98, 0}));
    RunFrames(30);
    const auto tiles = liquid().objects;
    const int index = liquid().index;
    const float timer = liquid().timer;
    ASSERT_GT(index, 0);

    map().TransferToMap(5, 17, 8, "DOWN");
    ASSERT_EQ(liquid().objects.size(), 28u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(liquid().objects[i].get(), tiles[i].get());
    }
    EXPECT_EQ(liquid().index, index);
    EXPECT_FLOAT_EQ(liquid().timer, timer);

    map().TransferToMap(30, 7, 3, "DOWN");
    RunFrames(1);
    EXPECT_FALSE(tiles.front());
    ASSERT_EQ(liquid().objects.size(), 28u);
    EXPECT_EQ(liquid().liquidName, "Lava01");
    EXPECT_FLOAT_EQ(liquid().speed, 0.22f);
    EXPECT_EQ(liquid().index, 0);
    RunFrames(11); // 0.2 s since the load
    EXPECT_EQ(liquid().index, 0);
    RunFrames(2); // past 0.22 s
    EXPECT_EQ(liquid().index, 1);
    const auto* tile = liquid().objects.back()->GetComponent<engine::WidgetSprite>();
    EXPECT_EQ(tile->sprite(), (*liquid().sprites)[1]);

    map().TransferToMap(4, 10, 1, "UP");
    EXPECT_TRUE(liquid().objects.empty());
    EXPECT_FALSE(liquid().loaded);
    EXPECT_TRUE(liquid().liquidName.empty());
}

TEST_F(ScenerySetDressingTest, PingPongLiquidTurnsAtItsEndsAndANewLiquidStartsForwards) {
    StartOn(4, 10, 1);
    liquid().Load("Water04");
    ASSERT_TRUE(liquid().reversible);
    const int frames = static_cast<int>(liquid().sprites->size());
    ASSERT_GE(frames, 3);
    std::vector<int> shown;
    float timer = liquid().timer;
    while (shown.size() < static_cast<std::size_t>(2 * frames + 1)) {
        RunFrames(1);
        if (liquid().timer < timer) {
            shown.push_back(liquid().index);
        }
        timer = liquid().timer;
    }
    // 1, 2, ..., n-1, n-1, n-2, ..., 0, 1, 2
    std::vector<int> expected;
    for (int i = 1; i < frames; ++i) {
        expected.push_back(i);
    }
    for (int i = frames - 1; i >= 0; --i) {
        expected.push_back(i);
    }
    expected.push_back(1);
    expected.push_back(2);
    EXPECT_EQ(shown, expected);

    // Step backwards a little, then switch liquids: the new one starts at its first frame, forwards.
    while (!liquid().reverse) {
        RunFrames(1);
    }
    RunFrames(13);
    ASSERT_TRUE(liquid().reverse);
    liquid().Load("Water01");
    EXPECT_EQ(liquid().index, 0);
    EXPECT_FALSE(liquid().reverse);
    EXPECT_FLOAT_EQ(liquid().timer, 0);
    RunFrames(13);
    EXPECT_EQ(liquid().index, 1);

    // A liquid without frames builds nothing and says so.
    liquid().Load("Quicksand");
    EXPECT_TRUE(liquid().objects.empty());
    EXPECT_TRUE(log_.Contains("liquid Quicksand has no frames"));
    RunFrames(20);
}

TEST_F(ScenerySetDressingTest, TheCruiseOceanBuildsItsBandsAndSwitchesFramesEveryStep) {
    StartOn(138, 10, 9);
    ASSERT_TRUE(map().cruiseshipOcean);
    auto* ocean = map().cruiseshipOcean->GetComponent<VelkOcean>();
    ASSERT_NE(ocean, nullptr);
    EXPECT_EQ(ocean->topSprites.size(), 22u);
    EXPECT_EQ(ocean->bottomSprites.size(), 132u);
    EXPECT_EQ(ocean->topFrames.size(), 11u);
    EXPECT_EQ(ocean->topSprites[21]->transform().localPosition(), (engine::Vector3{677, 64, 0}));
    EXPECT_EQ(ocean->bottomSprites.back()->transform().localPosition(), (engine::Vector3{677, -348, 0}));
    // 0.055 s per step, the rest dropped: at 60 frames a second every fourth frame steps.
    const int before = ocean->index;
    RunFrames(44);
    EXPECT_EQ(ocean->index, before);
    EXPECT_EQ(ocean->topSprites[3]->sprite(), ocean->topFrames[static_cast<std::size_t>(before)]);
    RunFrames(4);
    EXPECT_EQ(ocean->index, (before + 1) % 11);
    EXPECT_EQ(ocean->bottomSprites[7]->sprite(), ocean->bottomFrames[static_cast<std::size_t>(ocean->index)]);

    map().TransferToMap(3, 10, 5, "DOWN");
    EXPECT_FALSE(map().cruiseshipOcean);
}

TEST_F(ScenerySetDressingTest, CaveFogScrollsItsTwoCopiesEdgeToEdge) {
    StartOn(68, 4, 5);
    ASSERT_TRUE(map().darkFogLayer);
    const auto& copies = map().darkFogLayer->transform().children();
    ASSERT_EQ(copies.size(), 2u);
    engine::GameObject& first = copies[0]->gameObject();
    engine::GameObject& second = copies[1]->gameObject();
    const float width = static_cast<float>(first.GetComponent<engine::WidgetSprite>()->width());
    EXPECT_FALSE(first.GetComponent<engine::WidgetSprite>()->flipX());
    EXPECT_TRUE(second.GetComponent<engine::WidgetSprite>()->flipX());
    EXPECT_EQ(second.transform().localPosition().x, width);
    // Twenty times faster: a third of a second a frame.
    engine::Time::SetTimeScale(20);
    RunFrames(90); // 30 s
    EXPECT_NEAR(first.transform().localPosition().x, -width / 2, 2);
    EXPECT_NEAR(second.transform().localPosition().x, width / 2, 2);
    RunFrames(91); // just past 60 s: the first copy is back on the right, the second one width on
    EXPECT_NEAR(first.transform().localPosition().x, width, 8);
    EXPECT_NEAR(second.transform().localPosition().x, 0, 8);
    RunFrames(180); // past 120 s: the second copy has gone round once
    EXPECT_NEAR(second.transform().localPosition().x, width, 8);
    EXPECT_NEAR(first.transform().localPosition().x, 0, 8);
}

TEST_F(ScenerySetDressingTest, CloudsStartAtTheirPlacesDriftLeftAndComeBackFromTheRight) {
    StartOn(3, 10, 5);
    VelkClouds& clouds = *map().cloudManager;
    ASSERT_EQ(clouds.cloudObjects.size(), 9u);
    ASSERT_EQ(clouds.cloudSprites.size(), 4u);
    EXPECT_NEAR(clouds.cloudObjects[6]->transform().localPosition().x, 1350, 1);
    EXPECT_EQ(clouds.cloudObjects[6]->transform().localPosition().y, -280);
    const auto* widget = clouds.cloudObjects[0]->GetComponent<engine::WidgetSprite>();
    EXPECT_FLOAT_EQ(widget->color().a, 0.6f);
    EXPECT_EQ(widget->pivot().x, 1.0f);

    engine::Transform& cloud = clouds.cloudObjects[0]->transform();
    const float x = cloud.localPosition().x;
    RunFrames(1);
    const float step = x - cloud.localPosition().x;
    ASSERT_GT(step, 0);
    // A step that ends just below -680 wraps the cloud; one that ends just above does not.
    cloud.SetLocalPosition({-680 + step / 2, 280, 10});
    RunFrames(1);
    EXPECT_FLOAT_EQ(cloud.localPosition().x, static_cast<float>(widget->width()) + 1400);
    EXPECT_EQ(cloud.localPosition().y, 280);
    cloud.SetLocalPosition({-680 + step * 1.5f, 280, 10});
    RunFrames(1);
    EXPECT_NEAR(cloud.localPosition().x, -680 + step / 2, 0.01f);

    // Another cloud map starts nine new clouds at their places; a map without clouds has none.
    const auto old = clouds.cloudObjects.front();
    map().TransferToMap(5, 17, 8, "DOWN");
    ASSERT_EQ(clouds.cloudObjects.size(), 9u);
    EXPECT_EQ(clouds.cloudObjects[1]->transform().localPosition(), (engine::Vector3{0, 0, 10}));
    RunFrames(1);
    EXPECT_FALSE(old);
    map().TransferToMap(1, 15, 5, "DOWN");
    EXPECT_TRUE(clouds.cloudObjects.empty());
    clouds.Clear();
    EXPECT_TRUE(clouds.cloudObjects.empty());
}

} // namespace
