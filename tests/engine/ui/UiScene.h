// A headless engine drawing into the software renderer at a chosen screen size, with scripted pointer
// input and helpers that build canvas elements; the sprite-widget tests use it too.
#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// A picture the art generator made for tests: "block-red" (64 x 64, red with a 2-pixel black frame),
// "disc-green" (64 x 64), "peak-blue" (64 x 48), "sheet" (64 x 32, yellow left half, magenta right).
inline std::shared_ptr<Sprite> TestSprite(const std::string& name) {
    std::ifstream in(std::string(VELK_GENERATED_ASSETS_DIR) + "/Velk/PROJECT/resources/test/" + name + ".png",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Sprite::Create(Texture::FromPng(bytes, FilterMode::Point, name), {0.5f, 0.5f});
}

// Pixel colours as 0xRRGGBBAA.
constexpr std::uint32_t kRed = 0xD03030FF;
constexpr std::uint32_t kGreen = 0x30B040FF;
constexpr std::uint32_t kBlue = 0x3050E0FF;
constexpr std::uint32_t kYellow = 0xF0D020FF;
constexpr std::uint32_t kMagenta = 0xC020C0FF;
constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class UiScene {
public:
    UiScene(int width, int height) : renderer_(width, height) {
        Application::Start(backend_);
        Graphics::SetRenderer(&renderer_);
    }
    ~UiScene() {
        Application::Shutdown();
        Graphics::SetRenderer(nullptr);
    }
    UiScene(const UiScene&) = delete;
    UiScene& operator=(const UiScene&) = delete;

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

    // An element under `parent` with its pivot at `position` from the parent's centre.
    static RectTransform& Node(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return *rect;
    }
    static Image& AddImage(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                           std::shared_ptr<Sprite> sprite = nullptr) {
        Image* image = Node(name, parent, position, size).gameObject().AddComponent<Image>();
        image->SetSprite(std::move(sprite));
        return *image;
    }
    // A plain white button counting its clicks into `clicks`.
    static Button& AddButton(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int& clicks) {
        Image& face = AddImage(name, parent, position, size);
        Button* button = face.gameObject().AddComponent<Button>();
        button->onClick().AddListener([&clicks] { ++clicks; });
        return *button;
    }

private:
    HeadlessBackend backend_;
    SoftwareRenderer renderer_;
};

} // namespace engine::test
