// A headless engine drawing into the software renderer at a chosen size, with the generated test pictures.
#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

inline std::vector<std::uint8_t> ReadFileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture the art generator made for tests ("block-red", "disc-green", "peak-blue", "sheet").
inline std::shared_ptr<Texture> TestPicture(const std::string& name, FilterMode filter = FilterMode::Point) {
    const std::string file = std::string(VELK_GENERATED_ASSETS_DIR) + "/Velk/PROJECT/resources/test/" + name + ".png";
    return Texture::FromPng(ReadFileBytes(file), filter, name);
}

// Pixel colours as 0xRRGGBBAA, the art generator's colours.
constexpr std::uint32_t kRed = 0xD03030FF;
constexpr std::uint32_t kGreen = 0x30B040FF;
constexpr std::uint32_t kBlue = 0x3050E0FF;
constexpr std::uint32_t kYellow = 0xF0D020FF;
constexpr std::uint32_t kMagenta = 0xC020C0FF;
constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class RenderFixture {
public:
    RenderFixture(int width, int height) : renderer_(width, height) {
        Application::Start(backend_);
        Graphics::SetRenderer(&renderer_);
    }
    ~RenderFixture() {
        Application::Shutdown();
        Graphics::SetRenderer(nullptr);
    }

    // A camera at the origin showing one world unit per pixel.
    Camera& AddPixelCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        Camera* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(renderer_.Height() / 2.0f);
        return *camera;
    }

    SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<Texture> texture, Vector3 position,
                              int sortingOrder, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetLocalPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(std::move(texture), pivot));
        sprite->SetSortingOrder(sortingOrder);
        return *sprite;
    }

    // Steps one frame of the loop and draws it.
    const DrawList& Frame() {
        Application::Step();
        Graphics::RenderFrame();
        return Graphics::LastFrame();
    }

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
