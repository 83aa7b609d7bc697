/*
 * Measures rendered stereo audio, finds where to cut it, and smooths and scales the resulting
 * clips. SteadiestCut and Normalise both judge loudness through Level, while BlendInto and
 * Normalise change the samples in place. No state is kept between calls. Both channels are indexed
 * by the same frame count, so they must be equally long.
 */
#include "tools/music/LoopCutter.h"

#include <algorithm>
#include <cmath>

namespace music {

void LoopCutter::BlendInto(StereoAudio& clip, const StereoAudio& before) {
    const auto blend = std::min({static_cast<std::size_t>(kBlendSeconds * clip.rate), clip.Frames(), before.Frames()});
    const std::size_t clipStart = clip.Frames() - blend;
    const std::size_t beforeStart = before.Frames() - blend;
    for (std::size_t i = 0; i < blend; ++i) {
        // Runs from 1 / blend up to exactly 1, so the clip's last frame comes wholly from
        // `before`, whose natural continuation is the loop's first frame.
        const float weight = static_cast<float>(i + 1) / static_cast<float>(blend);
        for (auto [out, in] : {std::pair{&clip.left, &before.left}, std::pair{&clip.right, &before.right}}) {
            float& sample = (*out)[clipStart + i];
            sample = sample * (1.0f - weight) + (*in)[beforeStart + i] * weight;
        }
    }
}

double LoopCutter::Level(const StereoAudio& audio, std::size_t from, std::size_t count) {
    // `from` is limited first so that the unsigned subtraction in the next line cannot wrap
    // around.
    from = std::min(from, audio.Frames());
    count = std::min(count, audio.Frames() - from);
    if (count == 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i];
    }
    return std::sqrt(sum / (2.0 * static_cast<double>(count)));
}

void LoopCutter::Normalise(StereoAudio& loop, StereoAudio* intro, double loudness) {
    const double level = Level(loop, 0, loop.Frames());
    // A silent loop is left alone, opening included. Past this point the level and the peak are
    // both above 0, so the divisions below are defined.
    if (level <= 0.0) {
        return;
    }
    double peak = 0.0;
    for (const StereoAudio* audio : {static_cast<const StereoAudio*>(&loop), static_cast<const StereoAudio*>(intro)}) {
        if (audio) {
            for (const auto* channel : {&audio->left, &audio->right}) {
                for (float sample : *channel) {
                    peak = std::max(peak, static_cast<double>(std::abs(sample)));
                }
            }
        }
    }
    // For -20 dB the target level is 0.1, so a loop at 0.05 asks for a gain of 2; with a peak of
    // 0.6 the limit 0.89 / 0.6, about 1.48, applies instead.
    const double gain = std::min(std::pow(10.0, loudness / 20.0) / level, kPeak / peak);
    for (StereoAudio* audio : {&loop, intro}) {
        if (audio) {
            for (auto* channel : {&audio->left, &audio->right}) {
                for (float& sample : *channel) {
                    sample = static_cast<float>(sample * gain);
                }
            }
        }
    }
}

std::pair<double, double> LoopCutter::LeadRange(double quietSeconds) {
    const double earliest = kClearSeconds;
    // A quiet time of 0.05 s gives 0.012 to 0.038 s; 0.02 s leaves only 0.008, less than the
    // earliest, so both ends become 0.01.
    const double latest = std::min(kLongestLead, quietSeconds - kClearSeconds);
    if (latest < earliest) {
        return {quietSeconds / 2.0, quietSeconds / 2.0};
    }
    return {earliest, latest};
}

std::size_t LoopCutter::SteadiestCut(const StereoAudio& audio, std::size_t earliest, std::size_t latest) {
    const auto window = static_cast<std::size_t>(kWindowSeconds * audio.rate);
    const std::size_t step = std::max<std::size_t>(1, static_cast<std::size_t>(audio.rate / 1000));
    std::size_t best = latest;
    double bestDifference = 1e9;
    // Needs a full window before the frame, or `frame - window` would wrap. When `earliest` is
    // nearer the start than that, nothing is compared and `latest` is returned.
    for (std::size_t frame = earliest; frame <= latest && frame >= window; frame += step) {
        const double before = Level(audio, frame - window, window);
        const double after = Level(audio, frame, window);
        // The logarithm of the ratio rates a doubling and a halving alike, and the small offset
        // keeps silence from giving a zero divisor or log of 0.
        const double difference = std::abs(std::log((before + 1e-6) / (after + 1e-6)));
        if (difference < bestDifference) {
            bestDifference = difference;
            best = frame;
        }
    }
    return best;
}

} // namespace music
