/*
 * Turns stereo samples into a complete Ogg Vorbis stream held in a string. The three Vorbis header
 * packets go out first, then the samples are fed in chunks and each finished packet passes through
 * the Ogg stream into the string, until an empty write marks the end. One Encoder owns the library
 * state of a single call, so nothing carries over from one stream to the next.
 */
#include "tools/music/OggWriter.h"

#include <algorithm>
#include <stdexcept>
#include <vorbis/vorbisenc.h>

namespace music {

namespace {

// Frames handed to the encoder at a time; the last chunk takes the rest, so 2500 frames go in as
// 1024, 1024 and 452.
constexpr int kChunk = 1024;

// The page only points into buffers of the Ogg stream, which later calls reuse, so both parts are
// copied at once.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// The libvorbis and libogg states of one stream, released together.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;

    Encoder(int rate, std::uint32_t serial, const std::string& title) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 2, rate, OggWriter::kQuality) != 0) {
            // The destructor does not run when the constructor throws, so the one state set up so
            // far is released here.
            vorbis_info_clear(&info);
            throw std::runtime_error("the Vorbis encoder refuses the rate " + std::to_string(rate));
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // The mask keeps the number non-negative as an int; serials that differ only in the top
        // bit give the same stream number.
        ogg_stream_init(&stream, static_cast<int>(serial & 0x7FFFFFFF));
    }
    ~Encoder() {
        // Released in the reverse order of their setup, because the block refers to the dsp state
        // and that to the info.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Encodes what has been handed in so far and appends the finished pages.
    void Drain(std::string& out) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // Without a packet argument the result stays in the block, and the bitrate calls below
            // hand it out as packets.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    Append(out, page);
                }
            }
        }
    }
};

} // namespace

std::string OggWriter::Encode(const StereoAudio& audio, std::uint32_t serial, const std::string& title) {
    Encoder encoder(audio.rate, serial, title);
    std::string out;
    ogg_packet header;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &header);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    // Flushing, unlike pageout, closes the page even when it is not full, so the audio starts on a
    // fresh page as Vorbis requires.
    while (ogg_stream_flush(&encoder.stream, &page)) {
        Append(out, page);
    }
    for (std::size_t at = 0; at < audio.Frames(); at += kChunk) {
        const auto count = static_cast<int>(std::min<std::size_t>(kChunk, audio.Frames() - at));
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
        std::copy_n(audio.left.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[0]);
        std::copy_n(audio.right.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[1]);
        vorbis_analysis_wrote(&encoder.dsp, count);
        encoder.Drain(out);
    }
    // A write of zero frames declares the end of the stream; the last Drain() then gets the
    // remaining blocks.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    encoder.Drain(out);
    while (ogg_stream_flush(&encoder.stream, &page)) {
        Append(out, page);
    }
    return out;
}

std::string OggWriter::Identity() {
    return std::string("vorbis ") + vorbis_version_string() + " quality " + std::to_string(kQuality);
}

} // namespace music
