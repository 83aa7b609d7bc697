/*
 * Loads the map scene on a default save and checks that its controller exists and holds the
 * expected state after ten frames.
 */
#include "core/save/VelkSaveData.h"
#include "overworld/OverworldTemplates.h"
#include "overworld/VelkMap.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LightContentLoad.h"

#include <gtest/gtest.h>

namespace {

class MapSceneSeamTest : public HeadlessFixture {};

TEST_F(MapSceneSeamTest, SceneBuildsTheControllerAndRunsFrames) {
    UseLightContentLoad();
    VelkSaveData::current = std::make_shared<VelkSaveData>();
    OverworldTemplates::Register();
    LoadScene(VelkMap::kSceneName);
    // Fatal on null, because the checks below dereference the instance.
    ASSERT_TRUE(VelkMap::instance);
    RunFrames(10);
    EXPECT_TRUE(VelkMap::instance->incomingBattleAllowRun);
    EXPECT_FALSE(VelkMap::instance->incomingBattleAllowDefeat);
    EXPECT_TRUE(VelkMap::instance->zoomContainer);
    // The current save is static, so it would otherwise outlive this test.
    VelkSaveData::current.reset();
}

} // namespace
