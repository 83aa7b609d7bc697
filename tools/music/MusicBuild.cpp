/*
 * Builds the game's music clips from track lists in JSON manifests. Run reads the tracks, composes
 * a score for each, and lets a pool of threads pass them through one shared Worker, which writes
 * MIDI files and then either renders Ogg clips through a cache or writes plain WAV tones. The
 * threads share an index, a tally, the set of cache keys and the last failure. Clean-up follows
 * only after the threads have joined without a failure, because it deletes whatever the finished
 * run did not account for.
 */
#include "tools/music/MusicBuild.h"

#include "tools/artgen/ToneWriter.h"
#include "tools/music/Composer.h"
#include "tools/music/MidiFile.h"
#include "tools/music/SeededRandom.h"
#include "tools/music/ToneFallback.h"

#if VELK_MUSIC_RENDERER
#include "tools/music/OggWriter.h"
#include "tools/music/TrackRenderer.h"
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace music {

namespace fs = std::filesystem;

namespace {

// Six characters long; Read cuts that many off a name to find its loop.
constexpr const char* kIntro = "-INTRO";

// A file that cannot be opened reads as an empty string. RemoveDropped relies on this when there
// is no list yet.
std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream out;
    out << stream.rdbuf();
    return out.str();
}

// Writes through a temporary file, so a stopped build never leaves half a file; an unchanged file is
// left alone (its time too).
void Install(const fs::path& file, const std::string& bytes) {
    // The size test comes first, so a file of a different length is not read at all.
    if (fs::exists(file) && fs::file_size(file) == bytes.size() && ReadFile(file) == bytes) {
        return;
    }
    fs::create_directories(file.parent_path());
    const fs::path part = file.string() + ".part";
    {
        // Leaving this block closes the stream and flushes its buffer before the rename. Without
        // it the renamed file could still be short.
        std::ofstream stream(part, std::ios::binary);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!stream) {
            throw std::runtime_error("cannot write " + part.string());
        }
    }
    fs::rename(part, file);
}

// Names become paths below the output folder, and RemoveDropped deletes by them. Any double dot is
// refused, even inside a word such as a..b; a slash in the middle is allowed.
bool SafeName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos;
}

// What one run did, for its summary line.
struct Tally {
    // Atomic because the worker threads count into the same tally without a lock.
    std::atomic<int> rendered{0};
    std::atomic<int> cached{0};
};

// Keeps a reference to the options, so they must outlive it. Make is const and changes no member,
// which lets the threads in Run share one worker.
class Worker {
public:
    Worker(const MusicBuildOptions& options, bool render) : options_(options), render_(render) {}

    // Writes the MIDI files of one composed track and installs its clips; returns the cache key used.
    std::string Make(const MusicTrack& track, const Score& score, Tally& tally) const {
        // Made in both modes, since these bytes also feed the cache key further down.
        const std::string loopMidi = MidiFile::Write(score, false);
        const std::string introMidi = track.intro ? MidiFile::Write(score, true) : std::string();
        Install(options_.work / "midi" / (track.name + ".mid"), loopMidi);
        if (track.intro) {
            Install(options_.work / "midi" / (track.name + kIntro + ".mid"), introMidi);
        }
        const fs::path clips = options_.output / track.folder;
        if (!render_) {
            // A length above zero comes from the manifest's fanfares; other tracks use the general
            // tone length.
            WriteTone(track, track.name, track.seconds > 0 ? track.seconds : track.toneSeconds);
            if (track.intro) {
                WriteTone(track, track.name + kIntro, track.toneIntroSeconds);
            }
            return {};
        }
#if VELK_MUSIC_RENDERER
        // Sixteen hex digits and the closing zero; the padding keeps keys of one width.
        char key[17];
        // Local to the call, so no renderer is shared between threads.
        const TrackRenderer renderer(options_.soundFont.string());
        // A change to the renderer's identity or to a note, tempo or instrument setting in the
        // MIDI gives a new key, and so a new rendering.
        std::snprintf(key, sizeof key, "%016llx",
                      static_cast<unsigned long long>(
                          SeededRandom::Hash(renderer.Identity() + "\n" + loopMidi + "\n" + introMidi)));
        const fs::path loopCache = options_.work / "cache" / (std::string(key) + ".ogg");
        const fs::path introCache = options_.work / "cache" / (std::string(key) + ".intro.ogg");
        // A track with an opening counts as cached only when both clips are there; otherwise both
        // are rendered again.
        if (fs::exists(loopCache) && (!track.intro || fs::exists(introCache))) {
            ++tally.cached;
        } else {
            const TrackClips rendered = renderer.Render(score);
            // Taken from the name and not from a clock or counter, so it does not depend on which
            // thread runs first. The opening gets the next number, so the pair differ.
            const auto serial = static_cast<std::uint32_t>(SeededRandom::Hash(track.name));
            if (track.intro) {
                Install(introCache, OggWriter::Encode(rendered.intro, serial + 1, track.name + kIntro));
            }
            Install(loopCache, OggWriter::Encode(rendered.loop, serial, track.name));
            ++tally.rendered;
        }
        // Fresh and cached tracks both install from the cache, so the output has the same bytes
        // either way.
        InstallClip(clips / track.name, ReadFile(loopCache));
        if (track.intro) {
            InstallClip(clips / (track.name + kIntro), ReadFile(introCache));
        }
        return key;
#else
        (void)tally;
        return {};
#endif
    }

private:
    // `base` without extension; the other kind of clip of that name goes, so one format is found.
    static void InstallClip(const fs::path& base, const std::string& ogg) {
        Install(fs::path(base.string() + ".ogg"), ogg);
        // The old format goes after the new clip is in place, so a stop in between leaves two
        // clips and not none. Removing a file that does not exist is no error.
        fs::remove(fs::path(base.string() + ".wav"));
    }

    void WriteTone(const MusicTrack& track, const std::string& name, double seconds) const {
        const fs::path base = options_.output / track.folder / name;
        fs::create_directories(base.parent_path());
        artgen::ToneWriter::Write(ToneFallback::Tone(name, track.folder + "/" + name, seconds, track.toneRate),
                                  base.string() + ".wav");
        fs::remove(fs::path(base.string() + ".ogg"));
    }

    const MusicBuildOptions& options_;
    bool render_;
};

// The cache keeps what this run used and nothing else.
void Prune(const fs::path& cache, const std::set<std::string>& keys) {
    if (!fs::is_directory(cache)) {
        return;
    }
    for (const auto& entry : fs::directory_iterator(cache)) {
        const std::string file = entry.path().filename().string();
        // The part before the first dot is the key, so the loop's .ogg and the opening's
        // .intro.ogg are kept or removed together.
        if (!keys.contains(file.substr(0, file.find('.')))) {
            fs::remove(entry.path());
        }
    }
}

// Clips of tracks that an earlier run made and the manifests no longer list are removed, so a dropped
// name cannot linger in the content; the work folder keeps the list of what the last run made.
void RemoveDropped(const MusicBuildOptions& options, const std::vector<MusicTrack>& tracks) {
    std::set<std::string> made;
    for (const MusicTrack& track : tracks) {
        made.insert(track.folder + "/" + track.name);
        if (track.intro) {
            made.insert(track.folder + "/" + track.name + kIntro);
        }
    }
    const fs::path list = options.work / "clips.txt";
    std::istringstream before(ReadFile(list));
    for (std::string clip; std::getline(before, clip);) {
        // The list comes from disk, so its names are checked again before anything is deleted.
        if (SafeName(clip) && !made.contains(clip)) {
            for (const char* extension : {".ogg", ".wav"}) {
                // Both kinds are tried, because the earlier run may have rendered or fallen back
                // to tones.
                fs::remove(options.output / (clip + extension));
            }
        }
    }
    std::string now;
    for (const std::string& clip : made) {
        now += clip + "\n";
    }
    // Written after the removals, so a run stopped halfway keeps the old list and the next one
    // tries again. The set is sorted, so the same tracks give the same bytes.
    Install(list, now);
}

} // namespace

bool MusicBuild::CanRender() {
    // The macro must be defined as a number, 0 included, for this line to compile.
    return VELK_MUSIC_RENDERER != 0;
}

std::vector<MusicTrack> MusicBuild::Read(const std::vector<fs::path>& manifests) {
    std::vector<MusicTrack> out;
    std::set<std::string> seen;
    for (const fs::path& manifest : manifests) {
        // A missing manifest reads as empty text, which the parser rejects by throwing.
        const nlohmann::json doc = nlohmann::json::parse(ReadFile(manifest));
        if (!doc.contains("music")) {
            continue;
        }
        const nlohmann::json& section = doc.at("music");
        const std::string folder = section.at("folder").get<std::string>();
        const auto names = section.at("tracks").get<std::vector<std::string>>();
        const auto fanfares = section.value("fanfares", std::map<std::string, double>());
        // Holds all names before the loop starts, so an opening may be listed before or after its
        // loop.
        const std::set<std::string> listed(names.begin(), names.end());
        for (const std::string& name : names) {
            if (!SafeName(folder) || !SafeName(name)) {
                throw std::runtime_error(manifest.string() + ": bad track name '" + name + "'");
            }
            const bool intro = name.ends_with(kIntro);
            // TOWN-INTRO has ten characters and leaves TOWN, which must be listed in the same
            // manifest.
            const std::string loop = intro ? name.substr(0, name.size() - 6) : name;
            if (intro && !listed.contains(loop)) {
                throw std::runtime_error(manifest.string() + ": the opening " + name + " has no loop " + loop);
            }
            // An opening is not a track of its own; it only sets the intro flag of its loop. Of a
            // folder and name listed twice, the first entry wins, even across manifests.
            if (intro || !seen.insert(folder + "/" + name).second) {
                continue;
            }
            MusicTrack track;
            track.name = name;
            track.folder = folder;
            track.intro = listed.contains(name + kIntro);
            track.seconds = fanfares.contains(name) ? fanfares.at(name) : 0.0;
            // A value absent from the manifest keeps the default of MusicTrack.
            track.toneSeconds = section.value("seconds", track.toneSeconds);
            track.toneIntroSeconds = section.value("introSeconds", track.toneIntroSeconds);
            track.toneRate = section.value("rate", track.toneRate);
            out.push_back(track);
        }
    }
    return out;
}

MusicBuildResult MusicBuild::Run(const MusicBuildOptions& options) {
    const auto began = std::chrono::steady_clock::now();
    const std::vector<MusicTrack> tracks = Read(options.manifests);
    bool render = CanRender();
    if (!render) {
        std::cerr << "velkmusic: warning: built without FluidSynth or Vorbis; the music falls back to plain tones\n";
    } else if (!fs::exists(options.soundFont)) {
        std::cerr << "velkmusic: warning: no General MIDI sound font at " << options.soundFont.string()
                  << " (package fluid-soundfont-gm); the music falls back to plain tones\n";
        render = false;
    }
#if VELK_MUSIC_RENDERER
    // Done once, before any thread starts.
    if (render) {
        TrackRenderer::QuietLibraryLog();
    }
#endif
    // Composing takes moments; the longest pieces render first, so no thread is left with a long one at
    // the end.
    std::vector<Score> scores;
    // Indexes are sorted in place of the scores, so tracks[i] and scores[i] still belong together.
    // Lengths of 90, 30 and 60 seconds give the order 0, 2, 1.
    std::vector<std::size_t> order;
    for (const MusicTrack& track : tracks) {
        order.push_back(scores.size());
        scores.push_back(Composer::Compose(track.name, track.intro, track.seconds));
    }
    std::stable_sort(order.begin(), order.end(), [&scores](std::size_t a, std::size_t b) {
        const auto seconds = [](const Score& score) { return score.Seconds(score.loopTicks + score.introTicks); };
        return seconds(scores[a]) > seconds(scores[b]);
    });
    const Worker worker(options, render);
    Tally tally;
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::set<std::string> keys;
    std::string failure;
    const auto work = [&] {
        // The atomic increment gives each position to one thread; a thread stops when its number
        // is past the end.
        for (std::size_t at = next++; at < order.size(); at = next++) {
            const std::size_t i = order[at];
            try {
                // The long work runs outside the lock, which covers only the insert.
                const std::string key = worker.Make(tracks[i], scores[i], tally);
                const std::lock_guard guard(lock);
                keys.insert(key);
            } catch (const std::exception& error) {
                // An exception leaving a thread would end the program, so it is kept as text. The
                // other tracks still run, and the last failure recorded is the one reported.
                const std::lock_guard guard(lock);
                failure = tracks[i].name + ": " + error.what();
            }
        }
    };
    std::vector<std::thread> threads;
    // Zero or negative jobs still give one thread. The lambda captures Run's locals by reference,
    // so the joins below must come before they go out of scope.
    for (int i = 0; i < std::max(1, options.jobs); ++i) {
        threads.emplace_back(work);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Thrown before the clean-up, because the failed track's key is not in the set and its cached
    // clips would be pruned.
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
    // With plain tones the keys are empty strings, and pruning by them would clear the cache that
    // a later rendering run could use.
    if (render) {
        Prune(options.work / "cache", keys);
    }
    RemoveDropped(options, tracks);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("velkmusic: %zu tracks, %d rendered, %d from the cache, %.1f s\n", tracks.size(), tally.rendered.load(),
                tally.cached.load(), seconds);
    return {static_cast<int>(tracks.size()), tally.rendered.load(), tally.cached.load(), render};
}

} // namespace music
