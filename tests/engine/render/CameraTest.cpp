// Screen points (pixels, origin bottom-left) and world points through an orthographic camera.
#include "RenderFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Each table row pairs a world point with the screen point it should land on, and one loop checks
// the conversion both ways with a fresh fixture per row. The other tests send refused values to
// the camera and to Screen, and count the errors logged while the earlier state stays in force.
// Screen is used through static calls, so its test puts back the handler and the size before it
// ends.
struct CameraCase {
    int width;
    int height;
    float orthographicSize;
    Vector3 cameraPosition;
    Vector3 world;
    Vector3 screen;
};

TEST(CameraTest, WorldAndScreenPointsConvertBothWays) {
    const CameraCase cases[] = {
        // One unit per pixel, camera at the origin: the screen centre is the world origin.
        {1334, 750, 375, {0, 0, -10}, {0, 0, 0}, {667, 375, 10}},
        {1334, 750, 375, {0, 0, -10}, {-667, -375, 0}, {0, 0, 10}},
        {1024, 768, 384, {0, 0, -10}, {100, -50, 5}, {612, 334, 15}},
        // A moved camera and 5 units to the top edge: 75 pixels per unit at 750 rows.
        {1334, 750, 5, {3, 2, 0}, {4, 2, 0}, {742, 375, 0}},
        {1024, 768, 5, {3, 2, 0}, {3, 7, 0}, {512, 768, 0}},
    };
    for (const CameraCase& c : cases) {
        RenderFixture scene(c.width, c.height);
        Camera& camera = scene.AddPixelCamera();
        camera.SetOrthographicSize(c.orthographicSize);
        camera.transform().SetLocalPosition(c.cameraPosition);
        // Pixels per unit are rows / (2 * orthographic size), measured from the screen centre, and
        // z is the distance from the camera. Last row: 768 / 10 = 76.8, and (7 - 2) * 76.8 + 384 =
        // 768, the top edge.
        const Vector3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(screen.z, c.screen.z, 1e-3) << c.width << "x" << c.height;
        const Vector3 back = camera.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_NEAR(back.z, c.world.z, 1e-3);
    }
}

TEST(CameraTest, NonPositiveOrthographicSizeIsRefused) {
    RenderFixture scene(1334, 750);
    Camera& camera = scene.AddPixelCamera();
    LogCapture log;
    camera.SetOrthographicSize(0.0f);
    camera.SetOrthographicSize(-3.0f);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 375.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(ScreenTest, ResolutionRequestsGoToTheBackendAndBadSizesAreRefused) {
    int asked = 0;
    Screen::SetResolutionHandler([&asked](int w, int h, bool full) {
        ++asked;
        Screen::SetSize(w, h, full);
    });
    LogCapture log;
    Screen::SetResolution(1024, 768, true);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
    EXPECT_TRUE(Screen::fullScreen());
    Screen::SetResolution(0, 768, false);
    Screen::SetResolution(100000, 768, false);
    // Only the 1024 x 768 request reached the handler; the widths 0 and 100000 were each logged
    // instead.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The handler holds a reference to the local asked, so it must be gone before the test
    // returns.
    Screen::SetResolutionHandler({});
    Screen::SetSize(1334, 750, false);
}

} // namespace
} // namespace engine::test
