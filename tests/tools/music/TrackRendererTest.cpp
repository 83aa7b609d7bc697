// The renderer gives the same samples for a score on whichever thread it runs, the very first renders of
// a process included.
#if VELK_MUSIC_RENDERER
#include "tools/music/TrackRenderer.h"

#include "tools/music/Composer.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> slowSetup{false};

} // namespace

// Stands in for the FluidSynth call its one-time setup makes while it builds the default modulators:
// once `slowSetup` is set, the next call waits a moment first, so a synthesiser made meanwhile on
// another thread shows whether it waited for the setup to finish.
extern "C" void fluid_mod_set_source1(fluid_mod_t* mod, int src, int flags) {
    using Real = void (*)(fluid_mod_t*, int, int);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fluid_mod_set_source1"));
    if (slowSetup.exchange(false)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    real(mod, src, flags);
}

namespace musictest {
namespace {

// Death tests re-run the test binary for this one test, so its renders are the first of the process.
TEST(TrackRendererTest, TheFirstRendersOnSeveralThreadsAtOnceSoundLikeOneAlone) {
    if (!std::filesystem::exists(VELK_GM_SOUNDFONT)) {
        GTEST_SKIP() << "no sound font";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const music::Score score = music::Composer::Compose("X-TEST-FANFARE", false, 1.0);
    const music::TrackRenderer renderer(VELK_GM_SOUNDFONT);
    EXPECT_EXIT(
        {
            slowSetup = true;
            std::vector<music::StereoAudio> together(2);
            std::vector<std::thread> threads;
            for (music::StereoAudio& loop : together) {
                threads.emplace_back([&] { loop = renderer.Render(score).loop; });
            }
            for (std::thread& thread : threads) {
                thread.join();
            }
            const music::StereoAudio alone = renderer.Render(score).loop;
            bool same = !alone.left.empty();
            for (const music::StereoAudio& loop : together) {
                same = same && loop.left == alone.left && loop.right == alone.right;
            }
            std::exit(same ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace musictest
#endif
