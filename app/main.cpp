// The game executable: parses the command line, prepares storage and resources, runs the frame loop.
#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "app/startup/GameStartup.h"
#include "core/save/VelkSaveData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "engine/services/ServiceSettings.h"
#include "engine/storage/BackgroundWrites.h"
#include "engine/storage/DataFolder.h"
#include "frontend/startup/VelkSplashScreen.h"
#include "legacy/state/Core.h"
#include "overworld/map/VelkMapScene.h"
#include "platform/Edition.h"

#include <csignal>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) {
    stopSignal = 1;
}

// The headless backend draws off-screen at the window size, so screenshots look like the window would.
std::unique_ptr<engine::Backend> MakeBackend(const AppOptions& options) {
    if (options.headless) {
        auto backend = std::make_unique<engine::HeadlessBackend>(
            engine::HeadlessBackend::Options{options.width, options.height, true});
        if (!backend->IsReady()) {
            engine::Log::Error("Cannot make the off-screen target of " + std::to_string(options.width) + "x" +
                               std::to_string(options.height));
            return nullptr;
        }
        // Stepped frames take no time of their own: each waits for the saves under way, so a run gives the
        // same frames however slow the disk.
        engine::BackgroundWrites::SetWaitEveryFrame(true);
        return backend;
    }
    auto backend = std::make_unique<engine::SdlBackend>(options.width, options.height, "Velk");
    if (!backend->IsReady()) {
        engine::Log::Error("Cannot open the game window; without a display, run with --headless");
        return nullptr;
    }
    return backend;
}

// The start-up scene, or in developer builds with --map a new game straight on that map, or with --scene
// one of the older screens' scenes on the stored legacy game (after the settings the start-up scene would
// have made).
void LoadFirstScene(const AppOptions& options) {
#ifdef VELK_DEVELOPER_BUILD
    // The desktop edition is chosen before the first scene, as its start-up reads the switch.
    Edition::Select(options.desktop);
    if (options.map) {
        VelkSplashScreen::ApplySettings();
        VelkMapScene::StartNewGameOn(*options.map);
        return;
    }
    if (options.scene) {
        VelkSplashScreen::ApplySettings();
        VelkSaveData::current = VelkSaveData::RetrieveSavedData();
        if (!VelkSaveData::current) {
            VelkSaveData::current = std::make_shared<VelkSaveData>();
        }
        if (!Core::loadGame()) {
            Core::newGame();
        }
        engine::SceneManager::LoadScene(*options.scene);
        return;
    }
#endif
    engine::SceneManager::LoadScene(VelkSplashScreen::kScene);
}
} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are decoded on the worker threads and kept long after. glibc would give each worker an
    // arena of its own, whose freed pages stay with it; one arena for the whole process gives them back.
    mallopt(M_ARENA_MAX, 1);
    // A picture of a megabyte or more is mapped on its own, so that its pages go back to the system as soon
    // as it is let go; left to itself, glibc raises this threshold to the size of the first such block freed
    // and serves the later ones from the heap, whose freed pages it keeps.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // The scenes are registered first, so that the command line can name them.
    GameStartup::Run();
    AppOptions options;
    if (const std::optional<int> exitCode =
            AppOptions::Parse(argc, argv, options, engine::SceneManager::SceneNames())) {
        return *exitCode;
    }
    if (options.server) {
        engine::ServiceSettings::Current().serverAddress = *options.server;
    }
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }
    if (options.dataDir) {
        engine::DataFolder::Set(*options.dataDir);
    }
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    engine::RegisterFrameSystem(engine::FramePhase::Early, 0, [] {
        if (stopSignal) {
            engine::Application::Quit();
        }
    });
    if (options.input) {
        if (const std::optional<std::string> problem = InputScript::Install(*options.input)) {
            engine::Log::Error(*problem);
            return 2;
        }
    }

    std::unique_ptr<engine::Backend> backend = MakeBackend(options);
    if (!backend) {
        return 1;
    }
    engine::Application::Start(*backend);
    LoadFirstScene(options);
    engine::Application::Run(options.frames);
    const bool captured = !options.screenshot || engine::Graphics::CaptureScreenshot(*options.screenshot);
    engine::Application::Shutdown();
    return captured ? 0 : 1;
}
