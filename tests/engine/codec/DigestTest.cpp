/*
 * Compares MD5 and SHA-256 digests with known values, written as lower-case hex.
 */
#include "engine/codec/Digest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DigestTest, KnownMd5DigestsInLowerCaseHex) {
    struct Case {
        std::string bytes;
        const char* hex;
    };
    // The single zero byte is built with an explicit length, since a plain literal would end at it
    // and repeat the empty case.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("\x00", 1), "93b885adfe0da089cdf634904fd59f71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Digest::Md5Hex(c.bytes), c.hex);
    }
}

TEST(DigestTest, KnownSha256DigestsInLowerCaseHex) {
    EXPECT_EQ(Digest::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Digest::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A million bytes fill exactly 15,625 blocks of 64, so the padding needs a block of its own
    // after a long run of full ones.
    EXPECT_EQ(Digest::Sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

} // namespace
} // namespace engine
