/*
 * Turns a tone's list of layers into one clip of float samples. Each layer is rendered alone as an
 * oscillator or filtered noise, shaped by its envelope and scaled to its own volume, then added
 * into the mix at its start time. The finished mix is scaled again to the tone's volume, so layer
 * volumes matter only relative to one another. Noise comes only from the tone's seed, so equal
 * input gives equal sound.
 */
#include "tools/artgen/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace artgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// xorshift32: the effect's noise is a fixed function of its seed.
class Noise {
public:
    // A zero state would stay zero through every shift and xor, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    // Uniform in -1 to 1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// A state-variable filter; its band output for the noise kinds, its low output for "rumble".
class Filter {
public:
    double Step(double in, double cutoff, double resonance, int rate, bool lowPass) {
        const double f = 2.0 * std::sin(std::numbers::pi * std::clamp(cutoff, 20.0, rate * 0.2) / rate);
        // The floor of 0.5 avoids a division by zero and limits the damping factor to 2.
        const double high = in - low_ - band_ / std::max(0.5, resonance);
        band_ += f * high;
        low_ += f * band_;
        return lowPass ? low_ : band_;
    }

private:
    double low_ = 0.0;
    double band_ = 0.0;
};

// Decay is a time constant, not a duration: with attack 0.01 and decay 0.1, the level at 0.11 s is
// 1/e, about 0.37. Release counts back from the layer's end and multiplies whatever level is left.
double Envelope(const SynthLayer& layer, double t) {
    double level = layer.attack > 0 ? std::min(1.0, t / layer.attack) : 1.0;
    if (layer.decay > 0 && t > layer.attack) {
        level *= std::exp(-(t - layer.attack) / layer.decay);
    }
    if (layer.release > 0) {
        level *= std::clamp((layer.length - t) / layer.release, 0.0, 1.0);
    }
    return level;
}

// The correction that rounds off a jump of a square or saw wave within one sample of `phase` (0 to 1),
// so their overtones do not fold back below the sample rate as harsh noise. `step` is the phase a
// sample advances.
double SmoothedJump(double phase, double step) {
    // At phase 0 this gives -1, which cancels a jump up to +1 and leaves the midpoint 0. A zero
    // step enters neither branch, so nothing divides by it.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(const std::string& wave, double phase, double step, double duty) {
    if (wave == "square") {
        // The wave rises at phase 0 and falls at `duty`; the shifted phase puts the fall at 0 for
        // the second correction.
        return (phase < duty ? 1.0 : -1.0) + SmoothedJump(phase, step) -
               SmoothedJump(std::fmod(phase + 1.0 - duty, 1.0), step);
    }
    if (wave == "triangle") {
        return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    }
    if (wave == "saw") {
        return 2.0 * phase - 1.0 - SmoothedJump(phase, step);
    }
    return std::sin(kTwoPi * phase);
}

// One layer alone, scaled to peak at its volume.
std::vector<double> RenderLayer(const SynthLayer& layer, int rate, std::uint32_t seed) {
    const auto count = static_cast<std::size_t>(std::max(0.0, layer.length) * rate);
    std::vector<double> out(count, 0.0);
    Noise noise(seed);
    Filter filter;
    const bool noisy = layer.wave == "noise" || layer.wave == "rumble" || layer.wave == "crackle";
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A zero length gives no samples, so this division is never reached with it.
        const double u = t / layer.length;
        double frequency = layer.frequency;
        if (layer.frequencyEnd > 0 && layer.frequency > 0) {
            // The glide covers equal musical intervals in equal times: 200 to 800 passes 400
            // halfway.
            frequency *= std::pow(layer.frequencyEnd / layer.frequency, u);
        }
        if (!layer.steps.empty()) {
            // Steps are semitone offsets sharing the length equally: with four, u = 0.6 picks
            // index 2.
            const auto step = std::min(layer.steps.size() - 1, static_cast<std::size_t>(u * layer.steps.size()));
            frequency *= std::pow(2.0, layer.steps[step] / 12.0);
        }
        if (layer.vibratoDepth > 0) {
            frequency *= std::pow(2.0, layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12.0);
        }
        double value = 0.0;
        if (noisy) {
            double source = noise.Next();
            if (layer.wave == "crackle") {
                const double chance = (source + 1.0) * 0.5;
                // About `density` clicks fall in each second. The height needs a second draw,
                // because a `source` that passes this test is usually close to -1.
                source = chance < layer.density / rate ? noise.Next() : 0.0;
            }
            value = filter.Step(source, frequency, layer.resonance, rate, layer.wave == "rumble");
        } else {
            value = Oscillator(layer.wave, phase, std::min(0.5, frequency / rate), layer.duty);
            // Phase is accumulated rather than computed from t, so a changing frequency bends the
            // wave without jumps.
            phase = std::fmod(phase + frequency / rate, 1.0);
        }
        const double tremolo = 1.0 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * layer.tremoloRate * t));
        out[i] = value * tremolo * Envelope(layer, t);
    }
    double peak = 0.0;
    for (double value : out) {
        peak = std::max(peak, std::abs(value));
    }
    if (peak > 0) {
        for (double& value : out) {
            value *= layer.volume / peak;
        }
    }
    return out;
}

} // namespace

std::vector<float> EffectSynth::Render(const ToneEntry& tone) {
    const auto count = static_cast<std::size_t>(std::lround(tone.seconds * tone.sampleRate));
    std::vector<double> mix(count, 0.0);
    std::uint32_t seed = tone.seed;
    for (const SynthLayer& layer : tone.layers) {
        // The seed chain follows layer order, so inserting or moving a layer changes the noise of
        // those after it.
        seed = seed * 1664525u + 1013904223u; // each layer its own noise
        const std::vector<double> samples = RenderLayer(layer, tone.sampleRate, seed);
        const auto offset = static_cast<std::size_t>(std::max(0.0, layer.start) * tone.sampleRate);
        for (std::size_t i = 0; i < samples.size() && offset + i < count; ++i) {
            mix[offset + i] += samples[i];
        }
    }
    double peak = 0.0;
    for (double value : mix) {
        peak = std::max(peak, std::abs(value));
    }
    // Both ends ramp over 2 ms so the clip starts and stops without a click.
    const double ramp = 0.002 * tone.sampleRate;
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        // At 44100 Hz the ramp is 88.2 samples. In clips too short for both ramps, the lower one
        // wins.
        const double edge = std::min({1.0, i / ramp, (count - 1 - i) / ramp});
        out[i] = peak > 0 ? static_cast<float>(mix[i] * tone.volume / peak * edge) : 0.0f;
    }
    return out;
}

} // namespace artgen
