/*
 * Runs a table of texts through the server's check for cloud files and passes the accepted ones on
 * to the engine's JSON parser, so that both sides agree on what can be stored.
 */
#include "server/KeyValueFile.h"

#include "engine/codec/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyValueFileTest, OnlyAnObjectOfJsonStringsIsACloudFile) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The five valid texts cover an empty object, loose spacing with an empty value, the escapes,
    // a surrogate pair, and raw UTF-8 of two and four bytes. The others break one rule each.
    const Case cases[] = {
        {R"({})", true},
        {R"( { "data" : "AwAAAB+L" , "name":"" } )", true},
        {"{\"data\":\"\\u00e9\\n\\t\\\"\\\\\\/\\b\\f\\r\"}", true},
        {"{\"data\":\"\\ud83d\\ude00\"}", true}, // an escaped surrogate pair
        {"{\"data\":\"\xC3\xA9\xF0\x9F\x90\x89\"}", true},
        {R"({"data":5})", false},
        {R"({"data":true})", false},
        {R"({"data":null})", false},
        {R"({"data":{"nested":"x"}})", false},
        {R"({"data":["x"]})", false},
        {R"(["data"])", false},
        {R"("data")", false},
        {R"({"data":"x",})", false},
        {R"({"data":"x"} {})", false},
        {R"({"data" "x"})", false},
        {R"({data:"x"})", false},
        {"{\"data\":\"\\ud800\"}", false}, // a lone high surrogate
        {"{\"data\":\"\\udc00\"}", false}, // a lone low surrogate
        {"{\"data\":\"\\u12\"}", false},
        {"{\"data\":\"\\x\"}", false},
        {"{\"data\":\"a\nb\"}", false}, // a raw control character
        {"{\"data\":\"\xFF\"}", false}, // not UTF-8
        {"{\"data\":\"unterminated}", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server::KeyValueFile::IsValid(c.text), c.valid) << c.text;
        // Checked in one direction: a refused text may still be JSON that the parser reads, such
        // as {"data":5}.
        if (c.valid) {
            // What the server accepts, the game's own reader reads.
            EXPECT_TRUE(engine::Json::Parse(c.text).ok) << c.text;
        }
    }
}

} // namespace
