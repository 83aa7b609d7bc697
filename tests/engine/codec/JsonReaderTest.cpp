// The tree reader accepts and refuses exactly the texts the JSON library does, and reads the same values:
// a table of edge cases (numbers, escapes, surrogates, UTF-8 byte ranges, byte order marks, blanks) and
// texts made by damaging a save-like document byte by byte at random.
#include "engine/codec/Json.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// The library's reading of a value in the tree's terms: the same kinds, texts, members and elements;
// integers as the library writes them, real numbers as long as they read as the same number.
bool SameTree(const Json& tree, const nlohmann::ordered_json& library) {
    // The tree has no kinds of its own for numbers and booleans: both must come out as text nodes,
    // so those branches compare spelling or value instead of kind.
    switch (library.type()) {
    case nlohmann::json::value_t::null:
        return tree.IsNull();
    case nlohmann::json::value_t::string:
        return tree.IsString() && tree.Value() == library.get<std::string>();
    case nlohmann::json::value_t::boolean:
        return tree.IsString() && tree.Value() == (library.get<bool>() ? "true" : "false");
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        // Integers must match the library's own spelling, digit for digit, over the whole signed
        // and unsigned 64-bit range.
        return tree.IsString() && tree.Value() == library.dump();
    case nlohmann::json::value_t::number_float:
        // A real number may be spelled differently on the two sides, so both are compared as
        // doubles. Integers beyond 64 bits land here too: the library turns 18446744073709551616
        // into a double, while the tree still holds text.
        return tree.IsString() && std::strtod(tree.Value().c_str(), nullptr) == library.get<double>();
    case nlohmann::json::value_t::array: {
        // The equal count checked here keeps the index into the library's array in range in the
        // loop below.
        if (!tree.IsArray() || tree.Count() != static_cast<int>(library.size())) {
            return false;
        }
        for (int i = 0; i < tree.Count(); ++i) {
            if (!SameTree(tree[i], library[static_cast<std::size_t>(i)])) {
                return false;
            }
        }
        return true;
    }
    case nlohmann::json::value_t::object: {
        if (!tree.IsObject() || tree.Count() != static_cast<int>(library.size())) {
            return false;
        }
        int i = 0;
        for (const auto& [key, value] : library.items()) {
            // Members are matched by position, not looked up by key, so a difference in order
            // counts as a difference. That works because ordered_json walks its members in
            // insertion order.
            const Json::Member& member = tree.Members()[static_cast<std::size_t>(i++)];
            if (member.key != key || !SameTree(member.value, value)) {
                return false;
            }
        }
        return true;
    }
    default:
        return false;
    }
}

// Empty when the reader and the library agree on `text`.
std::string Disagreement(const std::string& text) {
    const Json::ParseResult ours = Json::Parse(text);
    // The null argument is the parser callback, and false turns exceptions off: refused text then
    // comes back as a discarded value.
    const nlohmann::ordered_json library = nlohmann::ordered_json::parse(text, nullptr, false);
    if (ours.ok != !library.is_discarded()) {
        return ours.ok ? "read, the library refuses it" : "refused (" + ours.error + "), the library reads it";
    }
    if (ours.ok && !SameTree(ours.value, library)) {
        return "read differently: " + ours.value.ToText();
    }
    return {};
}

TEST(JsonReaderTest, EdgeCasesReadAsTheLibraryReadsThem) {
    const std::vector<std::string> cases = {
        "0", "-0", "-0.0", "01", "-", "1.", ".5", "1e", "1e+", "1E-2", "2.5e+10", "-12.75", "1e400", "-1e400",
        "1e-400", "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
        "18446744073709551615", "18446744073709551616", "123456789012345678901234567890", "[1,2,3]", "[1 2]",
        "[1,]", "[,1]", "{\"a\":1,\"b\":[true,false,null]}", "{\"a\" : 1 , \"b\" : { } }", " \t\r\n[ ]\n ",
        "\"\\u0041\\u00e9\\u4e2d\\ud83d\\ude00\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"",
        "\"\\uZZZZ\"", "\"\\u12\"", "\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"", "\"\\a\"", "\"tab\there\"", "\"\x7f\"",
        "\"\xc2\x80\"", "\"\xc1\xbf\"", "\"\xe0\xa0\x80\"", "\"\xe0\x9f\xbf\"", "\"\xed\x9f\xbf\"",
        "\"\xed\xa0\x80\"", "\"\xf0\x90\x80\x80\"", "\"\xf0\x8f\xbf\xbf\"", "\"\xf4\x8f\xbf\xbf\"",
        "\"\xf4\x90\x80\x80\"", "\"\xf5\x80\x80\x80\"", "\"\xe2\x82\"", "\"\x80\"", "\xef\xbb\xbf{}",
        "\xef\xbb{}", "\xef{}", "{}\xef\xbb\xbf", "true", "tru", "truex", "nulll", "[null]", "\"\\u0000\"",
        "{\"\":\"\"}", "{\"a\":1}}", "[[[]]]", "",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(Disagreement(text), "") << "in " << text;
    }
    // Containers of one depth in changing sizes.
    EXPECT_EQ(
        Disagreement(R"([{"a":1,"b":2,"c":3}, {"a":1}, {}, {"a":1,"b":2,"c":3,"d":4}, [[1], [1,2,3], [], [1,2]]])"),
        "");
}

TEST(JsonReaderTest, DamagedDocumentsReadAsTheLibraryReadsThem) {
    const std::string document =
        R"({"PLAYER_X":"10", "NAME":"J\u00f6rg \"the\" \ud83d\ude00", "SWITCHES":{"ROOT":[ "1", "0" ]}, )"
        R"("PARTY":[ {"HP":-12, "RATE":0.5e-3, "OK":true, "NONE":null} ], "É":"ü"})";
    // The undamaged document has to agree first, so that a later failure can be put down to the
    // damage.
    ASSERT_EQ(Disagreement(document), "");
    // The fixed seed and the direct use of the generator, without a distribution, give the same
    // texts on every platform, so a failing round can be repeated.
    std::mt19937 random(11);
    // The literal is split after \xbf because the letters a and b are hex digits and would
    // otherwise be taken into the escape.
    const std::string bytes = "{}[]\",:\\u0e-+.19 \t\xc3\xa9\xed\xef\xbb\xbf" "abtnrl";
    for (int round = 0; round < 3000; ++round) {
        std::string text = document;
        // Rounds 0, 1 and 2 make one, two and three changes, and then the pattern repeats.
        for (int change = 0; change < 1 + round % 3; ++change) {
            // At most three bytes are erased from a much longer text, so the size is never zero
            // here.
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = bytes[random() % bytes.size()];
                break;
            case 1:
                text.erase(at, 1);
                break;
            default:
                text.insert(at, 1, bytes[random() % bytes.size()]);
                break;
            }
        }
        ASSERT_EQ(Disagreement(text), "") << "in " << text;
    }
}

} // namespace
} // namespace engine
