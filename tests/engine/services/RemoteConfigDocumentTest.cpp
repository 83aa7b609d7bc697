/*
 * Checks how a parsed configuration document answers typed lookups, and which texts are accepted
 * as a document at all. Parse gives an optional and fills an error text on refusal; the getters
 * take a fallback and return it when the key is absent or its value does not convert. The
 * fallbacks are mostly chosen to differ from the expected values, so a refused conversion can be
 * told from a successful one.
 */
#include "engine/services/RemoteConfigDocument.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every kind of value a careless operator might type, one key each.
constexpr const char* kMixedDocument = R"({
    "flag-true": true, "flag-text": "FALSE", "flag-yes": "yes", "flag-number": 1,
    "int": 42, "int-negative": " -7 ", "int-real": 3.5, "int-text": "12abc", "int-huge": 99999999999,
    "real": 0.25, "real-text": "1.5", "real-exponent": 2e3, "real-nan": "NaN", "real-infinite": "Infinity",
    "real-comma": "1,5", "text": "hello", "text-number": 12, "object": {"a": 1}, "list": [1, 2], "none": null
})";

engine::RemoteConfigDocument Mixed() {
    std::string error;
    auto document = engine::RemoteConfigDocument::Parse(kMixedDocument, error);
    EXPECT_TRUE(document) << error;
    // If parsing fails, the expectation above records it and an empty document is returned, so the
    // caller's lookups fail one by one instead of reading an empty optional.
    return document.value_or(engine::RemoteConfigDocument{});
}

} // namespace

TEST(RemoteConfigDocumentTest, LookupsConvertOnlyValuesOfTheAskedKind) {
    const auto document = Mixed();
    struct BoolCase {
        const char* key;
        bool expected;
    };
    for (const BoolCase& c : {BoolCase{"flag-true", true}, BoolCase{"flag-text", false}, BoolCase{"flag-yes", true},
                              BoolCase{"flag-number", true}, BoolCase{"absent", true}}) {
        EXPECT_EQ(document.GetBool(c.key, true), c.expected) << c.key;
    }
    // With the fallback true, "yes" gave true above; now it gives false. Both results are the
    // fallback, so "yes" is not read as a flag.
    EXPECT_FALSE(document.GetBool("flag-yes", false));

    struct IntCase {
        const char* key;
        int expected;
    };
    // The text " -7 " converts despite its spaces, but 3.5 is not rounded, "12abc" is not cut to
    // 12, and 99999999999 is refused because it is above the int limit of 2147483647.
    for (const IntCase& c :
         {IntCase{"int", 42}, IntCase{"int-negative", -7}, IntCase{"int-real", -1}, IntCase{"int-text", -1},
          IntCase{"int-huge", -1}, IntCase{"object", -1}, IntCase{"none", -1}, IntCase{"absent", -1}}) {
        EXPECT_EQ(document.GetInt(c.key, -1), c.expected) << c.key;
    }

    struct FloatCase {
        const char* key;
        float expected;
    };
    for (const FloatCase& c :
         {FloatCase{"real", 0.25f}, FloatCase{"real-text", 1.5f}, FloatCase{"real-exponent", 2000.0f},
          FloatCase{"real-nan", 9.0f}, FloatCase{"real-infinite", 9.0f}, FloatCase{"real-comma", 9.0f},
          FloatCase{"text", 9.0f}, FloatCase{"absent", 9.0f}}) {
        EXPECT_EQ(document.GetFloat(c.key, 9.0f), c.expected) << c.key;
    }

    EXPECT_EQ(document.GetString("text", "d"), "hello");
    EXPECT_EQ(document.GetString("text-number", "d"), "12");
    EXPECT_EQ(document.GetString("list", "d"), "d");
    EXPECT_EQ(document.GetString("none", "d"), "d");
    // A key whose value is null is present, although the lookup above gives the fallback for it.
    EXPECT_TRUE(document.HasKey("none"));
    EXPECT_FALSE(document.HasKey("absent"));
}

TEST(RemoteConfigDocumentTest, OnlyAJsonObjectIsAConfiguration) {
    for (const char* text : {"", "not json", "[1, 2]", "\"text\"", "{\"a\": 1", "null"}) {
        std::string error;
        EXPECT_FALSE(engine::RemoteConfigDocument::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
