// One headless frame (loop step and software drawing) of 2,000 sprite renderers at 1334 x 750.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::shared_ptr<engine::Texture> Picture(const std::string& name) {
    std::ifstream in(std::string(VELK_GENERATED_ASSETS_DIR) + "/Velk/PROJECT/resources/test/" + name + ".png",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return engine::Texture::FromPng(bytes, engine::FilterMode::Point, name);
}

void BM_HeadlessFrameOf2000Sprites(benchmark::State& state) {
    using namespace engine;
    HeadlessBackend backend;
    SoftwareRenderer renderer(1334, 750);
    Application::Start(backend);
    Graphics::SetRenderer(&renderer);
    GameObject::Create("Main Camera")->AddComponent<Camera>()->SetOrthographicSize(375.0f);
    const std::shared_ptr<Texture> pictures[] = {Picture("block-red"), Picture("disc-green"), Picture("peak-blue")};
    constexpr int kSprites = 2000;
    for (int i = 0; i < kSprites; ++i) {
        GameObject* object = GameObject::Create("Sprite");
        // Spread over the screen in a fixed pattern, some turned, some mirrored, across 16 sorting orders.
        object->transform().SetLocalPosition(
            {static_cast<float>((i * 97) % 1334 - 667), static_cast<float>((i * 53) % 750 - 375), 0.0f});
        object->transform().SetLocalRotationZ(static_cast<float>((i % 8) * 15));
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(pictures[i % 3], {0.5f, 0.5f}));
        sprite->SetSortingOrder(i % 16);
        sprite->SetFlipX(i % 5 == 0);
    }
    for (auto _ : state) {
        Application::Step();
        Graphics::RenderFrame();
        benchmark::DoNotOptimize(Graphics::LastFrame().Records().size());
    }
    state.counters["sprites"] = static_cast<double>(Graphics::LastFrame().Records().size());
    Application::Shutdown();
    Graphics::SetRenderer(nullptr);
}
BENCHMARK(BM_HeadlessFrameOf2000Sprites)->Unit(benchmark::kMillisecond);

} // namespace
