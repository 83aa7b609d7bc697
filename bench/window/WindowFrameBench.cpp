// Frames drawn through the SDL renderer of a real window (run under a display, e.g. Xvfb), without
// pacing or vsync: the field and battle scenes and the older sprite and canvas loads. The renderer SDL
// picked is printed in each benchmark's label. Without a display every benchmark is skipped.
#include "bench/support/CanvasPanels.h"
#include "bench/support/HeadlessDrawing.h"
#include "bench/support/SceneCounters.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/render/Graphics.h"
#include "tests/support/RenderScenes.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace engine;

std::string RendererName() {
    // The backend's window is the only one: find it by id.
    SDL_Renderer* renderer = nullptr;
    for (Uint32 id = 1; id < 16 && !renderer; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            renderer = SDL_GetRenderer(window);
        }
    }
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "unknown";
}

void WindowFrames(benchmark::State& state, const std::function<void()>& build) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // A real window on the X display: left to itself SDL may settle on its offscreen driver, whose
    // frames measure nothing a player sees. The environment's own choice still wins.
    if (std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    SdlBackend backend(1334, 750, "bench");
    if (!backend.IsReady()) {
        state.SkipWithError("no display for a window");
        return;
    }
    Application::Start(backend);
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>()->SetOrthographicSize(375.0f);
    build();
    Application::Step();
    for (auto _ : state) {
        Graphics::RenderFrame();
    }
    bench::CountDraws(state, *Graphics::renderer());
    state.SetLabel(RendererName());
    Application::Shutdown();
}

void BM_WindowFieldScene(benchmark::State& state) {
    WindowFrames(state, [] { test::BuildFieldScene(); });
}
BENCHMARK(BM_WindowFieldScene)->Unit(benchmark::kMillisecond);

void BM_WindowBattleScene(benchmark::State& state) {
    WindowFrames(state, [] { test::BuildBattleScene(); });
}
BENCHMARK(BM_WindowBattleScene)->Unit(benchmark::kMillisecond);

void BM_Window2000SpritesAnd300CanvasElements(benchmark::State& state) {
    const bench::Pictures pictures = bench::TestPictures();
    WindowFrames(state, [&] {
        bench::SpreadSprites(2000, pictures);
        bench::BuildCanvasPanels(pictures);
    });
}
BENCHMARK(BM_Window2000SpritesAnd300CanvasElements)->Unit(benchmark::kMillisecond);

void BM_Window2000TurnedSprites(benchmark::State& state) {
    const bench::Pictures pictures = bench::TestPictures();
    WindowFrames(state, [&] { bench::TurnSome(bench::SpreadSprites(2000, pictures)); });
}
BENCHMARK(BM_Window2000TurnedSprites)->Unit(benchmark::kMillisecond);

} // namespace
