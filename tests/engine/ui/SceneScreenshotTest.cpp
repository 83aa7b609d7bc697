// The field and battle scenes drawn headless at 1334 x 750 must match, pixel for pixel, the pictures they
// made before draws were packed, culled and batched: none of that may move, bleed or drop a pixel.
#include "tests/support/FileBytes.h"
#include "tests/support/RenderScenes.h"
#include "tests/support/SoftwareScreen.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test {
namespace {

struct SceneCase {
    const char* name;
    std::function<SceneCounts()> build;
};

class SceneScreenshotTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneScreenshotTest, DrawsTheSamePixelsAsTheReferencePicture) {
    const SceneCase& scene = GetParam();
    SoftwareScreen screen(1334, 750);
    screen.AddPixelCamera();
    scene.build();
    screen.Frames(2);
    const std::vector<std::uint8_t> pixels = screen.renderer().ReadPixels();

    // On a difference the frame is kept beside the build for a look.
    const std::string actual = std::string(VELK_BINARY_DIR) + "/" + scene.name + "-actual.png";
    const std::string reference = std::string(VELK_TEST_DATA_DIR) + "/render/" + scene.name + ".png";
    const auto expected = Texture::FromPng(ReadFileBytes(reference), FilterMode::Point, reference);
    if (!expected) {
        screen.renderer().SaveScreenshot(actual);
    }
    ASSERT_TRUE(expected) << reference << " does not read; frame saved as " << actual;
    ASSERT_EQ(pixels.size(), expected->Pixels().size());
    std::size_t differing = 0;
    std::size_t first = pixels.size();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != expected->Pixels()[i]) {
            ++differing;
            first = std::min(first, i);
        }
    }
    if (differing > 0) {
        screen.renderer().SaveScreenshot(actual);
    }
    EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 % 1334 << "," << first / 4 / 1334 << "; frame saved as "
                             << actual;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneScreenshotTest,
                         ::testing::Values(SceneCase{"field-scene", BuildFieldScene},
                                           SceneCase{"battle-scene", BuildBattleScene}),
                         [](const auto& info) {
                             return std::string(info.param.name).substr(0, info.param.name[0] == 'f' ? 5 : 6);
                         });

} // namespace
} // namespace engine::test
