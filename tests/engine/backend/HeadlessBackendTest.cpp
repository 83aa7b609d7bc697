/*
 * Runs the headless backend with and without drawing and checks what the engine's static Graphics
 * and Screen report. The drawing tests share a helper that starts the application with one camera
 * of a known background colour, so a captured frame can be checked by its pixels. The backend
 * publishes its renderer for as long as it lives, so the tests also look at Graphics after the
 * backend has gone.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/FileBytes.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<Texture> ReadPng(const std::filesystem::path& file) {
    return Texture::FromPng(test::ReadFileBytes(file.string()), FilterMode::Point, file.string());
}

// A drawing headless engine with one camera filling the screen in `background`.
class DrawingHeadless {
public:
    // Packed with red in the highest byte and full alpha in the lowest. It must match the camera
    // colour set in the constructor, since the screenshot's pixel is compared with it.
    static constexpr std::uint32_t kBackground = 0x204060FF;

    explicit DrawingHeadless(HeadlessBackend::Options options) : backend_(options) {
        Application::Start(backend_);
        GameObject* object = GameObject::Create("Main Camera");
        object->AddComponent<Camera>()->SetBackgroundColor(Color::FromBytes(0x20, 0x40, 0x60));
    }
    // The application has to stop before backend_, which it was started with, is destroyed.
    ~DrawingHeadless() { Application::Shutdown(); }
    HeadlessBackend& backend() { return backend_; }

private:
    HeadlessBackend backend_;
};

TEST(HeadlessBackendTest, DrawsEveryFrameOffScreenAtTheAskedSize) {
    DrawingHeadless engine({1024, 768, true});
    ASSERT_TRUE(engine.backend().IsReady());
    ASSERT_EQ(Graphics::renderer(), engine.backend().renderer());
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
    // 4:3, the tablet shape.
    EXPECT_GT(Screen::aspectRatio(), 1.3);
    EXPECT_LT(Screen::aspectRatio(), 1.4);

    // A frame has to be drawn before the capture, or the camera's background would not yet be in
    // the target.
    Application::Step();
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "headless-frame.png";
    ASSERT_TRUE(Graphics::CaptureScreenshot(file.string()));
    const std::shared_ptr<Texture> shot = ReadPng(file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 1024);
    EXPECT_EQ(shot->Height(), 768);
    EXPECT_EQ(shot->PixelAt(512, 384), DrawingHeadless::kBackground);
    std::filesystem::remove(file);
}

TEST(HeadlessBackendTest, ScreenResolutionRequestsResizeTheOffScreenTarget) {
    DrawingHeadless engine({1334, 750, true});
    Screen::SetResolution(800, 600, false);
    EXPECT_EQ(engine.backend().renderer()->Width(), 800);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    Application::Step();
    // Four bytes per pixel make 1,920,000 bytes, which shows that the pixel buffer was resized
    // along with the reported size.
    EXPECT_EQ(engine.backend().renderer()->ReadPixels().size(), 800u * 600u * 4u);
}

TEST(HeadlessBackendTest, WithoutDrawingThereIsNoRendererButTheScreenHasItsSize) {
    {
        HeadlessBackend backend({640, 480, false});
        Application::Start(backend);
        // A frame must also run through when there is no renderer.
        Application::Step();
        EXPECT_EQ(Graphics::renderer(), nullptr);
        EXPECT_EQ(Screen::width(), 640);
        EXPECT_EQ(Screen::height(), 480);
        Application::Shutdown();
    }
    {
        // A drawing backend that goes away detaches its renderer.
        HeadlessBackend backend({320, 200, true});
        // The application is not started in this block, so constructing the backend must be enough
        // to publish the renderer. The closing brace destroys the backend, and the check after it
        // expects null.
        EXPECT_NE(Graphics::renderer(), nullptr);
    }
    EXPECT_EQ(Graphics::renderer(), nullptr);
}

} // namespace
