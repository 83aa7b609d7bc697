/*
 * Checks Base64 encoding and decoding against known pairs, with a round trip over all byte values
 * and with malformed text. Decoding is strict: it wants full padding at the end and the standard
 * alphabet, and it leaves the output empty when it fails.
 */
#include "engine/codec/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Test, KnownVectorsBothWays) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe\x80", 4), "AP/+gA=="},
        {"\xfb\xff", "+/8="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        // The old content shows that Decode replaces the string and does not append to it, which
        // matters most for the empty case.
        std::string decoded = "stale";
        ASSERT_TRUE(Base64::Decode(c.text, decoded));
        EXPECT_EQ(decoded, c.bytes);
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string bytes;
    // The 256 bytes leave one over after groups of three, so the round trip also covers padding.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    std::string decoded;
    ASSERT_TRUE(Base64::Decode(Base64::Encode(bytes), decoded));
    EXPECT_EQ(decoded, bytes);
}

TEST(Base64Test, BadInputIsRejected) {
    const char* cases[] = {
        "Zg",       // no padding
        "Zg=",      // short padding
        "Z===",     // too much padding
        "Zg==Zg==", // padding in the middle
        "Zm9v\n",   // line break
        "Zm 9v",    // blank
        "Zm9-",     // URL alphabet
        "Zm9\xc3\xa9", "=Zm9", "====",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string decoded = "stale";
        EXPECT_FALSE(Base64::Decode(text, decoded));
        EXPECT_EQ(decoded, "");
    }
}

} // namespace
} // namespace engine
