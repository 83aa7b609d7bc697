// Encodes stereo audio as an Ogg Vorbis stream in memory. The stream's serial number is given, so the
// same audio always gives the same bytes.
#pragma once

#include "tools/music/StereoAudio.h"

#include <cstdint>
#include <string>

namespace music {

class OggWriter {
public:
    static constexpr float kQuality = 0.3f; // about 110 kbit/s for music at 44.1 kHz

    // Throws std::runtime_error when the encoder refuses the rate.
    static std::string Encode(const StereoAudio& audio, std::uint32_t serial, const std::string& title);
    // The encoder's version and settings (part of the render cache's key).
    static std::string Identity();
};

} // namespace music
