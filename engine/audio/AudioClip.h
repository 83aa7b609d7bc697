// A sound in memory: the encoded bytes of a WAV or OGG file and its length, checked when it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// What an audio device keeps of a clip on its side (decoded samples), freed with the clip.
class DeviceClip {
public:
    virtual ~DeviceClip() = default;
};

class AudioClip {
public:
    enum class Format { Wav, Ogg };

    // None, with a log line, when the bytes are neither a readable WAV nor an Ogg Vorbis stream.
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, const std::string& name);
    // The WAV or OGG resource at `path` (without extension); none when it is missing (quietly) or
    // unreadable (with a log line).
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    const std::string& name() const { return name_; }
    Format format() const { return format_; }
    // Seconds.
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    std::unique_ptr<DeviceClip>& DeviceCopy() const { return deviceCopy_; }

private:
    AudioClip(std::string name, Format format, std::vector<std::uint8_t> bytes, double length, int frequency,
              int channels);

    std::string name_;
    Format format_;
    std::vector<std::uint8_t> bytes_;
    double length_;
    int frequency_;
    int channels_;
    mutable std::unique_ptr<DeviceClip> deviceCopy_;
};

} // namespace engine
