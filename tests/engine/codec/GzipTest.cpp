/*
 * Packs and unpacks gzip streams in memory and checks the round trip, a stream made elsewhere, the
 * output cap and damaged input. Decompress reports failure by its result, and the output may then
 * hold the part unpacked so far.
 */
#include "engine/codec/Gzip.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Uses EXPECT_TRUE because the ASSERT macros can't be used in a function that returns a value. The
// default cap of 1 MiB leaves room for the largest round-trip text.
std::string Inflated(std::string_view data, std::size_t cap = 1 << 20) {
    std::string out;
    EXPECT_TRUE(Gzip::Decompress(data, out, cap));
    return out;
}

TEST(GzipTest, CompressedTextRoundTripsWithTheGzipMagic) {
    const std::string cases[] = {
        "",
        "abc",
        std::string(300000, 'x'),
        R"({"PLAYER_X":"10", "PLAYER_Y":"4", "MAP_ID":"234"})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size());
        const std::string packed = Gzip::Compress(text);
        // A gzip member has at least a 10-byte header and an 8-byte trailer, even for empty text.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed.substr(0, 3), "\x1f\x8b\x08");
        EXPECT_EQ(Inflated(packed), text);
    }
}

TEST(GzipTest, KnownStreamFromAnotherCompressor) {
    // `printf 'hello' | gzip -n`.
    const std::string stream("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xcb\x48\xcd\xc9\xc9\x07\x00\x86\xa6\x10\x36"
                             "\x05\x00\x00\x00",
                             25);
    EXPECT_EQ(Inflated(stream), "hello");
    // Concatenated members read as one text.
    EXPECT_EQ(Inflated(stream + Gzip::Compress(" world")), "hello world");
}

TEST(GzipTest, OutputCapStopsABomb) {
    const std::string bomb = Gzip::Compress(std::string(16 * 1024 * 1024, '\0'));
    ASSERT_LT(bomb.size(), 32u * 1024u);
    std::string out;
    EXPECT_FALSE(Gzip::Decompress(bomb, out, 4096));
    // The output stops exactly at the cap and keeps what was unpacked up to there.
    EXPECT_EQ(out.size(), 4096u);

    // A stream of exactly the cap still succeeds.
    const std::string exact = Gzip::Compress(std::string(4096, 'a'));
    EXPECT_TRUE(Gzip::Decompress(exact, out, 4096));
    EXPECT_EQ(out, std::string(4096, 'a'));
}

TEST(GzipTest, DamagedOrTruncatedStreamsFail) {
    const std::string text = "some text that is long enough to make a few deflate symbols, some text";
    const std::string packed = Gzip::Compress(text);
    std::string corrupt = packed;
    // The trailer's last eight bytes are the CRC and then the length, so the sixth byte from the
    // end belongs to the CRC.
    corrupt[corrupt.size() - 6] ^= 0x55; // the CRC no longer matches
    std::string garbage = packed;
    // Byte 12 lies behind the 10-byte header, within the compressed data.
    garbage[12] ^= static_cast<char>(0xff);

    // The cuts leave only the header, or everything except the length field. Bytes after a
    // complete member must fail too unless they form another member.
    const std::string cases[] = {
        "",      "not gzip at all", packed.substr(0, 10),     packed.substr(0, packed.size() - 4),
        corrupt, garbage,           packed + "trailing junk",
    };
    for (const std::string& data : cases) {
        SCOPED_TRACE(data.size());
        std::string out;
        EXPECT_FALSE(Gzip::Decompress(data, out, 1 << 20));
        EXPECT_LE(out.size(), text.size());
    }
}

} // namespace
} // namespace engine
