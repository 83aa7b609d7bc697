/*
 * Produces the samples of a tone, by a simple oscillator or by EffectSynth when the tone has
 * layers, and stores them behind a hand-built 44-byte WAV header. The whole file is assembled in
 * memory and written in one go.
 */
#include "tools/artgen/ToneWriter.h"

#include "tools/artgen/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace artgen {

namespace {

// Appends the lowest `bytes` bytes, least significant first, as WAV requires on every machine: 300
// in two bytes becomes 2C 01.
void PutLe(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::vector<float> PlainTone(const ToneEntry& tone) {
    const auto samples = static_cast<std::uint32_t>(std::lround(tone.seconds * tone.sampleRate));
    std::vector<float> out(samples);
    const double fade = 0.005 * tone.sampleRate; // short ramps at both ends so loops do not click
    double phase = 0.0; // carried from note to note, so a change of pitch does not click either
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double frequency =
            tone.notes.empty() ? tone.frequency : tone.notes[static_cast<std::size_t>(i) * tone.notes.size() / samples];
        double value = tone.wave == "square" ? (phase < 0.5 ? 1.0 : -1.0) : std::sin(2.0 * std::numbers::pi * phase);
        // The smallest of the three factors wins, so the first and last samples are zero and short
        // tones never reach full level.
        value *= std::min({1.0, i / fade, (samples - 1 - i) / fade});
        out[i] = static_cast<float>(value * tone.volume);
        // Phase counts periods and stays below 1, which lets the square wave switch at 0.5.
        phase = std::fmod(phase + frequency / tone.sampleRate, 1.0);
    }
    return out;
}

} // namespace

std::vector<float> ToneWriter::Samples(const ToneEntry& tone) {
    return tone.layers.empty() ? PlainTone(tone) : EffectSynth::Render(tone);
}

void ToneWriter::Write(const ToneEntry& tone, const std::string& file) {
    const std::vector<float> samples = Samples(tone);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 leading bytes, hence 36 rather than 44.
    PutLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 1, 2); // mono
    PutLe(out, static_cast<std::uint32_t>(tone.sampleRate), 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must change
    // together if the format does.
    PutLe(out, static_cast<std::uint32_t>(tone.sampleRate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    for (float value : samples) {
        // Clamped before scaling, because a louder sum would not fit in 16 bits.
        const auto level = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        PutLe(out, static_cast<std::uint16_t>(level), 2);
    }
    std::ofstream stream(file, std::ios::binary);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!stream) {
        throw std::runtime_error("cannot write " + file);
    }
}

} // namespace artgen
