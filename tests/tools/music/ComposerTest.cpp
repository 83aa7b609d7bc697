// The composer: which family a name belongs to, that every family writes a loop the renderer can cut
// cleanly (length, ranges, scale, a quiet moment before the bar line), that a name always gives the same
// piece, and that its MIDI files read back in FluidSynth note for note.
#include "tools/music/Composer.h"

#include "tools/music/MidiFile.h"
#include "tools/music/Mood.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#if VELK_MUSIC_RENDERER
#include "tools/music/TrackRenderer.h"

#include <fluidsynth.h>
#endif

namespace {

using music::Composer;
using music::Score;

// Checks names, scores and MIDI bytes at three levels, mostly from one table. The rows of
// kFamilies drive both the name lookup test and the loop test, so a new row is composed and
// checked for range, length and scale as well. ExpectPlayable holds the note rules that loops and
// openings share. The later tests compare written MIDI files byte by byte and pin stated lengths;
// the last one, compiled only with the renderer, plays a file through FluidSynth and counts its
// notes in a callback.
struct FamilyCase {
    const char* track;
    const char* family;
};

// One track of every family, written out apart from the composer's rules.
const std::vector<FamilyCase> kFamilies = {
    {"X-CITY-1", "town"},
    {"X-ROUTE-1", "route"},
    {"X-ROUTE-6-OLD", "route"},
    {"E-ROUTE-NETHERWORLD", "netherworld"},
    {"X-ROUTE-2-STORM", "storm"},
    {"STORM", "storm"},
    {"E-THEME-CORRUPTION-STORM", "storm"},
    {"X-DUNGEON-CAVE", "cave"},
    {"X-DUNGEON-MAZE", "cave"},
    {"X-DUNGEON-TOWER", "tower"},
    {"X-DUNGEON-SEWERS", "sewers"},
    {"X-INTERIOR-HOUSE-1", "house"},
    {"X-INTERIOR-HEALING", "healing"},
    {"X-INTERIOR-SHOP", "shop"},
    {"X-INTERIOR-GYM", "gym"},
    {"X-BATTLE-WILD", "battle-wild"},
    {"BATTLE_WILD_1", "battle-wild"},
    {"X-BATTLE-TRAINER", "battle-trainer"},
    {"X-BATTLE-MULTIPLAYER", "battle-online"},
    {"M-CHAMPION", "warden"},
    {"X-THEME-CHAMPION", "warden"},
    {"X-THEME-VICTORY", "victory"},
    {"EVOLUTION-FANFARE", "fanfare"},
    {"EVOLUTION", "evolution"},
    {"X-THEME-TITLE", "title"},
    {"X-THEME-TITLE-CHASM", "title-dark"},
    {"X-SCENE-CREDITS", "credits"},
    {"X-SCENE-CREDITS-2", "finale"},
    {"X-SCENE-NARRATION", "narration"},
    {"X-SCENE-ZARNBOX", "prizes"},
    {"X-SCENE-VOLLEYBALL", "volleyball"},
    {"X-SCENE-SHIP", "ship"},
    {"X-SCENE-SUSPENSE", "suspense"},
    {"X-SCENE-EPILOGUE", "epilogue"},
    {"X-THEME-VEROV", "lobby"},
    {"X-THEME-ZARNLORD", "theme"},
    {"E-THEME-DENEVE-2", "theme"},
};

TEST(ComposerTest, EveryNameFindsItsFamilyAndEveryFamilyIsReached) {
    std::set<std::string> reached;
    for (const FamilyCase& entry : kFamilies) {
        EXPECT_EQ(music::Mood::ForTrack(entry.track).family, entry.family) << entry.track;
        reached.insert(entry.family);
    }
    // The reverse check: the loop above shows that each row finds its family, this one that no
    // mood lacks a row. Adding a mood therefore needs a row in kFamilies too.
    for (const music::Mood& mood : music::Mood::All()) {
        EXPECT_TRUE(reached.contains(mood.family)) << mood.family << " has no track in the table";
    }
    EXPECT_EQ(music::Mood::ForTrack("x-route-1").family, "route"); // names compare in upper case
}

// Every note inside its section and the General MIDI ranges, on a channel with an instrument; the last
// note starts an eighth or more before the section's end, so the loop can be cut in a quiet moment.
void ExpectPlayable(const Score& score, const std::vector<music::Note>& notes, int end, const std::string& what) {
    SCOPED_TRACE(score.name + " " + what);
    // An empty list would leave last at 0 and pass the gap check at the bottom without testing
    // anything. A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_FALSE(notes.empty());
    std::set<int> channels;
    for (const auto& instrument : score.instruments) {
        channels.insert(instrument.channel);
    }
    int last = 0;
    for (const music::Note& note : notes) {
        ASSERT_GE(note.tick, 0);
        // Only the start of a note is bounded: a note at tick end would already belong to the next
        // pass, while one that starts earlier may ring past it.
        ASSERT_LT(note.tick, end);
        ASSERT_GT(note.length, 0);
        ASSERT_GE(note.key, 0);
        ASSERT_LE(note.key, 127);
        // In MIDI a note-on with velocity 0 means note-off, so such a note would never sound.
        ASSERT_GE(note.velocity, 1);
        ASSERT_LE(note.velocity, 127);
        ASSERT_TRUE(channels.contains(note.channel)) << "channel " << note.channel;
        // Taking the maximum means the notes need not be sorted by tick.
        last = std::max(last, note.tick);
    }
    EXPECT_GE(end - last, Score::kTicksPerQuarter / 2);
}

TEST(ComposerTest, EveryFamilyWritesALoopOfThirtyToNinetySecondsAndAnOpeningIntoIt) {
    for (const FamilyCase& entry : kFamilies) {
        const Score score = Composer::Compose(entry.track, true);
        SCOPED_TRACE(entry.track);
        EXPECT_GE(score.Seconds(score.loopTicks), 30.0);
        EXPECT_LE(score.Seconds(score.loopTicks), 90.0);
        EXPECT_EQ(score.loopTicks % (4 * score.BarTicks()), 0) << "whole four-bar phrases";
        const int introBars = score.introTicks / score.BarTicks();
        EXPECT_TRUE(introBars == 2 || introBars == 4) << introBars;
        ExpectPlayable(score, score.loop, score.loopTicks, "loop");
        ExpectPlayable(score, score.intro, score.introTicks, "intro");
        // The melody keeps to one seven-tone scale.
        std::set<int> tones;
        // Channel 0 is taken as the melody. The remainder by 12 folds octaves together, so keys 60
        // and 72 both count as tone 0. At most seven tones fit one scale; at least four keep the
        // tune from circling on a few notes.
        for (const music::Note& note : score.loop) {
            if (note.channel == 0) {
                tones.insert(note.key % 12);
            }
        }
        EXPECT_LE(tones.size(), 7u);
        EXPECT_GE(tones.size(), 4u);
        EXPECT_TRUE(Composer::Compose(entry.track, false).intro.empty());
    }
}

TEST(ComposerTest, ANameAlwaysGivesTheSamePieceAndNamesDiffer) {
    for (const char* track : {"X-ROUTE-3", "X-THEME-ULZAR-STORM", "X-SCENE-SHIP"}) {
        const Score first = Composer::Compose(track, true);
        const Score again = Composer::Compose(track, true);
        // Comparing the written bytes covers everything that reaches the file, not just the notes.
        // Both values of the flag are compared, since each is a separate file.
        EXPECT_EQ(music::MidiFile::Write(first, false), music::MidiFile::Write(again, false)) << track;
        EXPECT_EQ(music::MidiFile::Write(first, true), music::MidiFile::Write(again, true)) << track;
    }
    // Two routes of one family still differ.
    EXPECT_NE(music::MidiFile::Write(Composer::Compose("X-ROUTE-3", false), false),
              music::MidiFile::Write(Composer::Compose("X-ROUTE-4", false), false));
}

TEST(ComposerTest, AStatedLengthIsMetExactly) {
    // 5 and 16 seconds lie below the 30 second minimum that pieces without a stated length must
    // meet, so a stated length has to override that range. The tolerance of a nanosecond leaves no
    // room for rounding to a whole beat or bar.
    for (double seconds : {16.0, 5.0, 45.5}) {
        const Score score = Composer::Compose("EVOLUTION-FANFARE", false, seconds);
        EXPECT_NEAR(score.Seconds(score.loopTicks), seconds, 1e-9) << seconds;
    }
}

#if VELK_MUSIC_RENDERER
// Reaches CountNote through the player's untyped data pointer. It only borrows the synth, which
// the test deletes itself.
struct Heard {
    fluid_synth_t* synth;
    int notes = 0;
};

// Takes the place of the player's own event handler, so it must pass each event on to the synth
// and return its result, or the synth would receive nothing.
int CountNote(void* data, fluid_midi_event_t* event) {
    auto* heard = static_cast<Heard*>(data);
    // 0x90 is note-on, with the channel already split off. Velocity 0 is skipped because it ends a
    // note, and counting it would count that note twice.
    if (fluid_midi_event_get_type(event) == 0x90 && fluid_midi_event_get_velocity(event) > 0) {
        ++heard->notes;
    }
    return fluid_synth_handle_midi_event(heard->synth, event);
}

TEST(ComposerTest, FluidSynthPlaysTheMidiFileNoteForNoteToItsEnd) {
    const Score score = Composer::Compose("EVOLUTION-FANFARE", false, 16.0);
    const std::string midi = music::MidiFile::Write(score, false);
    music::TrackRenderer::QuietLibraryLog(); // no sound font: the notes are counted, not heard
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setint(settings, "synth.polyphony", 16);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = new_fluid_player(synth);
    Heard heard{synth};
    // The player keeps the address of heard, so heard must outlive it, and the callback is set
    // before playback starts so that no note is missed.
    fluid_player_set_playback_callback(player, CountNote, &heard);
    ASSERT_EQ(fluid_player_add_mem(player, midi.data(), midi.size()), FLUID_OK);
    fluid_player_play(player);
    std::vector<float> left(4096);
    std::vector<float> right(4096);
    // The player's clock moves on as the synth renders, so without these writes it would stay at
    // the start. At FluidSynth's default 44100 Hz, 16 seconds take about 173 blocks of 4096
    // frames; the cap of 1000 blocks, about 93 seconds, ends the test if the player never
    // finishes.
    for (int block = 0; fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && block < 1000; ++block) {
        fluid_synth_write_float(synth, 4096, left.data(), 0, 1, right.data(), 0, 1);
    }
    // Tells a player that reached the end from a loop that stopped at its cap.
    EXPECT_EQ(fluid_player_get_status(player), FLUID_PLAYER_DONE);
    // The last note starts before the loop's end, so the file itself must carry the silence up to
    // the bar line for the ticks to match.
    EXPECT_EQ(fluid_player_get_total_ticks(player), score.loopTicks);
    EXPECT_EQ(heard.notes, static_cast<int>(score.loop.size()));
    // Deleted in reverse order of creation, since the player uses the synth and the synth uses the
    // settings.
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}
#endif

} // namespace
