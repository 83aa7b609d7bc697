// The game executable: parses the command line, prepares storage and resources, runs the frame loop.
#include "app/AppOptions.h"
#include "app/PacedBackend.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"

#include <csignal>
#include <memory>

namespace {
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int) {
    stopSignal = 1;
}
} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    if (const std::optional<int> exitCode = AppOptions::Parse(argc, argv, options)) {
        return *exitCode;
    }
    if (options.dataDir) {
        engine::DataFolder::Set(*options.dataDir);
    }
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    if (options.screenshot) {
        engine::Log::Warning("Screenshots need the renderer, which this build does not have yet; --screenshot ignored");
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    engine::RegisterFrameSystem(engine::FramePhase::Early, 0, [] {
        if (stopSignal) {
            engine::Application::Quit();
        }
    });

    // The front-end replaces this empty scene with its own start-up scene.
    engine::SceneManager::RegisterScene("Start", [] {});

    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        backend = std::make_unique<engine::HeadlessBackend>();
    } else {
        backend = std::make_unique<PacedBackend>();
    }
    engine::Application::Start(*backend);
    engine::SceneManager::LoadScene("Start");
    engine::Application::Run(options.frames);
    engine::Application::Shutdown();
    return 0;
}
