// The older menu device opened over the live map as its game menu, without an opener of its own: its cancel
// closes the map's menu.
#include "engine/core/Templates.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/screens/PLinkerController.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>

namespace {

class LegacyMenuDeviceLiveTest : public MapWorld {};

TEST_F(LegacyMenuDeviceLiveTest, CancelWithoutAnOpenerClosesTheLiveMapsMenu) {
    LegacyTemplates::Register();
    StartOn(3, 17, 7);
    RunFrames(2);
    engine::GameObject* device = engine::Templates::Instantiate(PLinkerController::kWorldTemplate);
    ASSERT_NE(device, nullptr);
    map().gameMenu = engine::Ref<engine::GameObject>(device);
    RunFrames(1);
    const engine::Ref<engine::GameObject> held(device);
    device->GetComponent<PLinkerController>()->cancelButton->onClick().Invoke();
    RunFrames(1);
    EXPECT_FALSE(held);
    EXPECT_FALSE(map().gameMenu);
}

} // namespace
