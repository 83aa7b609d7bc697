// Clips from WAV and Ogg bytes: lengths from the streams, unreadable bytes refused with a log line.
#include "AudioFixture.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Appends the low `bytes` bytes of value with the least significant first, the order Ogg and
// Vorbis use for their numbers: 44100 in four bytes becomes 44 AC 00 00. The count must not pass
// 8, since a shift by 64 bits is undefined.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Writes one page with a single segment, whose length goes into one byte of the segment table. A
// packet must therefore stay below 255 bytes, because 255 in that table means that the packet
// continues in a further segment.
void AppendPage(std::vector<std::uint8_t>& out, std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
    out.insert(out.end(), {'O', 'g', 'g', 'S', 0, 0});
    PutLittleEndian(out, granule, 8);
    PutLittleEndian(out, 1, 4); // stream serial
    PutLittleEndian(out, 0, 4); // page number
    PutLittleEndian(out, 0, 4); // checksum (not read)
    out.push_back(1);
    out.push_back(static_cast<std::uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

// The first page carries the Vorbis identification header; the last page's granule counts the samples.
std::vector<std::uint8_t> OggStream(int rate, int channels, std::uint64_t samples) {
    // Packet type 1, the codec name and a four-byte version of zero put the channel count at byte
    // 11 and the rate at bytes 12 to 15. The padding to 30 bytes gives the header its full length.
    std::vector<std::uint8_t> ident = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0};
    ident.push_back(static_cast<std::uint8_t>(channels));
    PutLittleEndian(ident, static_cast<std::uint64_t>(rate), 4);
    ident.resize(30, 0);
    std::vector<std::uint8_t> out;
    AppendPage(out, 0, ident);
    AppendPage(out, samples, {0});
    return out;
}

TEST(AudioClipTest, LengthsComeFromTheStreams) {
    EXPECT_NEAR(TestTone("loop")->length(), 2.0, 1e-6);
    EXPECT_NEAR(TestTone("blip")->length(), 0.25, 1e-6);
    EXPECT_EQ(TestTone("blip")->format(), AudioClip::Format::Wav);
    const auto ogg = AudioClip::FromBytes(OggStream(44100, 2, 44100 * 3), "ogg");
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->format(), AudioClip::Format::Ogg);
    EXPECT_NEAR(ogg->length(), 3.0, 1e-9);
    EXPECT_EQ(ogg->channels(), 2);
}

TEST(AudioClipTest, UnreadableBytesAreRefusedWithALogLine) {
    std::vector<std::uint8_t> wav =
        ReadFileBytes(std::string(VELK_GENERATED_ASSETS_DIR) + "/Velk/PROJECT/resources/audio/test/blip.wav");
    std::vector<std::uint8_t> cutWav(wav.begin(), wav.begin() + 30);
    std::vector<std::uint8_t> badFormat = wav;
    // Only the low byte of the format tag changes, so the rest of the file stays well formed.
    badFormat[20] = 0x7F; // an unknown sample encoding
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o', '!', '!', '!'},
        cutWav,
        badFormat,
        OggStream(0, 2, 1000),  // no sample rate
        OggStream(44100, 2, 0), // no samples
        std::vector<std::uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A new capture for each case keeps an earlier case's message from satisfying the check.
        LogCapture log;
        EXPECT_EQ(AudioClip::FromBytes(cases[i], "bad"), nullptr) << "case " << i;
        EXPECT_TRUE(log.Contains("[AudioClip] - 'bad' is not a readable")) << "case " << i;
    }
}

} // namespace
} // namespace engine::test
