/*
 * Turns encoded WAV or Ogg Vorbis bytes into a clip with a known length, rate and channel count.
 * Load fetches a resource and passes its bytes to FromBytes, which picks a reader by the leading
 * magic bytes and constructs the clip only if that reader finds a positive length. WAV samples are
 * decoded just to measure them, then dropped; the clip keeps the encoded bytes.
 */
#include "engine/audio/AudioClip.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <cstring>
#include <optional>

namespace engine {

namespace {

struct StreamInfo {
    double length = 0.0;
    int frequency = 0;
    int channels = 0;
};

// Starts from the highest byte, so the result does not depend on the host's byte order: 44 AC 00
// 00 gives 0xAC44, or 44100. At most 8 bytes fit.
std::uint64_t LittleEndian(const std::uint8_t* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | p[i];
    }
    return value;
}

// SDL reads and checks the RIFF chunks; the decoded samples give the exact length.
std::optional<StreamInfo> ReadWav(std::span<const std::uint8_t> bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, on failure as well, so it is not closed here.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &samples, &length)) {
        return std::nullopt;
    }
    SDL_FreeWAV(samples);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) {
        return std::nullopt;
    }
    // The integer division drops an incomplete last frame. For 16-bit stereo a frame is 4 bytes,
    // so 176400 bytes at 44100 Hz are 44100 frames, or 1 s.
    return StreamInfo{static_cast<double>(length / frameBytes) / spec.freq, spec.freq, spec.channels};
}

// The Vorbis identification header of the first page gives rate and channels; the granule position of
// the last page is the number of samples per channel.
std::optional<StreamInfo> ReadOgg(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader + 1) {
        return std::nullopt;
    }
    // The page header ends with a segment count, and a table of that many bytes precedes the first
    // packet.
    const std::size_t segments = bytes[26];
    const std::size_t packet = kPageHeader + segments;
    if (bytes.size() < packet + 30 || std::memcmp(bytes.data() + packet, "\x01vorbis", 7) != 0) {
        return std::nullopt;
    }
    const int channels = bytes[packet + 11];
    // A rate too large for int turns negative in the cast and is refused below.
    const auto frequency = static_cast<int>(LittleEndian(bytes.data() + packet + 12, 4));
    if (channels <= 0 || frequency <= 0 || frequency > 384000) {
        return std::nullopt;
    }
    // Searches backwards for the last page, starting where a whole 27-byte header still fits, so
    // reading the granule at offset 6 stays inside the data.
    for (std::size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) == 0) {
            const auto granule = static_cast<std::int64_t>(LittleEndian(bytes.data() + at + 6, 8));
            if (granule <= 0) {
                return std::nullopt;
            }
            return StreamInfo{static_cast<double>(granule) / frequency, frequency, channels};
        }
    }
    return std::nullopt;
}

} // namespace

AudioClip::AudioClip(std::string name, Format format, std::vector<std::uint8_t> bytes, double length, int frequency,
                     int channels)
    : name_(std::move(name)), format_(format), bytes_(std::move(bytes)), length_(length), frequency_(frequency),
      channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, const std::string& name) {
    std::optional<StreamInfo> info;
    Format format = Format::Wav;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        info = ReadWav(bytes);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        format = Format::Ogg;
        info = ReadOgg(bytes);
    }
    // Written as a negated comparison so that a NaN length would be refused too.
    if (!info || !(info->length > 0.0)) {
        Log::Error("[AudioClip] - '" + name + "' is not a readable WAV or Ogg Vorbis clip");
        return nullptr;
    }
    // Uses new because make_shared cannot reach the private constructor. The bytes are copied, so
    // the caller's buffer may go away afterwards.
    return std::shared_ptr<AudioClip>(new AudioClip(name, format, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                                    info->length, info->frequency, info->channels));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    const auto bytes = Resources::Bytes(path, {".wav", ".ogg"});
    if (!bytes) {
        return nullptr;
    }
    return FromBytes({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, path);
}

} // namespace engine
