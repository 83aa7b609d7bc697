// Ten minutes of the first region played headless at the phone's full size by the real executable from an
// empty data folder (walk.txt beside this file), and the child's peak resident memory. The figure is the
// kernel's high-water mark of the whole process, code and libraries included, as a device would count it.
#include "tests/support/ChildProcess.h"
#include "tests/app/TempFolder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kFrames = 60 * 600;
constexpr auto kRunLimit = std::chrono::minutes(30);

// Runs the walk with the game's log sent to /dev/null; its exit code, none when it did not end by itself.
std::optional<int> Walk(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    // The child takes this process's standard output and error.
    const int quiet = open("/dev/null", O_WRONLY);
    const int out = dup(STDOUT_FILENO);
    const int err = dup(STDERR_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    ChildProcess velk({VELK_APP_BINARY, "--headless", "--seed", "7", "--data-dir", data.string(), "--frames",
                       std::to_string(kFrames), "--input", VELK_WALK_SCRIPT});
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    for (const int descriptor : {quiet, out, err}) {
        close(descriptor);
    }
    return velk.Started() ? velk.Wait(kRunLimit) : std::nullopt;
}

void BM_HeadlessWalkPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        const TempFolder folder;
        if (const std::optional<int> exit = Walk(folder.path() / "data"); exit != 0) {
            state.SkipWithError("the walk did not end by itself with exit code 0");
            return;
        }
    }
    // The largest high-water mark among the children waited for: the walk's, the only child.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const double bytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    state.counters["peak_rss_MB"] = bytes / 1e6;
    state.counters["peak_rss_MiB"] = bytes / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_HeadlessWalkPeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
