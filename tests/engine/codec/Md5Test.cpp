/*
 * Checks the MD5 digest of short byte strings against known values, written as 32 lower-case hex
 * digits.
 */
#include "engine/codec/Md5.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Md5Test, KnownDigestsInLowerCaseHex) {
    struct Case {
        std::string bytes;
        const char* hex;
    };
    // The single zero byte is given with its length, since a C string would make it the empty
    // input of the first case.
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
        EXPECT_EQ(Md5::Hex(c.bytes), c.hex);
    }
}

} // namespace
} // namespace engine
