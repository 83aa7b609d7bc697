/*
 * Plays a legacy game into a known state, saves it, loads it back and compares both the stored
 * text and the restored state. Core::saveGame puts indented JSON, encoded as base64, under the
 * preference "DATA", and Core::loadGame decodes it into static state held by Core, Hatchery,
 * Inventory, Switches, Emoticonator and ChipStorage. PlayAWhile fills that state and StoredText
 * gives the decoded text. Because the state is static, a test has to change it between saving and
 * loading, or a match would prove nothing. Other cases cover the indented writer alone, unreadable
 * saves, hatchery removal and the world map's first entry.
 */
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/codec/JsonIndentedWriter.h"
#include "engine/log/LogCapture.h"
#include "engine/storage/Preferences.h"
#include "legacy/state/ChipStorage.h"
#include "tests/legacy/LegacyStateFixture.h"

#include <gtest/gtest.h>

namespace {

class LegacySaveTest : public LegacyStateFixture {
protected:
    // The JSON text inside the stored preference.
    static std::string StoredText() {
        // Text that does not decode fails the expectation but still returns an empty string, so
        // the caller goes on to its own comparison instead of reading an empty optional.
        const std::optional<std::string> text = Core::Base64Decode(engine::Preferences::GetString("DATA"));
        EXPECT_TRUE(text);
        return text.value_or("");
    }

    // A legacy game in the middle of play: every part of the save holds something.
    static void PlayAWhile() {
        // The quotes make the writer escape the name and the reader undo it.
        Core::playerName = "Rin \"the\" Bold";
        Core::SetGold(1500);
        Core::SetDiamonds(520);
        Core::SetGoldenEggs(3);
        // Negative values, here and in the player's y, check that the sign survives being stored
        // as text.
        Core::SetSilverEggs(-4);
        Core::SetEnergy(6);
        Core::SetMaxEnergy(12);
        // ReceiveUnit also enters the name in the seen and captured lists in upper case, which is
        // why VENTRA and ABADDOG are expected there later. The unit itself keeps its lower-case
        // name.
        Core::ReceiveUnit(Core::createUnit("ventra", 12));
        Core::ReceiveUnit(Core::createUnit("abaddog", 3));
        Core::playerParty.units[1]->hp = 9;
        // A unit put straight into the hatchery enters neither list, so no ZOMBYANT is expected in
        // them.
        Hatchery::AddUnit(Core::createUnit("zombyant", 20));
        Core::seenVelkling.push_back("Tyregg");
        // "boulder" is in lower case on purpose for the check: it comes back from a load as
        // "BOULDER".
        Core::permakilledEvents = {"boulder", "OLD CHEST"};
        // The maps are entered out of order, and std::map puts 001-FOREST first in the text. Its
        // empty list must come back as an empty list and not disappear.
        Core::restrictedEvents["002-CAVE"] = {"GUARD", "ROCK"};
        Core::restrictedEvents["001-FOREST"] = {};
        Core::currentMapName = "002-CAVE";
        Core::currentPlayerX = 13;
        Core::currentPlayerY = -2;
        Core::playerBodyName = "004";
        Core::mapCheckpointName = "003-ROUTE-101-1";
        Inventory::items().front().setAmount(7);
        Switches::Set("bridge down", true);
        Emoticonator::Set("old man", "HEART", -12, 30);
        ChipStorage::SetRegularChips(4);
        // A new game starts with 1 chip of each kind, so a stored 0 shows that the load does not
        // mistake zero for a missing value.
        ChipStorage::SetSuperChips(0);
        ChipStorage::SetGoldenChips(2);
    }
};

TEST_F(LegacySaveTest, NewGameStartsInTheForestWithTenEnergyAndOneChipOfEachKind) {
    EXPECT_EQ(Core::GetGold(), 0);
    EXPECT_EQ(Core::GetDiamonds(), 0);
    EXPECT_EQ(Core::GetGoldenEggs(), 0);
    EXPECT_EQ(Core::GetSilverEggs(), 0);
    EXPECT_EQ(Core::GetEnergy(), 10);
    EXPECT_EQ(Core::GetMaxEnergy(), 10);
    EXPECT_EQ(ChipStorage::GetRegularChips(), 1);
    EXPECT_EQ(ChipStorage::GetSuperChips(), 1);
    EXPECT_EQ(ChipStorage::GetGoldenChips(), 1);
    EXPECT_EQ(Core::currentMapName, "001-FOREST");
    EXPECT_EQ(Core::currentPlayerX, 7);
    EXPECT_EQ(Core::currentPlayerY, 5);
    EXPECT_EQ(Core::currentPlayerDirection, "DOWN");
    EXPECT_EQ(Core::playerBodyName, "001");
    EXPECT_TRUE(Core::playerParty.units.empty());
    EXPECT_EQ(Hatchery::Count(), 0);
    // The key is checked by its shape, ten letters from A to Z, because its value differs from one
    // new game to the next.
    ASSERT_EQ(Core::key.size(), 10u);
    for (char c : Core::key) {
        EXPECT_TRUE(c >= 'A' && c <= 'Z') << Core::key;
    }
}

TEST_F(LegacySaveTest, SaveLoadsBackEveryPartOfTheLegacyState) {
    PlayAWhile();
    // Party, hatchery and key are copied before newGame replaces them, as there is nothing else to
    // compare the loaded state with.
    const engine::Json party = Core::playerParty.getJsonData();
    const engine::Json hatchery = Hatchery::GetJSONArray();
    const std::string key = Core::key;
    ASSERT_TRUE(Core::saveGame());
    EXPECT_TRUE(Core::SaveDataExists());
    const std::string text = StoredText();
    EXPECT_NE(text.find("\"SEEN_VELKLING\": [ \n    \"VENTRA\", \n    \"ABADDOG\", \n    \"TYREGG\"\n    ]"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"CAPTURED_VELKLING\": [ \n    \"VENTRA\", \n    \"ABADDOG\"\n    ]"), std::string::npos);
    // Replacing the live state first means that whatever matches after the load came from the
    // preference.
    Core::newGame();
    Core::playerName = "someone else";
    // If the new key happened to equal the old one, the key check after the load would show
    // nothing.
    ASSERT_NE(Core::key, key);

    engine::LogCapture log;
    ASSERT_TRUE(Core::loadGame());
    EXPECT_TRUE(log.Contains("MAP NAME: 002-CAVE"));
    EXPECT_TRUE(log.Contains("LOADED: { \n  \"001-FOREST\": [ \n    ], \n  \"002-CAVE\": [ \n    \"GUARD\""));

    EXPECT_EQ(Core::playerName, "Rin \"the\" Bold");
    EXPECT_EQ(Core::GetGold(), 1500);
    EXPECT_EQ(Core::GetDiamonds(), 520);
    EXPECT_EQ(Core::GetGoldenEggs(), 3);
    EXPECT_EQ(Core::GetSilverEggs(), -4);
    EXPECT_EQ(Core::GetEnergy(), 6);
    EXPECT_EQ(Core::GetMaxEnergy(), 12);
    EXPECT_EQ(Core::playerParty.getJsonData(), party);
    EXPECT_EQ(Core::playerParty.units[1]->hp, 9);
    EXPECT_EQ(Hatchery::GetJSONArray(), hatchery);
    EXPECT_EQ(Core::currentMapName, "002-CAVE");
    EXPECT_EQ(Core::currentPlayerX, 13);
    EXPECT_EQ(Core::currentPlayerY, -2);
    EXPECT_EQ(Core::currentPlayerDirection, "DOWN");
    EXPECT_EQ(Core::playerBodyName, "004");
    EXPECT_EQ(Core::mapCheckpointName, "003-ROUTE-101-1");
    EXPECT_EQ(Core::key, key);
    EXPECT_EQ(Core::seenVelkling, (std::vector<std::string>{"VENTRA", "ABADDOG", "TYREGG"}));
    EXPECT_EQ(Core::capturedVelkling, (std::vector<std::string>{"VENTRA", "ABADDOG"}));
    EXPECT_EQ(Core::permakilledEvents, (std::vector<std::string>{"BOULDER", "OLD CHEST"}));
    const std::map<std::string, std::vector<std::string>> restricted{{"001-FOREST", {}},
                                                                     {"002-CAVE", {"GUARD", "ROCK"}}};
    EXPECT_EQ(Core::restrictedEvents, restricted);
    EXPECT_EQ(Inventory::items().front().amount(), 7);
    EXPECT_TRUE(Switches::Check("BRIDGE DOWN"));
    EXPECT_EQ(Emoticonator::GetJsonData()["OLD MAN"]["EXTRA_X"].Value(), "-12");
    EXPECT_EQ(ChipStorage::GetRegularChips(), 4);
    EXPECT_EQ(ChipStorage::GetSuperChips(), 0);
    EXPECT_EQ(ChipStorage::GetGoldenChips(), 2);

    // Saving the loaded state again gives the same text.
    ASSERT_TRUE(Core::saveGame());
    // Equal text shows that a load neither loses nor reorders anything that the save writes.
    EXPECT_EQ(StoredText(), text);
}

TEST_F(LegacySaveTest, SaveTextIsIndentedTwoBlanksPerLevel) {
    Core::playerName = "Rin";
    Core::ReceiveUnit(Core::createUnit("ventra", 5));
    ASSERT_TRUE(Core::saveGame());
    const std::string text = StoredText();
    // rfind with position 0 can match only at the very start, so this checks how the text begins.
    EXPECT_EQ(text.rfind("{ \n  \"PLAYER_NAME\": \"Rin\", \n  \"GOLD\": \"0\", \n", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("\n  \"CHECKPOINT\": \"\"\n  }")) << text;
    EXPECT_NE(text.find("\"PARTY\": [ \n    { \n      \"NAME\": \"ventra\", "), std::string::npos) << text;
    EXPECT_EQ(engine::Preferences::GetString("DATA"), Core::Base64Encode(text));
}

TEST_F(LegacySaveTest, IndentedTextKeepsEveryTextReadable) {
    engine::Json node = engine::Json::MakeObject();
    node.Set("A", "1");
    node.Set("EMPTY", engine::Json::MakeObject());
    engine::Json list = engine::Json::MakeArray();
    list.Add("x");
    list.Add(engine::Json::MakeArray());
    node.Set("LIST", std::move(list));
    node.Set("NONE", engine::Json());
    // A closing bracket lines up with the contents, not with the owner: the root's members are two
    // blanks in, and so is its brace. Empty containers still break the line, so EMPTY closes at
    // four blanks and the array inside LIST at six.
    EXPECT_EQ(engine::JsonIndentedWriter::Write(node),
              "{ \n  \"A\": \"1\", \n  \"EMPTY\": { \n    }, \n  \"LIST\": [ \n"
              "    \"x\", \n    [ \n      ]\n    ], \n  \"NONE\": null\n  }");

    // Escapes, control characters and quotes in keys all come back as they were written.
    const std::string awkward = "tab\tquote\"back\\slash\nline\rfeed\fbell\x07 \xc3\xa9";
    engine::Json texts = engine::Json::MakeObject();
    texts.Set(awkward, awkward);
    const std::string written = engine::JsonIndentedWriter::Write(texts);
    EXPECT_NE(written.find("tab\\tquote\\\"back\\\\slash\\nline\\rfeed\\fbell\\u0007 \xc3\xa9"), std::string::npos);
    const engine::Json::ParseResult read = engine::Json::Parse(written);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.value, texts);
}

TEST_F(LegacySaveTest, EmptyBodyNameLoadsAsTheDefaultBody) {
    Core::playerBodyName = "";
    ASSERT_TRUE(Core::saveGame());
    // The live value changes after the save, so the "001" below can come neither from it nor from
    // the empty text that was stored.
    Core::playerBodyName = "007";
    ASSERT_TRUE(Core::loadGame());
    EXPECT_EQ(Core::playerBodyName, "001");
}

TEST_F(LegacySaveTest, MissingOrDamagedSaveChangesNothingButTheChips) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
    };
    // Each case stops the load at a later stage: no key, text that does not decode, JSON cut off
    // in the middle, and valid JSON whose root is an array.
    for (const Case& c : {Case{"none", std::nullopt}, Case{"not base64", "not base64!"},
                          Case{"not json", Core::Base64Encode("{ \"GOLD\": ")},
                          Case{"not an object", Core::Base64Encode("[ \"1\" ]")}}) {
        engine::Preferences::DeleteKey("DATA");
        if (c.stored) {
            engine::Preferences::SetString("DATA", *c.stored);
        }
        // 77 and 9 are marks to recognise afterwards. Gold must still be 77, while the golden
        // chips fall from 9 to 1, because even a failed load puts the chips back to their starting
        // count.
        Core::SetGold(77);
        ChipStorage::SetGoldenChips(9);
        engine::LogCapture log;
        EXPECT_FALSE(Core::loadGame()) << c.name;
        // No legacy save is an ordinary start (every older screen opened on a new game): no error line.
        if (!c.stored) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        }
        EXPECT_EQ(Core::GetGold(), 77) << c.name;
        EXPECT_EQ(ChipStorage::GetGoldenChips(), 1) << c.name;
    }
    // Members that are missing read as empty and 0.
    engine::Preferences::SetString("DATA", Core::Base64Encode("{}"));
    // An empty object is a valid save, unlike the cases above. Its missing chip count therefore
    // reads as 0, not the 1 that a failed load leaves.
    ASSERT_TRUE(Core::loadGame());
    EXPECT_EQ(Core::GetGold(), 0);
    EXPECT_EQ(ChipStorage::GetGoldenChips(), 0);
    EXPECT_EQ(Core::playerBodyName, "001");
    EXPECT_TRUE(Core::playerParty.units.empty());

    EXPECT_TRUE(Core::SaveDataExists());
    Core::DeleteSaveData();
    EXPECT_FALSE(Core::SaveDataExists());
    // A key that is present but holds empty text counts as no save.
    engine::Preferences::SetString("DATA", "");
    EXPECT_FALSE(Core::SaveDataExists());
}

TEST_F(LegacySaveTest, StorageListRemovesOnlyIndexesItHas) {
    Hatchery::AddUnit(Core::createUnit("ventra", 5));
    Hatchery::AddUnit(Core::createUnit("abaddog", 5));
    // With two units the valid indexes are 0 and 1, so 2 is the first one past the end. Removing 0
    // then moves "abaddog" down into its place.
    EXPECT_FALSE(Hatchery::RemoveUnit(2));
    EXPECT_FALSE(Hatchery::RemoveUnit(-1));
    ASSERT_TRUE(Hatchery::RemoveUnit(0));
    ASSERT_EQ(Hatchery::Count(), 1);
    EXPECT_EQ(Hatchery::units[0]->name, "abaddog");
}

TEST_F(LegacySaveTest, WorldZeroIsAddedOnce) {
    Core::unlockedWorldMapPoints.clear();
    Core::tentativeWorldMapPoints.clear();
    Core::CreateWorldMapData();
    // The 3 is a mark: it would be lost if the second call built the entry again.
    Core::unlockedWorldMapPoints[0].push_back(3);
    engine::LogCapture log;
    Core::CreateWorldMapData();
    // Capture starts after the first call, so both errors belong to the second one, which finds
    // entry 0 already present in each of the two maps.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(Core::unlockedWorldMapPoints.at(0), std::vector<std::int32_t>{3});
    EXPECT_EQ(Core::tentativeWorldMapPoints.at(0), std::vector<std::int32_t>{1}) << "the first route is open";
}

} // namespace
