// The music build step on a manifest of its own: it renders what is new, serves the rest from its
// cache, gives the same bytes however often and on however many threads it runs, keeps only what it
// used, falls back to plain tones without a sound font and refuses bad track lists.
#include "tools/music/MusicBuild.h"

#include "SoundChecks.h"
#include "tests/engine/storage/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace musictest {
namespace {

namespace fs = std::filesystem;
using music::MusicBuild;

constexpr const char* kFolder = "audio/bgm";

class MusicBuildTest : public ::testing::Test {
protected:
    // Short fanfares render in a moment: `fanfares` gives each stated length.
    fs::path WriteManifest(const std::vector<std::string>& tracks, const std::map<std::string, double>& fanfares) {
        const fs::path file = folder_.path() / "sounds.json";
        nlohmann::json doc;
        doc["music"] = {{"folder", kFolder}, {"tracks", tracks}, {"fanfares", fanfares}};
        std::ofstream(file) << doc.dump();
        return file;
    }

    music::MusicBuildResult Build(const fs::path& output, const std::vector<fs::path>& manifests, int jobs = 2,
                                  fs::path soundFont = VELK_GM_SOUNDFONT) {
        music::MusicBuildOptions options;
        options.output = output;
        options.work = output / "work";
        options.soundFont = std::move(soundFont);
        options.manifests = manifests;
        options.jobs = jobs;
        return MusicBuild::Run(options);
    }

    static std::string Bytes(const fs::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    TempFolder folder_;
};

TEST_F(MusicBuildTest, RendersWhatIsNewAndServesTheRestFromItsCache) {
    if (!MusicBuild::CanRender() || !fs::exists(VELK_GM_SOUNDFONT)) {
        GTEST_SKIP() << "built without the synthesiser or its sound font";
    }
    const std::vector<std::string> tracks = {"X-TEST-FANFARE", "X-TEST-FANFARE-INTRO", "X-OTHER-FANFARE"};
    const fs::path manifest = WriteManifest(tracks, {{"X-TEST-FANFARE", 4.0}, {"X-OTHER-FANFARE", 3.0}});
    const fs::path output = folder_.path() / "out";
    const fs::path clips = output / kFolder;

    const auto first = Build(output, {manifest});
    EXPECT_EQ(first.tracks, 2);
    EXPECT_EQ(first.rendered, 2);
    EXPECT_TRUE(first.rendering);
    std::map<std::string, std::string> bytes;
    std::map<std::string, fs::file_time_type> times;
    for (const std::string& track : tracks) {
        const fs::path clip = clips / (track + ".ogg");
        ASSERT_TRUE(fs::exists(clip)) << track;
        bytes[track] = Bytes(clip);
        times[track] = fs::last_write_time(clip);
    }
    EXPECT_TRUE(fs::exists(output / "work/midi/X-TEST-FANFARE.mid"));
    EXPECT_TRUE(fs::exists(output / "work/midi/X-TEST-FANFARE-INTRO.mid"));
    const auto intro = ReadOgg(clips / "X-TEST-FANFARE-INTRO.ogg");
    const auto loop = ReadOgg(clips / "X-TEST-FANFARE.ogg");
    ASSERT_TRUE(intro && loop);
    EXPECT_NEAR(loop->Seconds(), 4.0, 1e-3);
    EXPECT_GT(intro->Seconds(), 1.0);
    EXPECT_TRUE(Measure(loop->end, loop->start).Clean()) << Measure(loop->end, loop->start).Describe();
    EXPECT_TRUE(Measure(intro->end, loop->start).Clean()) << Measure(intro->end, loop->start).Describe();

    // Nothing changed: nothing is rendered and no clip is touched.
    const auto again = Build(output, {manifest});
    EXPECT_EQ(again.rendered, 0);
    EXPECT_EQ(again.cached, 2);
    for (const std::string& track : tracks) {
        EXPECT_EQ(fs::last_write_time(clips / (track + ".ogg")), times[track]) << track;
    }

    // One track changes: only it renders, and the cache keeps just what this run used.
    const auto changed = Build(output, {WriteManifest(tracks, {{"X-TEST-FANFARE", 4.0}, {"X-OTHER-FANFARE", 3.5}})});
    EXPECT_EQ(changed.rendered, 1);
    EXPECT_EQ(changed.cached, 1);
    EXPECT_EQ(Bytes(clips / "X-TEST-FANFARE.ogg"), bytes["X-TEST-FANFARE"]);
    EXPECT_NE(Bytes(clips / "X-OTHER-FANFARE.ogg"), bytes["X-OTHER-FANFARE"]);
    EXPECT_EQ(std::distance(fs::directory_iterator(output / "work/cache"), fs::directory_iterator()), 3);

    // A track the manifest drops leaves the content too.
    Build(output, {WriteManifest({"X-TEST-FANFARE", "X-TEST-FANFARE-INTRO"}, {{"X-TEST-FANFARE", 4.0}})});
    EXPECT_FALSE(fs::exists(clips / "X-OTHER-FANFARE.ogg"));
    EXPECT_TRUE(fs::exists(clips / "X-TEST-FANFARE-INTRO.ogg"));

    // A fresh build elsewhere, on one thread, gives the same bytes.
    const fs::path elsewhere = folder_.path() / "elsewhere";
    Build(elsewhere, {WriteManifest(tracks, {{"X-TEST-FANFARE", 4.0}, {"X-OTHER-FANFARE", 3.0}})}, 1);
    for (const std::string& track : tracks) {
        EXPECT_EQ(Bytes(elsewhere / kFolder / (track + ".ogg")), bytes[track]) << track;
    }
}

TEST_F(MusicBuildTest, WithoutASoundFontTheTracksArePlainTonesOfTheirLengths) {
    const fs::path manifest =
        WriteManifest({"X-TEST-FANFARE", "X-TEST-FANFARE-INTRO", "X-ROUTE-1"}, {{"X-TEST-FANFARE", 6.0}});
    const fs::path output = folder_.path() / "out";
    fs::create_directories(output / kFolder);
    std::ofstream(output / kFolder / "X-ROUTE-1.ogg") << "an earlier render";

    const auto result = Build(output, {manifest}, 2, folder_.path() / "missing.sf2");
    EXPECT_FALSE(result.rendering);
    EXPECT_EQ(result.rendered, 0);
    EXPECT_FALSE(fs::exists(output / kFolder / "X-ROUTE-1.ogg")); // one clip per name, never two
    for (const auto& [track, seconds] : std::vector<std::pair<std::string, double>>{
             {"X-ROUTE-1", 4.0}, {"X-TEST-FANFARE", 6.0}, {"X-TEST-FANFARE-INTRO", 2.0}}) {
        const auto tone = ReadWav(output / kFolder / (track + ".wav"));
        ASSERT_TRUE(tone) << track;
        EXPECT_NEAR(tone->Seconds(), seconds, 1e-3) << track;
    }
    EXPECT_TRUE(fs::exists(output / "work/midi/X-ROUTE-1.mid")); // the composer still writes its pieces
}

TEST_F(MusicBuildTest, RefusesAnOpeningWithoutItsLoopAndNamesOutsideTheFolder) {
    EXPECT_THROW(MusicBuild::Read({WriteManifest({"X-LONELY-INTRO"}, {})}), std::runtime_error);
    EXPECT_THROW(MusicBuild::Read({WriteManifest({"../X-ROUTE-1"}, {})}), std::runtime_error);
    EXPECT_THROW(MusicBuild::Read({WriteManifest({"/X-ROUTE-1"}, {})}), std::runtime_error);
    const auto tracks = MusicBuild::Read({WriteManifest({"X-A", "X-A-INTRO", "X-B", "X-A"}, {{"X-B", 8.0}})});
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_TRUE(tracks[0].intro);
    EXPECT_FALSE(tracks[1].intro);
    EXPECT_DOUBLE_EQ(tracks[1].seconds, 8.0);
}

} // namespace
} // namespace musictest
