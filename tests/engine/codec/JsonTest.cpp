/*
 * Builds JSON trees by hand or by parsing, changes them in place and compares them with expected
 * text, which pins both the layout the writer gives and the input the reader takes. Numbers and
 * flags are held as text, so a parsed 12 is written back as "12" in quotes, and the number and
 * flag views interpret that text when asked. Tests that need just the tree go through the Parsed
 * helper, while those about errors and repeated keys call Json::Parse themselves to see its
 * status, message and duplicate report. The tests share no state, so their order does not matter.
 */
#include "engine/codec/Json.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// parse the test therefore runs on with the null node that a failed result holds, and the later
// mismatches follow from the error printed here.
Json Parsed(std::string_view text) {
    Json::ParseResult result = Json::Parse(text);
    EXPECT_TRUE(result.ok) << result.error << " in " << text;
    return result.value;
}

TEST(JsonTest, CompactFormMatchesTheSaveLayout) {
    Json save = Json::MakeObject();
    save.Set("PLAYER_X", Json::FromInt(10));
    save.Set("PLAYER_Y", Json::FromInt(4));
    save.Set("SWITCHES", Json::MakeObject());
    save.Set("PARTY", Json::MakeArray());
    // Set returns a reference to the node stored in the tree, so the Adds below fill the member
    // inside save. They are done before the next Set on save.
    Json& bodies = save.Set("PET_BODIES", Json::MakeArray());
    bodies.Add("PETS/MONEXUS");
    bodies.Add("PETS/LUHAVA");
    save.Set("SETTINGS-MUSIC-VOLUME", Json::FromFloat(0.5f));
    save.Set("SETTINGS-LOW-FPS", Json::FromFlag(false));

    // The spacing is part of the expected text: no blanks inside braces or after a colon, one
    // blank after a comma, one inside each square bracket. An empty array therefore has two blanks
    // between its brackets, while an empty object has none. The flag false is written as "0".
    EXPECT_EQ(save.ToText(), R"({"PLAYER_X":"10", "PLAYER_Y":"4", "SWITCHES":{}, "PARTY":[  ], )"
                             R"("PET_BODIES":[ "PETS/MONEXUS", "PETS/LUHAVA" ], )"
                             R"("SETTINGS-MUSIC-VOLUME":"0.5", "SETTINGS-LOW-FPS":"0"})");
}

TEST(JsonTest, MembersKeepDocumentOrderAndSetReplacesInPlace) {
    Json node = Parsed(R"({"Z":"1","A":"2","M":"3"})");
    node.Set("A", "changed");
    node.Set("B", "new");
    EXPECT_EQ(node.ToText(), R"({"Z":"1", "A":"changed", "M":"3", "B":"new"})");
    EXPECT_TRUE(node.Remove("Z"));
    EXPECT_FALSE(node.Remove("Z"));
    EXPECT_EQ(node.ToText(), R"({"A":"changed", "M":"3", "B":"new"})");
    // A later duplicate member replaces the first one where the first one stood.
    EXPECT_EQ(Parsed(R"({"K":"1","L":"2","K":"3"})").ToText(), R"({"K":"3", "L":"2"})");
}

// With the first value kept, a repeated member is read and dropped whole, also when it repeats keys itself,
// and every repeat is counted; the default policy counts the same repeats.
TEST(JsonTest, RepeatedKeysCanKeepTheFirstValueAndAreReported) {
    // The five repeats are the second NAME, the second PARTY, C and B inside that PARTY, and the
    // last A. PARTY is listed before C and B because a repeated key is noted when it is met, ahead
    // of the value that follows it.
    const std::string text =
        R"({"PARTY":[ {"NAME":"GNOB","NAME":"X"} ], "A":"1", "PARTY":{"B":[ {"C":"1","C":"2"} ], "B":"3"}, "A":"2"})";
    const Json::ParseResult first = Json::Parse(text, Json::DuplicateKeys::FirstWins);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.value.ToText(), R"({"PARTY":[ {"NAME":"GNOB"} ], "A":"1"})");
    EXPECT_EQ(first.duplicateCount, 5u);
    EXPECT_EQ(first.duplicateKeys, (std::vector<std::string>{"NAME", "PARTY", "C", "B", "A"}));

    // Without a policy the last value wins: the PARTY array gives way to the later object, and
    // within that object B ends as "3". The count stays at 5, so repeats inside values that are
    // later replaced still count.
    const Json::ParseResult last = Json::Parse(text);
    ASSERT_TRUE(last.ok);
    EXPECT_EQ(last.value.ToText(), R"({"PARTY":{"B":"3"}, "A":"2"})");
    EXPECT_EQ(last.duplicateCount, 5u);

    // The list names a few keys; the count has them all.
    std::string many = "{";
    // Each round writes one key twice, which makes 40 repeats, and the extra K0 afterwards makes
    // 41. The 41 members left are K0 to K39 and END. Of the repeated names just 8 are listed.
    for (int i = 0; i < 40; ++i) {
        many += "\"K" + std::to_string(i) + "\":\"1\", \"K" + std::to_string(i) + "\":\"2\", ";
    }
    // The first key again, far from where it stood.
    many += "\"K0\":\"3\", \"END\":\"1\"}";
    const Json::ParseResult repeated = Json::Parse(many, Json::DuplicateKeys::FirstWins);
    ASSERT_TRUE(repeated.ok);
    EXPECT_EQ(repeated.duplicateCount, 41u);
    EXPECT_EQ(repeated.duplicateKeys.size(), 8u);
    EXPECT_EQ(repeated.value["K39"].Value(), "1");
    EXPECT_EQ(repeated.value["K0"].Value(), "1");
    EXPECT_EQ(repeated.value.Count(), 41);
}

TEST(JsonTest, TrickyStringsSurviveWritingAndReading) {
    // The string with a zero byte is given its length, 12, because a plain literal would end at
    // that byte and the case would lose its second half.
    const std::string cases[] = {
        "plain",
        "",
        "quote \" and backslash \\ and slash /",
        "line\nfeed\rreturn\ttab\bback\fform",
        std::string("nul \0 inside", 12),
        "\x01\x02\x1f\x7f",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x89 \xe6\x97\xa5\xe6\x9c\xac",
        "{\"looks\":[ \"like json\" ]}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        Json node = Json::MakeObject();
        // The text serves as key and as value, so escaping and reading are tested in both places,
        // the empty key included.
        node.Set(text, text);
        Json back = Parsed(node.ToText());
        EXPECT_EQ(back[text].Value(), text);
        EXPECT_EQ(back.Members().at(0).key, text);
    }
}

TEST(JsonTest, EscapesAreExactlyTheShortFormsThenUnicodeForOtherControls) {
    Json node("a\"b\\c\nd\re\tf\bg\fh\x01i\x1fj\x7f\xc3\xa9/");
    EXPECT_EQ(node.ToText(), "\"a\\\"b\\\\c\\nd\\re\\tf\\bg\\fh\\u0001i\\u001fj\x7f\xc3\xa9/\"");
}

TEST(JsonTest, InvalidUtf8IsWrittenAsReplacementSoTheTextStillParses) {
    // The literals are split because a hex escape takes in every hex digit that follows, so "\xc3"
    // directly before "end" would swallow the e. Each of the two bad bytes gets its own
    // replacement character, and the e after the cut-off lead byte is kept.
    const std::string broken = std::string("ok\xff") + "\xc3" + "end";
    Json node = Json::MakeArray();
    node.Add(broken);
    const std::string text = node.ToText();
    EXPECT_EQ(text, "[ \"ok\xef\xbf\xbd\xef\xbf\xbd"
                    "end\" ]");
    EXPECT_EQ(Parsed(text)[0].Value(), "ok\xef\xbf\xbd\xef\xbf\xbd"
                                       "end");
    // A bad byte met after an escape and after other values: only that string is written again, replaced.
    node.Add("q\"\xc3\xa9\xff");
    EXPECT_EQ(node.ToText(), "[ \"ok\xef\xbf\xbd\xef\xbf\xbd"
                             "end\", \"q\\\"\xc3\xa9\xef\xbf\xbd\" ]");
}

TEST(JsonTest, LenientViewsReadTextAsNumbersAndMissingAsEmpty) {
    const Json node = Parsed(R"({"int":" -42 ", "big":"99999999999", "real":"0.5", "exp":"1E-05",
        "comma":"0,5", "word":"abc", "True":"True", "false":" FALSE ", "empty":"", "one":"1", "blank":" \t ",
        "nbsp":"\u00A0false\u00A0",
        "raw":12, "rawReal":2.50, "rawBool":true, "nothing":null, "obj":{"x":"1"}, "arr":[ "7" ]})");
    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        bool asBool;
        const char* value;
    };
    // A view that cannot read the whole text gives 0 rather than a part of it: "0.5" and 2.50 are
    // 0 as integers, and 99999999999 is 0 because it does not fit 32 bits. The flag is false for
    // blank text, for "false" in any of the cases shown, for null, for containers and for missing
    // keys; other words, such as "abc", count as true. Blanks around the text, the no-break space
    // included, are skipped by the views but kept by Value.
    const Case cases[] = {
        {"int", -42, -42.0f, true, " -42 "},
        {"big", 0, 99999999999.0f, true, "99999999999"},
        {"real", 0, 0.5f, true, "0.5"},
        {"exp", 0, 0.00001f, true, "1E-05"},
        {"comma", 0, 0.0f, true, "0,5"},
        {"word", 0, 0.0f, true, "abc"},
        {"True", 0, 0.0f, true, "True"},
        {"false", 0, 0.0f, false, " FALSE "},
        {"empty", 0, 0.0f, false, ""},
        {"one", 1, 1.0f, true, "1"},
        {"raw", 12, 12.0f, true, "12"},
        {"rawReal", 0, 2.5f, true, "2.50"},
        {"rawBool", 0, 0.0f, true, "true"},
        {"nothing", 0, 0.0f, false, ""},
        {"obj", 0, 0.0f, false, ""},
        {"arr", 0, 0.0f, false, ""},
        {"missing", 0, 0.0f, false, ""},
        {"blank", 0, 0.0f, false, " \t "},
        {"nbsp", 0, 0.0f, false, "\u00A0false\u00A0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Json& value = node[c.key];
        EXPECT_EQ(value.AsInt(), c.asInt);
        EXPECT_EQ(value.AsFloat(), c.asFloat);
        EXPECT_EQ(value.AsBool(), c.asBool);
        EXPECT_EQ(value.Value(), c.value);
    }
    EXPECT_EQ(node["big"].AsLong(), 99999999999);
    // Looking up a missing key or index gives an empty node that can be indexed further, so a
    // chain of lookups needs no checks between its steps. A negative index behaves the same way.
    EXPECT_EQ(node["missing"]["deeper"][3].Value(), "");
    EXPECT_EQ(node["arr"][0].AsInt(), 7);
    EXPECT_EQ(node["arr"][1].Count(), 0);
    EXPECT_EQ(node["arr"][-1].GetKind(), Json::Kind::Null);
    EXPECT_FALSE(node.Has("missing"));
    // Reading never adds members.
    EXPECT_EQ(node.Count(), 18);
}

TEST(JsonTest, ChangingNestedNodesInPlace) {
    Json switches = Parsed(R"({"ROOT":[ {"VALUE":"False","NAME":"a"}, {"VALUE":"False"} ]})");
    // Find and At give pointers into the tree, so the Set below shows up in switches. An index
    // past the end gives a null pointer here, unlike operator[], which gives an empty node.
    Json* entry = switches.Find("ROOT")->At(1);
    ASSERT_NE(entry, nullptr);
    entry->Set("VALUE", "True");
    EXPECT_EQ(switches.ToText(), R"({"ROOT":[ {"VALUE":"False", "NAME":"a"}, {"VALUE":"True"} ]})");
    EXPECT_EQ(switches.Find("ROOT")->At(2), nullptr);
    EXPECT_TRUE(switches.Find("ROOT")->RemoveAt(0));
    EXPECT_FALSE(switches.Find("ROOT")->RemoveAt(5));
    EXPECT_EQ(switches["ROOT"].Count(), 1);

    // Set on a text node and Add on an object turn them into the container asked for.
    Json node("text");
    node.Set("k", "v");
    EXPECT_EQ(node.ToText(), R"({"k":"v"})");
    node.Add("x");
    EXPECT_EQ(node.ToText(), R"([ "x" ])");
}

TEST(JsonTest, CopiesAreDeepAndANodeCanTakeItsOwnChild) {
    const Json original = Parsed(R"({"A":[ "1", {"B":"2"} ], "C":"3"})");
    Json copy = original;
    copy.Find("A")->At(1)->Set("B", "changed");
    EXPECT_EQ(original["A"][1]["B"].Value(), "2");
    EXPECT_FALSE(copy == original);

    // The child is taken before the node that holds it is freed.
    Json moved = original;
    moved = std::move(*moved.Find("A"));
    EXPECT_EQ(moved.ToText(), R"([ "1", {"B":"2"} ])");
    Json copied = original;
    copied = copied["A"][1];
    EXPECT_EQ(copied.ToText(), R"({"B":"2"})");

    // A node of one kind shows nothing of another kind.
    Json text("x");
    EXPECT_TRUE(text.Items().empty());
    EXPECT_TRUE(text.Members().empty());
    EXPECT_EQ(text.Find("x"), nullptr);
    EXPECT_FALSE(text.Remove("x"));
    EXPECT_EQ(Json::MakeArray().Value(), "");
}

TEST(JsonTest, ParsedTreeWritesBackToTheSameTree) {
    // This text is already in the writer's own layout, which is why it can be compared with the
    // output directly. The last check uses other spacing and bare numbers, whose spelling
    // survives: -2.5e3 comes back as "-2.5e3", not as -2500.
    const char* text = R"({"A":"1", "B":{"C":[ "x", {}, [  ] ], "D":{"E":"é\n"}}, "F":[  ]})";
    const Json first = Parsed(text);
    EXPECT_EQ(first.ToText(), text);
    EXPECT_EQ(Parsed(first.ToText()), first);
    EXPECT_EQ(Parsed(" \n\t{ \"A\" : [ 1 , -2.5e3 , 0 ] } ").ToText(), R"({"A":[ "1", "-2.5e3", "0" ]})");
}

TEST(JsonTest, MalformedTextGivesAnErrorNotACrash) {
    // The last two cases are about depth. The 257 nested arrays are refused although they are
    // closed properly, while the 200 checked after the loop are read, so the limit lies from 200
    // to 256. The 100000 open brackets must end in an ordinary error and not exhaust the stack.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "{\"A\":\"1\",}",
        "{\"A\" \"1\"}",
        "[ \"a\" \"b\" ]",
        "{\"A\":\"unterminated}",
        "{\"A\":\"1\"} trailing",
        "{'A':'1'}",
        "\"bad escape \\x\"",
        "\"raw control \x01\"",
        "\"bad utf8 \xff\"",
        "[ 1, 2",
        "nul",
        "\"\\ud800\"",
        std::string(100000, '['),
        std::string(257, '[') + std::string(257, ']'),
    };
    for (const std::string& text : cases) {
        // Cut to 40 characters so that a failure does not print the 100000 brackets.
        SCOPED_TRACE(text.substr(0, 40));
        const Json::ParseResult result = Json::Parse(text);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.value.IsNull());
    }
    EXPECT_TRUE(Json::Parse(std::string(200, '[') + std::string(200, ']')).ok);
}

} // namespace
} // namespace engine
