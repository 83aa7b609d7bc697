// A headless engine drawing into the software renderer at a chosen screen size, with scripted input:
// the base of the render, canvas and widget test scenes and of the frame benchmarks.
#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::test {

class SoftwareScreen {
public:
    SoftwareScreen(int width, int height) : renderer_(width, height) {
        Application::Start(backend_);
        Graphics::SetRenderer(&renderer_);
    }
    ~SoftwareScreen() {
        Application::Shutdown();
        Graphics::SetRenderer(nullptr);
    }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    // A camera at the origin showing one world unit per pixel.
    Camera& AddPixelCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(renderer_.Height() / 2.0f);
        return *camera;
    }

    // Steps one frame of the loop and draws it.
    const DrawList& Frame() {
        Application::Step();
        Graphics::RenderFrame();
        return Graphics::LastFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // The number the next frame will have, for scripting input.
    int NextFrame() const { return Time::frameCount() + 1; }
    ScriptedInput& script() { return backend_.script(); }

    // Pixel (x, y) of the last frame, rows from the top, as 0xRRGGBBAA.
    std::uint32_t Pixel(int x, int y) {
        const std::vector<std::uint8_t> pixels = renderer_.ReadPixels();
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * renderer_.Width() + x) * 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }

    SoftwareRenderer& renderer() { return renderer_; }

private:
    HeadlessBackend backend_;
    SoftwareRenderer renderer_;
};

} // namespace engine::test
