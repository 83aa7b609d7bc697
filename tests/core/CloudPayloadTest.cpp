// The cloud payload's bytes: the little-endian UTF-8 byte count, then the gzip stream of those bytes.
#include "core/cloud/StringCompressor.h"
#include "engine/codec/Base64.h"

#include <gtest/gtest.h>

namespace {

std::string RawBytes(const std::string& payload) {
    std::string raw;
    EXPECT_TRUE(engine::Base64::Decode(payload, raw)) << payload;
    return raw;
}

TEST(CloudPayloadTest, BytesStartWithTheLittleEndianCountOfUtf8BytesAndTheGzipMagic) {
    struct Case {
        const char* name;
        std::string text;
        unsigned char count[4];
    };
    const Case cases[] = {
        {"three letters", "abc", {3, 0, 0, 0}},
        {"one two-byte letter", "\xC3\xA9", {2, 0, 0, 0}},
        {"empty", "", {0, 0, 0, 0}},
        {"300 bytes", std::string(300, 'x'), {0x2C, 0x01, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string payload = StringCompressor::CompressString(c.text);
        EXPECT_EQ(payload.find('\n'), std::string::npos);
        const std::string raw = RawBytes(payload);
        ASSERT_GE(raw.size(), 6u);
        EXPECT_EQ(raw.substr(0, 6), std::string(reinterpret_cast<const char*>(c.count), 4) + "\x1F\x8B");
        EXPECT_EQ(StringCompressor::DecompressString(payload), c.text);
    }
}

TEST(CloudPayloadTest, ASaveSizedTextComesBackWhole) {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += "{\"NAME\":\"Zo\xC3\xAB\",\"STEP\":\"" + std::to_string(i * 7919 % 10007) + "\"}";
    }
    EXPECT_EQ(StringCompressor::DecompressString(StringCompressor::CompressString(text)), text);
}

} // namespace
