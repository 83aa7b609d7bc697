// The map music table, its story-switch answers, the tracks it can answer and the tracks the screens start,
// held row by row against copies made by hand apart from the code (tests/data/transcriptions), so a failure
// shows the game's row next to the file's; every track listed must be a clip of the content pack.
#include "engine/resources/Resources.h"
#include "services/cache/VelkCache.h"
#include "services/music/AutoBGM.h"
#include "services/util/ServiceHooks.h"
#include "tests/support/MapMusicTracks.h"
#include "tests/support/TranscriptionFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "(none)" : text;
}

TEST(MusicTracksTranscriptionTest, TableMatchesTheTranscriptionRunByRun) {
    const std::vector<TranscriptionRow> rows = ReadTranscription("map-music.tsv");
    AutoBGM::Load();
    std::set<int> covered;
    for (const TranscriptionRow& row : rows) {
        ASSERT_EQ(row.cells.size(), 2u) << "line " << row.line;
        const std::string& ids = row.cells[0];
        // The game's tracks over the run: one name when they agree, else each id with its track.
        std::set<std::string> tracks;
        std::string each;
        for (const int id : TranscribedIds(ids)) {
            covered.insert(id);
            const auto found = AutoBGM::data.find(id);
            const std::string track = found == AutoBGM::data.end() ? "(no entry)"
                                      : found->second.empty()      ? "-"
                                                                   : found->second;
            tracks.insert(track);
            each += " " + std::to_string(id) + "=" + track;
        }
        const std::string code = ids + "\t" + (tracks.size() == 1 ? *tracks.begin() : "varies:" + each);
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    for (const auto& [id, track] : AutoBGM::data) {
        EXPECT_TRUE(covered.contains(id)) << "map " << id << " has the track \"" << track << "\", the file none";
    }
}

TEST(MusicTracksTranscriptionTest, TracksTheMapsAnswerMatchTheTranscription) {
    std::set<std::string> table, overrides, loops;
    for (const TranscriptionRow& row : ReadTranscription("music-tracks.tsv")) {
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        if (row.cells[1] == "map") {
            table.insert(row.cells[0]);
        } else if (row.cells[1] == "map override") {
            overrides.insert(row.cells[0]);
        } else if (row.cells[1] == "loop") {
            loops.insert(row.cells[0]);
        }
    }
    AutoBGM::Load();
    std::set<std::string> stored;
    for (const auto& [id, track] : AutoBGM::data) {
        // "NONE" is silence, not a track.
        if (!track.empty() && track != "NONE") {
            stored.insert(track);
        }
    }
    EXPECT_EQ(Joined(stored), Joined(table)) << "the distinct tracks of the table";
    // Every answer under any story switch, besides silence and the empty answer.
    std::set<std::string> answered = musictest::MapMusicTracks();
    std::set<std::string> onlyOverrides;
    for (const std::string& track : answered) {
        if (!stored.contains(track)) {
            onlyOverrides.insert(track);
        }
    }
    EXPECT_EQ(Joined(onlyOverrides), Joined(overrides)) << "tracks that only the story-switch overrides answer";
    // Every opening a map can answer continues as a loop of its own name.
    stored.insert(onlyOverrides.begin(), onlyOverrides.end());
    for (const std::string& track : stored) {
        if (track.ends_with("-INTRO")) {
            const std::string loop = track.substr(0, track.size() - 6);
            EXPECT_TRUE(table.contains(loop) || loops.contains(loop)) << track << " continues as " << loop;
        }
    }
}

TEST(MusicTracksTranscriptionTest, EveryTrackListedIsAClipOfTheContentPack) {
    engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
    for (const TranscriptionRow& row : ReadTranscription("music-tracks.tsv")) {
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        const std::string& track = row.cells[0];
        const bool clip =
            engine::Resources::Exists(std::string(VelkCache::kRoot) + "audio/bgm/" + track, {".wav", ".ogg"});
        EXPECT_TRUE(clip) << "line " << row.line << ": " << row.text();
    }
}

TEST(MusicTracksTranscriptionTest, StorySwitchAnswersMatchTheTranscription) {
    const auto saved = ServiceHooks::storySwitch;
    AutoBGM::Load();
    std::set<int> listed;
    std::set<int> switches;
    for (const TranscriptionRow& row : ReadTranscription("map-music-overrides.tsv")) {
        ASSERT_EQ(row.cells.size(), 3u) << "line " << row.line;
        std::set<int> on;
        if (row.cells[1] != "none") {
            for (const std::string& id : SplitCells(row.cells[1], ',')) {
                on.insert(std::stoi(id));
            }
        }
        switches.insert(on.begin(), on.end());
        ServiceHooks::storySwitch = [on](int id) { return on.contains(id); };
        // The row's answer when every id of it agrees, else each id with its answer.
        std::set<std::string> answers;
        std::string each;
        for (const int id : TranscribedIds(row.cells[0])) {
            listed.insert(id);
            const std::string track = AutoBGM::Get(id).empty() ? "-" : AutoBGM::Get(id);
            answers.insert(track);
            each += " " + std::to_string(id) + "=" + track;
        }
        const std::string code =
            row.cells[0] + "\t" + row.cells[1] + "\t" + (answers.size() == 1 ? *answers.begin() : "varies:" + each);
        EXPECT_EQ(code, row.text()) << "line " << row.line;
    }
    // Every other map answers its table entry, with each switch the file names on, and with all of them.
    std::vector<std::function<bool(int)>> states = {[](int) { return false; }, [](int) { return true; }};
    for (const int on : switches) {
        states.push_back([on](int id) { return id == on; });
    }
    for (const auto& state : states) {
        ServiceHooks::storySwitch = state;
        for (int id = -1; id <= 420; ++id) {
            if (listed.contains(id)) {
                continue;
            }
            const auto found = AutoBGM::data.find(id);
            EXPECT_EQ(AutoBGM::Get(id), found == AutoBGM::data.end() ? "" : found->second) << "map " << id;
        }
    }
    ServiceHooks::storySwitch = saved;
}

} // namespace
