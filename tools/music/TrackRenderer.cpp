#include "tools/music/TrackRenderer.h"

#include "tools/music/LoopCutter.h"
#include "tools/music/OggWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fluidsynth.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>

namespace music {

namespace {

// The steady state a loop is cut from needs this much rendered before it.
constexpr double kPrerollSeconds = 6.0;

struct Settings {
    const char* name;
    double number;
};
constexpr Settings kNumbers[] = {
    {"synth.sample-rate", TrackRenderer::kRate},
    {"synth.gain", 0.5},
    {"synth.reverb.room-size", 0.55},
    {"synth.reverb.damp", 0.35},
    {"synth.reverb.width", 0.8},
    {"synth.reverb.level", 0.6},
};
struct IntSettings {
    const char* name;
    int value;
};
constexpr IntSettings kInts[] = {
    {"synth.polyphony", 64}, {"synth.reverb.active", 1},          {"synth.chorus.active", 0},
    {"synth.cpu-cores", 1},  {"synth.dynamic-sample-loading", 1}, {"synth.lock-memory", 0},
    {"synth.verbose", 0},
};

// FluidSynth's synthesisers share more than is safe between threads: the first one made sets up the
// default modulators every synthesiser copies, and one made meanwhile on another thread does not wait for
// that (it then plays without velocity, volume, pan or reverb sends); loading the samples of a preset,
// and releasing them, now and then crashes beside the same on another thread. So synthesisers are made,
// given their font and instruments, and deleted one at a time; only the playing runs in parallel.
std::mutex& SynthSetupLock() {
    static std::mutex lock;
    return lock;
}

struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const {
        const std::lock_guard guard(SynthSetupLock());
        delete_fluid_synth(synth);
    }
};
using Synth = std::unique_ptr<fluid_synth_t, SynthDeleter>;

struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};

struct Event {
    std::size_t frame;
    int order; // note-offs before note-ons at one frame
    int channel;
    int key;
    int velocity;
    bool operator<(const Event& other) const {
        return std::tie(frame, order, channel, key) < std::tie(other.frame, other.order, other.channel, other.key);
    }
};

std::size_t FrameOf(const Score& score, double ticks) {
    return static_cast<std::size_t>(std::llround(score.Seconds(ticks) * TrackRenderer::kRate));
}

// Ticks between the last note start of `notes` and `end`.
int QuietBefore(const std::vector<Note>& notes, int end) {
    int last = 0;
    for (const Note& note : notes) {
        if (note.tick < end) {
            last = std::max(last, note.tick);
        }
    }
    return end - last;
}

// A synthesiser with the sound font loaded and the score's instruments on their channels. Throws
// std::runtime_error when either cannot be loaded.
Synth PreparedSynth(fluid_settings_t* settings, const std::string& soundFont,
                    const std::vector<Instrument>& instruments) {
    Synth synth; // declared before the lock: when loading fails, the lock is let go before it is deleted
    const std::lock_guard guard(SynthSetupLock());
    synth.reset(new_fluid_synth(settings));
    if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        throw std::runtime_error("cannot load the sound font " + soundFont);
    }
    for (const Instrument& instrument : instruments) {
        fluid_synth_program_change(synth.get(), instrument.channel, instrument.program);
        fluid_synth_cc(synth.get(), instrument.channel, 7, instrument.volume);
        fluid_synth_cc(synth.get(), instrument.channel, 10, instrument.pan);
        fluid_synth_cc(synth.get(), instrument.channel, 91, instrument.reverb);
        fluid_synth_cc(synth.get(), instrument.channel, 93, 0);
    }
    return synth;
}

void Ignore(int, const char*, void*) {}

} // namespace

void TrackRenderer::QuietLibraryLog() {
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
        fluid_set_log_function(level, Ignore, nullptr);
    }
}

std::string TrackRenderer::Identity() const {
    std::string out = "renderer " + std::to_string(kVersion) + " fluidsynth " + fluid_version_str();
    for (const auto& setting : kNumbers) {
        out += std::string(" ") + setting.name + "=" + std::to_string(setting.number);
    }
    for (const auto& setting : kInts) {
        out += std::string(" ") + setting.name + "=" + std::to_string(setting.value);
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(soundFont_, error);
    return out + " " + OggWriter::Identity() + " font " + soundFont_ + " " + std::to_string(error ? 0 : size);
}

StereoAudio TrackRenderer::Play(const Score& score, const std::vector<std::pair<const std::vector<Note>*, int>>& parts,
                                int fromTick, std::size_t frames) const {
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    for (const auto& setting : kNumbers) {
        fluid_settings_setnum(settings.get(), setting.name, setting.number);
    }
    for (const auto& setting : kInts) {
        fluid_settings_setint(settings.get(), setting.name, setting.value);
    }
    const Synth synth = PreparedSynth(settings.get(), soundFont_, score.instruments);
    std::vector<Event> events;
    for (const auto& [notes, offset] : parts) {
        for (const Note& note : *notes) {
            const int start = note.tick + offset;
            if (start < fromTick) {
                continue;
            }
            events.push_back({FrameOf(score, start - fromTick), 1, note.channel, note.key, note.velocity});
            events.push_back({FrameOf(score, start + note.length - fromTick), 0, note.channel, note.key, 0});
        }
    }
    std::sort(events.begin(), events.end());
    StereoAudio out;
    out.rate = kRate;
    out.Resize(frames);
    std::size_t at = 0;
    const auto renderTo = [&](std::size_t frame) {
        frame = std::min(frame, frames);
        if (frame > at) {
            fluid_synth_write_float(synth.get(), static_cast<int>(frame - at), out.left.data(), static_cast<int>(at), 1,
                                    out.right.data(), static_cast<int>(at), 1);
            at = frame;
        }
    };
    for (const Event& event : events) {
        renderTo(event.frame);
        if (event.order == 0) {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        } else {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        }
    }
    renderTo(frames);
    return out;
}

TrackClips TrackRenderer::Render(const Score& score) const {
    const int loopTicks = score.loopTicks;
    const bool hasIntro = !score.intro.empty();
    int quiet = QuietBefore(score.loop, loopTicks);
    if (hasIntro) {
        quiet = std::min(quiet, QuietBefore(score.intro, score.introTicks));
    }
    const auto [soonest, furthest] = LoopCutter::LeadRange(score.Seconds(quiet));
    const int bar = score.BarTicks();
    const int prerollBars = std::max(2, static_cast<int>(std::ceil(kPrerollSeconds / score.Seconds(bar))));
    const int from = loopTicks - std::min(loopTicks, prerollBars * bar);

    // Two passes of the loop from a few bars before the end of the first; the clip is the second pass,
    // begun a little before its bar line, where the sound is steadiest.
    const StereoAudio passes =
        Play(score, {{&score.loop, 0}, {&score.loop, loopTicks}}, from, FrameOf(score, 2.0 * loopTicks - from) + 2);
    const std::size_t barLine = FrameOf(score, loopTicks - from);
    const std::size_t start =
        LoopCutter::SteadiestCut(passes, barLine - static_cast<std::size_t>(std::lround(furthest * kRate)),
                                 barLine - static_cast<std::size_t>(std::lround(soonest * kRate)));
    const std::size_t lead = barLine - start;
    const auto blend = static_cast<std::size_t>(LoopCutter::kBlendSeconds * kRate);
    const StereoAudio before = passes.Slice(start - std::min(start, blend), std::min(start, blend));
    TrackClips clips;
    clips.loop = passes.Slice(start, FrameOf(score, loopTicks));
    LoopCutter::BlendInto(clips.loop, before);
    if (hasIntro) {
        const std::size_t frames = FrameOf(score, score.introTicks);
        clips.intro = Play(score, {{&score.intro, 0}}, 0, frames).Slice(0, frames - lead);
        LoopCutter::BlendInto(clips.intro, before);
    }
    LoopCutter::Normalise(clips.loop, hasIntro ? &clips.intro : nullptr, score.loudness);
    return clips;
}

} // namespace music
