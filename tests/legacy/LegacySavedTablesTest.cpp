/*
 * Exercises three static tables that are looked up by name. Switches and Emoticonator make a round
 * trip: GetJsonData gives the contents, ToText and parse carry them through text, and Load with
 * the result replaces what the table held. Load without an argument empties those two, while for
 * MapCheckpoints it brings in the built-in entry. The tables outlive a test, so each test begins
 * with Load.
 */
#include "engine/codec/Json.h"
#include "legacy/tables/Emoticonator.h"
#include "legacy/tables/MapCheckpoints.h"
#include "legacy/tables/Switches.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A parse failure is reported with its message, and the test carries on with whatever value the
// result holds.
engine::Json parse(std::string_view text) {
    engine::Json::ParseResult result = engine::Json::Parse(text);
    EXPECT_TRUE(result.ok) << result.error;
    return result.value;
}

TEST(SwitchesTest, NamesAreTrimmedAndUpperCasedWhenSetAndChecked) {
    Switches::Load();
    Switches::Set("  door open ", true);
    Switches::Set("GATE", false);
    EXPECT_TRUE(Switches::Check("DOOR OPEN"));
    EXPECT_TRUE(Switches::Check("Door Open\t"));
    EXPECT_FALSE(Switches::Check("gate"));
    // A name that was never set reads the same as one switched off.
    EXPECT_FALSE(Switches::Check("never set"));
    Switches::Set("door open", false);
    EXPECT_FALSE(Switches::Check("DOOR OPEN"));
    Switches::Clear();
    EXPECT_EQ(Switches::GetJsonData().Count(), 0);
}

TEST(SwitchesTest, SavedTableLoadsBackAndOnlyTheTextOneIsOn) {
    Switches::Load();
    Switches::Set("A", true);
    Switches::Set("B", false);
    Switches::Set("C", true);
    const engine::Json saved = Switches::GetJsonData();
    EXPECT_EQ(saved["A"].Value(), "1");
    EXPECT_EQ(saved["B"].Value(), "0");

    // Emptying the table first proves that A is switched on again by the saved text and not by
    // what was left in memory.
    Switches::Load();
    EXPECT_FALSE(Switches::Check("A"));
    Switches::Load(parse(saved.ToText()));
    EXPECT_TRUE(Switches::Check("A"));
    EXPECT_FALSE(Switches::Check("B"));
    EXPECT_TRUE(Switches::Check("C"));

    // A switch is on only if its value reads as exactly "1". The number 1 does, but "true", "01"
    // and a list holding "1" do not. "A" is off because this load replaced the earlier table.
    Switches::Load(parse(R"({"ONE": "1", "TRUE": "true", "ZERO-ONE": "01", "NUMBER": 1, "LIST": ["1"]})"));
    EXPECT_TRUE(Switches::Check("ONE"));
    EXPECT_TRUE(Switches::Check("NUMBER"));
    for (const char* off : {"TRUE", "ZERO-ONE", "LIST", "A"}) {
        EXPECT_FALSE(Switches::Check(off)) << off;
    }
}

TEST(EmoticonatorTest, EntriesAreSavedWithTextOffsetsAndLoadBack) {
    Emoticonator::Load();
    Emoticonator::Set(" old man ", "HEART", -12, 30);
    const engine::Json saved = Emoticonator::GetJsonData();
    ASSERT_TRUE(saved.IsObject());
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(saved.Members().front().key, "OLD MAN");
    EXPECT_EQ(saved.ToText(), R"({"OLD MAN":{"EMOTICON":"HEART", "EXTRA_X":"-12", "EXTRA_Y":"30"}})");

    Emoticonator::Load();
    EXPECT_EQ(Emoticonator::GetJsonData().Count(), 0);
    Emoticonator::Load(parse(saved.ToText()));
    EXPECT_EQ(Emoticonator::GetJsonData(), saved);

    // Offsets written as numbers read as well; one that is not a number reads as 0.
    Emoticonator::Load(parse(R"({"girl": {"EMOTICON": "ANGRY", "EXTRA_X": 5, "EXTRA_Y": "up"}})"));
    // The name was loaded as "girl" and is found as "GIRL", so loading changes names to upper case
    // just as Set does.
    const engine::Json girl = Emoticonator::GetJsonData()["GIRL"];
    EXPECT_EQ(girl["EMOTICON"].Value(), "ANGRY");
    EXPECT_EQ(girl["EXTRA_X"].Value(), "5");
    EXPECT_EQ(girl["EXTRA_Y"].Value(), "0");

    // Remove takes the key exactly as stored.
    Emoticonator::Remove("girl");
    EXPECT_EQ(Emoticonator::GetJsonData().Count(), 1);
    Emoticonator::Remove("GIRL");
    EXPECT_EQ(Emoticonator::GetJsonData().Count(), 0);

    Emoticonator::Set("BOY", "SWEAT", 0, 0);
    Emoticonator::Clear();
    // A cleared table still gives an empty object rather than null.
    EXPECT_TRUE(Emoticonator::GetJsonData().IsObject());
    EXPECT_EQ(Emoticonator::GetJsonData().Count(), 0);
}

TEST(MapCheckpointsTest, TheOneCheckpointIsKnownAfterLoad) {
    MapCheckpoints::Load();
    // The lookup ignores case and the blank at the end. An unknown name gives a null pointer, so
    // callers must test the result before reading x or y.
    const MapCheckpoints::Entry* entry = MapCheckpoints::Get("003-route-101-1 ");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->x, 7);
    EXPECT_EQ(entry->y, 6);
    EXPECT_EQ(MapCheckpoints::Get("004-ROUTE-102"), nullptr);
}

} // namespace
