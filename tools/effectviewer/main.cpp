// effect-viewer --id N --side ally|enemy, or --named NAME: plays one effect script or one named effect on a
// placeholder battle stage, in a window (replayed every 6 s until closed) or headless, writing a screenshot
// `--at` seconds after it starts.
#include "effects/EffectTemplates.h"
#include "effects/named/NamedEffectCatalogue.h"
#include "effects/scripts/EffectScripts.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "tools/effectviewer/EffectViewerStage.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <memory>

namespace {

constexpr double kReplaySeconds = 6.0;

// The initial values here are the defaults: an option absent from the command line leaves its
// field untouched.
struct Options {
    int id = 0;
    std::string named;
    std::string side = "ally";
    bool headless = false;
    double at = 1.0;
    std::string screenshot;
    int width = 1334;
    int height = 750;
    int seed = 1;
};

// Returns null when the chosen backend does not come up, which main turns into exit code 1.
std::unique_ptr<engine::Backend> MakeBackend(const Options& options) {
    if (options.headless) {
        auto backend = std::make_unique<engine::HeadlessBackend>(
            engine::HeadlessBackend::Options{options.width, options.height, true});
        // The move has to be written out, since a unique_ptr named inside a conditional expression
        // is not moved implicitly on return.
        return backend->IsReady() ? std::move(backend) : nullptr;
    }
    auto backend = std::make_unique<engine::SdlBackend>(options.width, options.height, "Velk effect viewer");
    return backend->IsReady() ? std::move(backend) : nullptr;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"Plays one effect script on a placeholder battle stage"};
    auto* idOption = cli.add_option("--id", options.id, "Animation id of the effect");
    auto* namedOption = cli.add_option("--named", options.named, "Name of a named effect (EXPLOSION, BATTLEROAR)");
    // The exclusion works both ways, so giving both options is a parse error whatever their order.
    idOption->excludes(namedOption);
    cli.add_option("--side", options.side, "Whose effect: ally (lands on the enemy) or enemy")
        ->check(CLI::IsMember({"ally", "enemy"}));
    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_option("--at", options.at, "Seconds after the start of the effect for the screenshot")
        ->check(CLI::Range(0.0, 10.0));
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the frame at --at seconds");
    cli.add_option("--width", options.width, "Screen width")->check(CLI::Range(64, 8192));
    cli.add_option("--height", options.height, "Screen height")->check(CLI::Range(64, 8192));
    cli.add_option("--seed", options.seed, "Seed of the random draws");
    // Asking for help also arrives here as a ParseError; cli.exit prints the fitting text and
    // gives the exit code, 0 for help.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    // The counts are tested and not the values, because the default id 0 cannot show whether --id
    // was given.
    if (idOption->count() == 0 && namedOption->count() == 0) {
        std::cerr << "effect-viewer: give --id or --named\n";
        return 2;
    }
    if (!options.named.empty() &&
        !NamedEffectCatalogue::Find(engine::Utf8::Trim(engine::Utf8::ToUpper(options.named)))) {
        std::cerr << "effect-viewer: no named effect is called " << options.named << "\n";
        return 2;
    }
    if (options.named.empty() && !EffectScripts::Find(options.id)) {
        std::cerr << "effect-viewer: no effect script has id " << options.id << "\n";
        return 2;
    }
    // A headless run ends by breaking out of the loop after its capture. Without a screenshot path
    // `captured` would start true and that break would never be reached.
    if (options.headless && options.screenshot.empty()) {
        std::cerr << "effect-viewer: --headless needs --screenshot\n";
        return 2;
    }

    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    EffectTemplates::Register();
    MusicPlayerTemplate::Register();
    // LoadScene below asks for these scenes by name, so they are registered first.
    EffectViewerStage::Register();
    std::unique_ptr<engine::Backend> backend = MakeBackend(options);
    if (!backend) {
        engine::Log::Error("Cannot open a window or an off-screen target; without a display, use --headless");
        return 1;
    }
    // The application gets a reference while main keeps ownership, so `backend` must outlive the
    // Shutdown call at the end.
    engine::Application::Start(*backend);
    MusicPlayer::Generate();
    engine::SceneManager::LoadScene(options.named.empty() ? EffectViewerStage::kScene : EffectViewerStage::kNamedScene);
    engine::Application::Step();

    const bool ally = options.side == "ally";
    // Seeding comes after the loading step and right before the first play, so draws made while
    // loading do not shift those of the effect. Replays go on with the sequence and are not seeded
    // again.
    engine::Random::InitState(options.seed);
    const auto play = [&] {
        if (options.named.empty()) {
            EffectViewerStage::Play(options.id, ally);
        } else {
            EffectViewerStage::PlayNamed(options.named);
        }
    };
    play();
    const double start = engine::Time::timeExact();
    // Without a screenshot path the capture counts as done, which switches off the capture branch
    // in the loop.
    bool captured = options.screenshot.empty();
    bool ok = true;
    double nextReplay = start + kReplaySeconds;
    // The frame whose clock first reaches the screenshot time is the one written.
    while (!engine::Application::QuitRequested() && !backend->QuitRequested()) {
        engine::Application::Step();
        const double now = engine::Time::timeExact();
        // The small tolerance absorbs rounding in the summed frame times: with --at 1.0, a clock
        // at 0.9999995 already counts as having arrived, and the capture does not slip to the next
        // frame.
        if (!captured && now - start >= options.at - 1e-6) {
            ok = engine::Graphics::CaptureScreenshot(options.screenshot);
            captured = true;
            if (options.headless) {
                break;
            }
        }
        // The next replay is timed from the frame that played this one, so lateness adds up: a
        // replay at 6.02 s puts the next at 12.02 s.
        if (!options.headless && now >= nextReplay) {
            play();
            nextReplay = now + kReplaySeconds;
        }
    }
    engine::Application::Shutdown();
    // `ok` turns false only when the capture fails; closing the window before the screenshot time
    // still exits with 0.
    return ok ? 0 : 1;
}
