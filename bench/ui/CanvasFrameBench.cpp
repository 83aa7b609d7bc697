// One headless frame (loop step, pointer step, canvas layout and software drawing) of 2,000 sprite
// renderers under an overlay canvas of 300 elements: pictures, labels and buttons.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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

void BM_HeadlessFrameOf2000SpritesAnd300CanvasElements(benchmark::State& state) {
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
        object->transform().SetLocalPosition(
            {static_cast<float>((i * 97) % 1334 - 667), static_cast<float>((i * 53) % 750 - 375), 0.0f});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(pictures[i % 3], {0.5f, 0.5f}));
        sprite->SetSortingOrder(i % 16);
    }

    // 30 panels of 10 elements each: a backdrop, six pictures, two labels (one with markup) and a button.
    Canvas& canvas = Canvas::Create("Canvas");
    constexpr int kPanels = 30;
    int elements = 0;
    auto node = [&elements](const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        ++elements;
        return object;
    };
    for (int p = 0; p < kPanels; ++p) {
        const Vector2 at{static_cast<float>((p % 6) * 210 - 525), static_cast<float>((p / 6) * 140 - 280)};
        GameObject* panel = node("Panel", canvas.transform(), at, {200, 130});
        panel->AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.3f, 0.8f});
        for (int i = 0; i < 6; ++i) {
            GameObject* icon = node("Icon", panel->transform(), {static_cast<float>(i * 30 - 75), 30}, {28, 28});
            icon->AddComponent<Image>()->SetSprite(Sprite::Create(pictures[i % 3], {0.5f, 0.5f}));
        }
        auto* name = node("Name", panel->transform(), {0, -5}, {190, 30})->AddComponent<Text>();
        name->SetFontSize(18);
        name->SetText("Slot " + std::to_string(p));
        auto* level = node("Level", panel->transform(), {0, -30}, {190, 24})->AddComponent<Text>();
        level->SetFontSize(16);
        level->SetText("<color=#ffc000>Lv</color> " + std::to_string(p + 1));
        GameObject* button = node("Button", panel->transform(), {60, -50}, {60, 24});
        button->AddComponent<Image>();
        button->AddComponent<Button>();
    }

    for (auto _ : state) {
        Application::Step();
        Graphics::RenderFrame();
        benchmark::DoNotOptimize(Graphics::LastFrame().Records().size());
    }
    state.counters["sprites"] = kSprites;
    state.counters["canvas_elements"] = elements;
    state.counters["draws"] = static_cast<double>(Graphics::LastFrame().Records().size());
    Application::Shutdown();
    Graphics::SetRenderer(nullptr);
}
BENCHMARK(BM_HeadlessFrameOf2000SpritesAnd300CanvasElements)->Unit(benchmark::kMillisecond);

} // namespace
