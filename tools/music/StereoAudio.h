// Rendered sound: two channels of samples from -1 to 1 at one rate.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace music {

struct StereoAudio {
    int rate = 44100;
    std::vector<float> left;
    std::vector<float> right;

    std::size_t Frames() const { return left.size(); }
    void Resize(std::size_t frames) {
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
    }
    // Frames [from, from + count), cut to what exists.
    StereoAudio Slice(std::size_t from, std::size_t count) const {
        StereoAudio out;
        out.rate = rate;
        from = std::min(from, Frames());
        count = std::min(count, Frames() - from);
        const auto begin = static_cast<std::ptrdiff_t>(from);
        const auto end = static_cast<std::ptrdiff_t>(from + count);
        out.left.assign(left.begin() + begin, left.begin() + end);
        out.right.assign(right.begin() + begin, right.begin() + end);
        return out;
    }
};

} // namespace music
