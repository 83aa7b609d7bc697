// Map events, headless: one frame of 200 animating events with their bubbles (the frame stepping, the
// bubble following and the frame pictures), and a 1,000-command script run to its end by its steps.
#include "core/save/VelkSaveData.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/codec/Json.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "events/EventTemplates.h"
#include "events/VelkEvent.h"
#include "tests/support/LightContentLoad.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Sets up what map events need to run headless and takes it down again. Each benchmark makes its
// own, so events and save data do not carry over from one to the next.
class EventWorld {
public:
    EventWorld() {
        engine::Log::SetEcho(false);
        // The process id keeps benchmark processes running at the same time out of each other's
        // folder, which the destructor deletes.
        folder_ = std::filesystem::temp_directory_path() / ("velk-bench-events-" + std::to_string(getpid()));
        engine::DataFolder::Set(folder_);
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        engine::Application::Start(backend_);
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        EventTemplates::Register();
        container_ = engine::GameObject::Create("Events");
    }
    // Shuts the application down while backend_ still exists, since members are destroyed only
    // after this body. The error code keeps a failed folder removal from throwing out of the
    // destructor.
    ~EventWorld() {
        VelkSaveData::current = nullptr;
        engine::Application::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // The definition must be valid JSON, because the parsed value is used without looking at the
    // parse result. A page is chosen only after Load has received the definition.
    VelkEvent& Make(int id, const std::string& definition) {
        const engine::Json data = engine::Json::Parse(definition).value;
        auto* ev = engine::Templates::Instantiate(VelkEvent::kTemplate)->GetComponent<VelkEvent>();
        ev->Load(id, &data, container_, nullptr);
        ev->LoadEventPage(ev->BestAvailableEventPage());
        return *ev;
    }

private:
    engine::HeadlessBackend backend_;
    std::filesystem::path folder_;
    engine::GameObject* container_ = nullptr;
};

void FrameWithTwoHundredAnimatingEvents(benchmark::State& state) {
    EventWorld world;
    const char* bodies[] = {"FILLERS/1/1", "FILLERS/1/2", "FILLERS/2/1", "TAMERS/1", "NURSE"};
    for (int i = 0; i < 200; ++i) {
        // Lays the events out in rows of 21: the last, i = 199, stands at X 10, Y 9.
        VelkEvent& ev = world.Make(i + 1, R"({"X": )" + std::to_string(i % 21) + R"(, "Y": )" + std::to_string(i / 21) +
                                              R"(, "NAME": "NPC", "PAGES": [{"BODY": ")" + bodies[i % 5] +
                                              R"(", "VISIBLE": true, "DEFAULT-DIRECTION": "DOWN"}]})");
        ev.ChangeAnimation(i % 2 ? "WALK" : "DANCE");
        // Gives 50 of the 200 events a bubble, all of them dancing ones, since multiples of four
        // are even.
        if (i % 4 == 0) {
            ev.DisplayBubble("QUESTION", 0, 0, 1e6f);
        }
    }
    engine::Application::Step();
    for (auto _ : state) {
        engine::Application::Step();
    }
}
BENCHMARK(FrameWithTwoHundredAnimatingEvents)->Unit(benchmark::kMicrosecond);

void ThousandCommandScriptToItsEnd(benchmark::State& state) {
    EventWorld world;
    std::string commands = "[";
    // Alternates 500 branches on switch 40 with 500 commands that set it, so every branch after
    // the first follows a command turning the switch on.
    for (int i = 0; i < 1000; ++i) {
        commands += i % 2
                        ? R"({"TYPE": "CONTROL-SWITCHES", "ID": 40, "VALUE": true},)"
                        : R"({"TYPE": "CONDITIONAL-BRANCH", "CONDITIONS": [{"TYPE": "SWITCH", "ID": 40, "VALUE": true}],
                                "TRUE-ACTIONS": [{"TYPE": "NATIVE-CALL", "TEXT": "GET_GOLD,1"}]},)";
    }
    // Each command ends in a comma, so the last comma becomes the closing bracket; this relies on
    // at least one command having been added.
    commands.back() = ']';
    VelkEvent& ev =
        world.Make(1, R"({"X": 1, "Y": 1, "NAME": "RUNNER", "PAGES": [{"BODY": "", "COMMANDS": )" + commands + "}]}");
    for (auto _ : state) {
        // Returns the script to its start; without this, later iterations would not run it afresh.
        ev.ResetEventExecution();
        int steps = 0;
        while (ev.ExecuteCommands()) {
            ++steps;
        }
        benchmark::DoNotOptimize(steps);
    }
    // Counts top-level commands only; the native calls nested in the branches are not included.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ThousandCommandScriptToItsEnd)->Unit(benchmark::kMicrosecond);

} // namespace
