// Reading generated clips back for the music tests: Ogg Vorbis decoded with libvorbisfile (its length
// and both ends), 16-bit WAV read directly, and the check that a loop's end runs on into its start.
#pragma once

#include "tools/music/StereoAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#if VELK_MUSIC_RENDERER
#include <vorbis/vorbisfile.h>
#endif

namespace musictest {

using music::StereoAudio;

// A decoded Ogg Vorbis clip's length and its first and last `edge` frames (all when it is shorter).
struct OggClip {
    long long frames = 0;
    int rate = 0;
    StereoAudio start;
    StereoAudio end;
    double Seconds() const { return rate ? static_cast<double>(frames) / rate : 0.0; }
};

#if VELK_MUSIC_RENDERER
// None when the file is not a readable Ogg Vorbis stream of one or two channels.
inline std::optional<OggClip> ReadOgg(const std::filesystem::path& file, long long edge = 4410) {
    OggVorbis_File stream;
    if (ov_fopen(file.c_str(), &stream) != 0) {
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&stream, -1);
    OggClip clip;
    clip.rate = static_cast<int>(info->rate);
    clip.frames = ov_pcm_total(&stream, -1);
    const int channels = info->channels;
    const auto read = [&](long long from, StereoAudio& out) {
        out.rate = clip.rate;
        if (ov_pcm_seek(&stream, from) != 0) {
            return false;
        }
        float** pcm = nullptr;
        int section = 0;
        const auto count = static_cast<std::size_t>(std::min(edge, clip.frames - from));
        while (out.Frames() < count) {
            const long frames = ov_read_float(&stream, &pcm, static_cast<int>(count - out.Frames()), &section);
            if (frames <= 0) {
                return false;
            }
            for (long i = 0; i < frames; ++i) {
                out.left.push_back(pcm[0][i]);
                out.right.push_back(pcm[channels > 1 ? 1 : 0][i]);
            }
        }
        return true;
    };
    const bool ok = channels >= 1 && channels <= 2 && clip.frames > 0 && read(0, clip.start) &&
                    read(std::max(0LL, clip.frames - edge), clip.end);
    ov_clear(&stream);
    return ok ? std::optional<OggClip>(clip) : std::nullopt;
}
#else
// Built without Vorbis the music is plain tones, and the tests that read Ogg clips skip.
inline std::optional<OggClip> ReadOgg(const std::filesystem::path&, long long = 4410) {
    return std::nullopt;
}
#endif

// Mono 16-bit PCM samples and the rate of a WAV file written by the art generator.
struct MonoClip {
    int rate = 0;
    std::vector<float> samples;
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

inline std::optional<MonoClip> ReadWav(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    const std::string data = bytes.str();
    const auto word = [&data](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]);
        }
        return value;
    };
    if (data.size() < 44 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0 || word(22, 2) != 1 ||
        word(34, 2) != 16) {
        return std::nullopt;
    }
    MonoClip clip;
    clip.rate = static_cast<int>(word(24, 4));
    const std::size_t count = std::min<std::size_t>(word(40, 4), data.size() - 44) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        clip.samples.push_back(static_cast<std::int16_t>(word(44 + 2 * i, 2)) / 32768.0f);
    }
    return clip;
}

// How `end`'s last frames meet `start`'s first: the level over the 10 ms either side, and the jump at
// the join against the largest step between neighbouring frames within those 20 ms.
struct Join {
    double endLevel = 0;
    double startLevel = 0;
    double jump = 0;
    double largestStep = 0;

    // Neither side more than twice as loud as the other (quiet sides aside), and no jump at the join
    // beyond twice what the music itself does there (with room for the encoder's error).
    bool Clean() const {
        const double louder = std::max(endLevel, startLevel);
        const double softer = std::min(endLevel, startLevel);
        return louder <= 2.0 * softer + 0.005 && jump <= 2.0 * largestStep + 0.02;
    }
    std::string Describe() const {
        std::ostringstream out;
        out << "end level " << endLevel << ", start level " << startLevel << ", jump " << jump
            << ", largest step nearby " << largestStep;
        return out.str();
    }
};

inline double Rms(const std::vector<float>& left, const std::vector<float>& right, std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        sum += left[i] * left[i] + right[i] * right[i];
    }
    return std::sqrt(sum / (2.0 * static_cast<double>(n)));
}

inline Join Measure(const StereoAudio& end, const StereoAudio& start) {
    const auto n = static_cast<std::size_t>(end.rate / 100);
    Join join;
    if (end.Frames() < n + 1 || start.Frames() < n + 1) {
        return join;
    }
    join.endLevel = Rms(end.left, end.right, end.Frames() - n, n);
    join.startLevel = Rms(start.left, start.right, 0, n);
    const std::size_t last = end.Frames() - 1;
    join.jump = std::max(std::abs(end.left[last] - start.left[0]), std::abs(end.right[last] - start.right[0]));
    for (std::size_t i = 1; i < n; ++i) {
        for (const auto* audio : {&end.left, &end.right}) {
            join.largestStep =
                std::max(join.largestStep, static_cast<double>(std::abs((*audio)[last - i + 1] - (*audio)[last - i])));
        }
        for (const auto* audio : {&start.left, &start.right}) {
            join.largestStep = std::max(join.largestStep, static_cast<double>(std::abs((*audio)[i] - (*audio)[i - 1])));
        }
    }
    return join;
}

} // namespace musictest
