// Ten minutes of the first region played headless at the phone's full size by the real executable from an
// empty data folder (walk.txt beside this file), and the child's peak resident memory. The figure is the
// kernel's high-water mark of the whole process, code and libraries included, as a device would count it.
// Each run starts the game from a process of its own: the kernel keeps one high-water mark for all the
// children a process has waited for, so repetitions from one process would each report the largest so far.
#include "tests/app/TempFolder.h"
#include "tests/support/ChildProcess.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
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

// The walk's peak resident kilobytes, from a helper process whose only child is the game; none when the
// walk did not end by itself with exit code 0.
std::optional<long> WalkPeakKilobytes(const std::filesystem::path& data) {
    int channel[2];
    if (pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t helper = fork();
    if (helper == 0) {
        close(channel[0]);
        long peak = -1;
        if (Walk(data) == 0) {
            rusage usage{};
            getrusage(RUSAGE_CHILDREN, &usage);
            peak = usage.ru_maxrss;
        }
        const bool sent = write(channel[1], &peak, sizeof peak) == sizeof peak;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    long peak = -1;
    const bool received = helper > 0 && read(channel[0], &peak, sizeof peak) == sizeof peak;
    close(channel[0]);
    if (helper > 0) {
        waitpid(helper, nullptr, 0);
    }
    return received && peak >= 0 ? std::optional<long>(peak) : std::nullopt;
}

void BM_HeadlessWalkPeakMemory(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        const TempFolder folder;
        const std::optional<long> walked = WalkPeakKilobytes(folder.path() / "data");
        if (!walked) {
            state.SkipWithError("the walk did not end by itself with exit code 0");
            return;
        }
        peak = *walked;
    }
    const double bytes = static_cast<double>(peak) * 1024.0;
    state.counters["peak_rss_MB"] = bytes / 1e6;
    state.counters["peak_rss_MiB"] = bytes / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_HeadlessWalkPeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
