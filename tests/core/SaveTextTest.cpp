/*
 * Writes whole game records to save text, reads them back, and feeds the reader damaged, oversized
 * and absurd texts. Game and GameText complete a test's few keys into a text the reader accepts,
 * and RichRecord fills a record for the round trips. CreateSaveDataFromString either returns a
 * record or refuses with null, and tests check both outcomes, often together with what the read
 * logged. Item amounts, the android flag, the random generator and the target frame rate are
 * shared static state rather than parts of a record, so the order of writes, flag changes and
 * reads inside a test matters.
 */
#include "engine/codec/Json.h"
#include "engine/core/Time.h"
#include "engine/log/LogCapture.h"
#include "tests/core/SaveDataFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace {

using engine::Json;

// A name that needs every kind of escape, and letters beyond ASCII.
const std::string kAwkwardName =
    "Zo\xC3\xAB \"Q\" back\\slash\x01\x1F\nline\ttab \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\x89";

class SaveTextTest : public SaveDataFixture {
protected:
    // A test's members made a game: the keys every game has (a name, a party, a map) added where missing.
    static std::string Game(Json members) {
        // A key the test supplied itself is left alone, even when its value is odd; only missing
        // ones are filled in.
        if (!members.Has("PLAYER_NAME")) {
            members.Set("PLAYER_NAME", "A");
        }
        if (!members.Has("PARTY")) {
            members.Set("PARTY", Json::MakeArray());
        }
        if (!members.Has("MAP_ID")) {
            members.Set("MAP_ID", "1");
        }
        return members.ToText();
    }
    // The literal is parsed and written out again, so the reader sees the text as ToText formats
    // it, not the literal itself.
    static std::string GameText(std::string_view members) { return Game(Json::Parse(members).value); }
    // A late-game playthrough that touches every key: a party of six with statuses and edited skills, a
    // storage box, switches, kills, species records, items, settings and counters.
    std::shared_ptr<VelkSaveData> RichRecord() {
        auto save = NewGame();
        save->playerName = kAwkwardName;
        save->playerBodyName = "AVATARS/FEMALE-FIRE";
        save->petBodyName = "PETS/LUHAVA";
        save->playerBodies.push_back("AVATARS/FEMALE-FIRE");
        save->playerX = 3;
        save->playerY = 11;
        save->mapID = 52;
        save->lastRespawnX = 7;
        save->lastRespawnY = 2;
        save->lastRespawnMapID = 40;
        save->visitedMapHistory = {1, 40, 52};
        int level = 8;
        for (const char* species : {"PLATYFOO", "GNOB", "HOBYN", "ALGAMAID", "PIRA", "BERAWN"}) {
            // Levels run 8, 17, 26, 35, 44, 53, so the last three units get one rebirth and the
            // first three none.
            auto unit = MakeUnit(species, level, level > 30 ? 1 : 0);
            // Half of the maximum lets a round trip show that hit points are read back rather than
            // refilled.
            unit->hp = unit->maxHP / 2;
            unit->exp = level * 3;
            unit->currentStatusEffect = StatusEffect{"POISON", 3};
            save->playerParty.units.push_back(unit);
            level += 9;
        }
        // The second unit loses its first skill, so the round trip also covers a skill list
        // changed after the unit was made.
        save->playerParty.units[1]->UnequipSkill(save->playerParty.units[1]->skills[0]);
        for (const char* species : {"KUMACHO", "GNOB", "DARINE"}) {
            save->playerHatchery.push_back(MakeUnit(species, 60, 1));
        }
        for (const auto* units : {&save->playerParty.units, &save->playerHatchery}) {
            for (const auto& unit : *units) {
                save->SeeZarnling(unit->name);
                save->CaptureZarnling(unit->name);
            }
        }
        // Seen but never captured, unlike the units above, so the two species records can be told
        // apart after reading.
        save->SeeZarnling("ZIEGLER");
        // Ids 1 to 12 inclusive are switched on; the round trip checks 12 as on and 13 as off.
        save->SetGlobalSwitches(1, 12, true);
        save->SetGlobalSwitch(500, true);
        save->SetGlobalSwitch(1000, true);
        save->KillEventPermanently(52, 7);
        save->KillEventPermanently(52, 3);
        save->KillEventPermanently(18, 2);
        // Items live in the static Inventory, not in the record, so building this record also
        // changes the amounts that later code in the same test sees.
        Inventory::Get("POTION")->setAmount(5);
        Inventory::Get("ZARNTRAP")->setAmount(12);
        Inventory::Get("CHARM")->setAmount(1);
        Inventory::Get("CHARM")->equip();
        save->coins = 123456;
        save->diamonds = 830;
        save->goldenBoxes = 2;
        save->silverBoxes = 3;
        save->freeGoldenBoxes = 1;
        save->freeSilverBoxes = 2;
        save->goldenTraps = 4;
        save->playtimeSeconds = 360123;
        save->supportIDs = {3, 17};
        save->zarnboxSeed = -123456789;
        save->zarnboxGoldenTurns = 9;
        save->zarnboxSilverTurns = 14;
        save->settingsMusicVolume = 0.25f;
        // Small enough that the writer uses an exponent: it comes out as "1E-05".
        save->settingsSFXVolume = 0.00001f;
        save->settingsGyroscope = false;
        save->settingsTextSFX = false;
        save->settingsUseIpadBG = false;
        save->settingsSpeedStat = true;
        save->settingsLowFPS = false;
        save->facebookShared = true;
        save->expansionDifficulty = 4;
        save->originDeviceID = "first-device";
        save->victories = 77;
        save->timestamp = 1700000000;
        // A new game's text carries version 0, and reading that would run the steps for older
        // saves and could change the values set above. The latest version keeps the round trip
        // exact.
        save->version = VelkSaveData::gameLatestVersion;
        return save;
    }
};

TEST_F(SaveTextTest, NewGameTextMatchesTheGoldenTextByteForByte) {
    const std::string text = NewGame()->GetStringSaveData();
    EXPECT_TRUE(text.starts_with(R"({"PLAYER_X":"10", "PLAYER_Y":"4", "MAP_ID":"234", "RESPAWN_X":"15", )"
                                 R"("RESPAWN_Y":"5", "RESPAWN_MAP":"1", "DIRECTION":"DOWN", "PLAYER_NAME":"NAME",)"));
    EXPECT_NE(text.find(R"("PARTY":[  ], )"), std::string::npos);
    const std::string golden = ReadTestFile("new-game.json");
    // With four iterators std::mismatch stops at the end of the shorter text. A golden text that
    // merely continued after the written one would thus still give text.end(), and the size check
    // below is what catches it.
    const auto differ = std::mismatch(text.begin(), text.end(), golden.begin(), golden.end());
    EXPECT_EQ(text.size(), golden.size());
    EXPECT_TRUE(differ.first == text.end()) << "first difference at " << (differ.first - text.begin()) << ": "
                                            << std::string(differ.first, text.end()).substr(0, 80);
}

TEST_F(SaveTextTest, WriteReadWriteGivesTheSameTextForARichRecord) {
    const auto save = RichRecord();
    const std::string first = save->GetStringSaveData();
    EXPECT_NE(first.find(R"("SETTINGS-SFX-VOLUME":"1E-05")"), std::string::npos);
    EXPECT_NE(first.find(R"(\"Q\" back\\slash\u0001\u001f\nline\ttab )"), std::string::npos);

    const auto read = VelkSaveData::CreateSaveDataFromString(first);
    ASSERT_NE(read, nullptr);
    // Equal texts show that reading lost nothing that was written, but not that a field was
    // written at all. The checks below cover that side for the fields they name.
    EXPECT_EQ(read->GetStringSaveData(), first);

    EXPECT_EQ(read->playerName, kAwkwardName);
    ASSERT_EQ(read->playerParty.units.size(), 6u);
    ASSERT_EQ(read->playerHatchery.size(), 3u);
    for (std::size_t i = 0; i < 6; ++i) {
        const Unit& written = *save->playerParty.units[i];
        const Unit& back = *read->playerParty.units[i];
        EXPECT_EQ(back.name, written.name);
        EXPECT_EQ(back.hp, written.hp);
        EXPECT_EQ(back.skills, written.skills);
        EXPECT_EQ(back.rebirths, written.rebirths);
        // Battle state is not part of a unit's save object.
        EXPECT_FALSE(back.currentStatusEffect.has_value());
    }
    EXPECT_TRUE(read->GetGlobalSwitch(12));
    EXPECT_FALSE(read->GetGlobalSwitch(13));
    EXPECT_TRUE(read->GetGlobalSwitch(1000));
    EXPECT_FALSE(read->CanCreateEvent(52, 3));
    EXPECT_TRUE(read->HasSeenZarnling("ZIEGLER"));
    EXPECT_FALSE(read->HasCapturedZarnling("ZIEGLER"));
    EXPECT_FLOAT_EQ(read->settingsSFXVolume, 0.00001f);
    EXPECT_EQ(read->zarnboxSeed, -123456789);
    EXPECT_EQ(Inventory::amount("POTION"), 5);
    EXPECT_EQ(read->GetSilverTraps(), 12);
    EXPECT_TRUE(Inventory::Get("CHARM")->equipped());
}

TEST_F(SaveTextTest, ScrambledTextReadsBackWithTheAndroidFlagOnAndOff) {
    const auto save = RichRecord();
    const std::string plain = save->GetStringSaveData();
    // The flag decides how GetStringSaveData writes: plain JSON while it is on, scrambled text
    // while it is off. The plain text is therefore taken first.
    VelkSaveData::android = false;
    const std::string scrambled = save->GetStringSaveData();
    EXPECT_TRUE(scrambled.ends_with("!=="));
    EXPECT_EQ(VelkSaveData::unprotectString(scrambled), plain);

    for (bool android : {false, true}) {
        VelkSaveData::android = android;
        const auto read = VelkSaveData::CreateSaveDataFromString(scrambled);
        ASSERT_NE(read, nullptr) << "android " << android;
        EXPECT_EQ(read->playerName, kAwkwardName);
        EXPECT_EQ(read->playerParty.units.size(), 6u);
    }
}

TEST_F(SaveTextTest, AbsentKeysTakeTheDefaultsOfTheKeyTable) {
    engine::LogCapture log;
    // The keys every game has (its name, party and map), and nothing else.
    const auto save = VelkSaveData::CreateSaveDataFromString(R"({"PLAYER_NAME":"", "PARTY":[], "MAP_ID":"0"})");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->playerX, 0);
    EXPECT_EQ(save->playerY, 0);
    EXPECT_EQ(save->mapID, 0);
    EXPECT_EQ(save->lastRespawnX, 0);
    EXPECT_EQ(save->lastRespawnMapID, 0);
    EXPECT_EQ(save->playerName, "");
    EXPECT_EQ(save->playerBodyName, "");
    EXPECT_EQ(save->coins, 0);
    EXPECT_EQ(save->supportCode, 0);
    EXPECT_EQ(save->zarnboxSeed, 0);
    // Not every default is zero: this one is -7, and further down come the two pets, the 0.5
    // volumes and several flags that start on.
    EXPECT_EQ(save->expansionDifficulty, -7);
    EXPECT_TRUE(save->playerParty.units.empty());
    EXPECT_TRUE(save->playerHatchery.empty());
    EXPECT_TRUE(save->playerBodies.empty());
    EXPECT_EQ(save->petBodies, (std::vector<std::string>{"PETS/MONEXUS", "PETS/LUHAVA"}));
    EXPECT_TRUE(save->supportIDs.empty());
    EXPECT_TRUE(log.Contains("Didn't find support IDs array"));
    EXPECT_FLOAT_EQ(save->settingsMusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(save->settingsSFXVolume, 0.5f);
    EXPECT_TRUE(save->settingsGyroscope);
    EXPECT_TRUE(save->settingsTextSFX);
    EXPECT_TRUE(save->settingsUseIpadBG);
    EXPECT_FALSE(save->settingsSpeedStat);
    EXPECT_TRUE(save->visitedMapHistory.empty());
    EXPECT_EQ(save->originDeviceID, kDevice);
    EXPECT_EQ(save->seenZarnling.Count(), 0);
    EXPECT_EQ(save->version, VelkSaveData::gameLatestVersion);
    EXPECT_EQ(save->timestamp, 0);
    EXPECT_EQ(save->victories, 0);
    // A save without switches still gets the wardens' switch 500, and the array grows to hold it.
    EXPECT_TRUE(save->GetGlobalSwitch(500));
    EXPECT_FALSE(save->GetGlobalSwitch(499));
    // Ids start at 1, so an array that just holds id 500 has 500 entries.
    EXPECT_EQ(save->globalGameSwitches["ROOT"].Count(), 500);
    for (const InventoryEntry& item : Inventory::items()) {
        EXPECT_EQ(item.amount(), 0) << item.id;
    }
}

TEST_F(SaveTextTest, SettingsGroupsAreReadOnlyWithTheirFirstKey) {
    // The volume group is read only with the music volume, the tablet group only with its background flag.
    const auto save = VelkSaveData::CreateSaveDataFromString(GameText(
        R"({"SETTINGS-SFX-VOLUME":"0.1", "SETTINGS-GYROSCOPE":"0", "SETTINGS-SPEED":"1", "SETTINGS-LOW-FPS":"1"})"));
    ASSERT_NE(save, nullptr);
    EXPECT_FLOAT_EQ(save->settingsSFXVolume, 0.5f);
    EXPECT_TRUE(save->settingsGyroscope);
    EXPECT_FALSE(save->settingsSpeedStat);
    // The low frame rate flag belongs to neither group: it is read on its own here and applied at
    // once, taking the target to 35.
    EXPECT_TRUE(save->settingsLowFPS);
    EXPECT_EQ(engine::Time::targetFrameRate(), 35);

    const auto other = VelkSaveData::CreateSaveDataFromString(
        GameText(R"({"SETTINGS-MUSIC-VOLUME":" 1E-05 ", "SETTINGS-SFX-VOLUME":"loud", "SETTINGS-GYROSCOPE":"true",)"
                 R"( "SETTINGS-IPAD-BG":"0", "SETTINGS-SPEED":"1", "FACEBOOK-LIKED":"01", "COINS":{"A":"1"}})"));
    ASSERT_NE(other, nullptr);
    // Spaces around a number are accepted, and the exponent form is read back as 0.00001. A text
    // that is no number, such as "loud", gives 0 and not 0.5, which stands in for an absent or
    // non-finite volume.
    EXPECT_FLOAT_EQ(other->settingsMusicVolume, 0.00001f);
    EXPECT_FLOAT_EQ(other->settingsSFXVolume, 0.0f);
    // Flags are on only when they read as the integer 1.
    EXPECT_FALSE(other->settingsGyroscope);
    // The text gives no key for this flag, and with both groups' first keys present it reads as
    // off; with neither present the default was on.
    EXPECT_FALSE(other->settingsTextSFX);
    EXPECT_FALSE(other->settingsUseIpadBG);
    EXPECT_TRUE(other->settingsSpeedStat);
    // "01" counts as on because it is the integer 1, while "true" above does not.
    EXPECT_TRUE(other->facebookLiked);
    EXPECT_EQ(other->coins, 0);
    // The first read left the target at 35; reading a save without the low frame rate key puts it
    // back to 60.
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(SaveTextTest, ASaveWithDamagedUnitsLoadsTheOtherUnitsWithALogLine) {
    const auto good = MakeUnit("GNOB", 12);
    Json unknownSpecies = good->getJsonData();
    unknownSpecies.Set("NAME", "NOSUCHSPECIES");
    Json unknownSkill = good->getJsonData();
    Json skills = Json::MakeArray();
    // Only the unknown id 99999 is dropped, leaving 5, 0, 0, 0; the unit itself is kept.
    for (const char* id : {"5", "99999", "0", "0"}) {
        skills.Add(Json(id));
    }
    unknownSkill.Set("SKILLS", skills);
    Json party = Json::MakeArray();
    // Four entries go in and two units come out: the good one and the one with the unknown skill.
    // The unknown species and the plain text are left out.
    party.Add(good->getJsonData());
    party.Add(unknownSpecies);
    party.Add(Json("not a unit"));
    party.Add(unknownSkill);
    Json text = Json::MakeObject();
    text.Set("PARTY", party);
    Json hatchery = Json::MakeArray();
    // An array is no unit either, so the storage box ends up with just the good one after it.
    hatchery.Add(Json::MakeArray());
    hatchery.Add(good->getJsonData());
    text.Set("HATCHERY", hatchery);

    engine::LogCapture log;
    const auto save = VelkSaveData::CreateSaveDataFromString(Game(text));
    ASSERT_NE(save, nullptr);
    ASSERT_EQ(save->playerParty.units.size(), 2u);
    EXPECT_EQ(save->playerParty.units[1]->skills, (std::array<std::int32_t, 4>{5, 0, 0, 0}));
    EXPECT_EQ(save->playerHatchery.size(), 1u);
    EXPECT_TRUE(log.Contains("NOSUCHSPECIES"));
    EXPECT_TRUE(log.Contains("not an object"));
    EXPECT_TRUE(log.Contains("99999"));
    EXPECT_TRUE(save->HasCapturedZarnling("GNOB"));
}

// A unit that this build cannot read may be readable by another build or a fixed species table: the next
// save writes it back as it was stored, at its place, while the game itself only sees readable units.
TEST_F(SaveTextTest, UnreadableUnitsAreWrittenBackAtTheirPlacesByTheNextSave) {
    const Json first = MakeUnit("GNOB", 12)->getJsonData();
    const Json second = MakeUnit("PIRA", 20)->getJsonData();
    Json futureSpecies = MakeUnit("HOBYN", 30)->getJsonData();
    futureSpecies.Set("NAME", "SPECIES-OF-A-LATER-BUILD");
    // The party holds, in order, a readable unit, an unknown species, a bare text and a readable
    // unit; the storage box holds a number and a readable unit.
    const Json text = Json::Parse(R"({"PARTY": [ )" + first.ToText() + ", " + futureSpecies.ToText() + R"(, "x", )" +
                                  second.ToText() + R"( ], "HATCHERY": [ 7, )" + first.ToText() + " ]}")
                          .value;
    ASSERT_TRUE(text.IsObject());

    const auto save = VelkSaveData::CreateSaveDataFromString(Game(text));
    ASSERT_NE(save, nullptr);
    ASSERT_EQ(save->playerParty.units.size(), 2u);
    // PIRA is stored fourth but comes second here, since the game's list closes up over the
    // unreadable entries.
    EXPECT_EQ(save->playerParty.units[1]->name, "PIRA");
    ASSERT_EQ(save->playerHatchery.size(), 1u);
    EXPECT_FALSE(save->HasSeenZarnling("SPECIES-OF-A-LATER-BUILD"));

    // Written back in place; a unit caught since then goes after them.
    save->ReceiveUnit(MakeUnit("ALGAMAID", 5));
    const Json written = Json::Parse(save->GetStringSaveData()).value;
    const Json& party = written["PARTY"];
    // Four stored places plus the unit just received: the two kept entries return to places 1 and
    // 2, counted from 0, and the newcomer takes place 4.
    ASSERT_EQ(party.Count(), 5);
    EXPECT_EQ(party[0]["NAME"].Value(), "GNOB");
    EXPECT_EQ(party[1], futureSpecies);
    EXPECT_EQ(party[2], Json("x"));
    EXPECT_EQ(party[3]["NAME"].Value(), "PIRA");
    EXPECT_EQ(party[4]["NAME"].Value(), "ALGAMAID");
    ASSERT_EQ(written["HATCHERY"].Count(), 2);
    // The bare number 7 is kept too, and after writing it equals the text value "7".
    EXPECT_EQ(written["HATCHERY"][0], Json("7"));

    // And they survive any number of reads and saves, also when the readable units are gone.
    const auto again = VelkSaveData::CreateSaveDataFromString(save->GetStringSaveData());
    ASSERT_NE(again, nullptr);
    // With the readable units gone, the kept entries close up and take places 0 and 1 in their old
    // order.
    again->playerParty.units.clear();
    const Json last = Json::Parse(again->GetStringSaveData()).value;
    ASSERT_EQ(last["PARTY"].Count(), 2);
    EXPECT_EQ(last["PARTY"][0], futureSpecies);
    EXPECT_EQ(last["PARTY"][1], Json("x"));
}

// The kept units hold their places in the party: a unit received into a party of six stored units, some of
// them unreadable, goes to the storage box, so the save never writes a party of seven.
TEST_F(SaveTextTest, UnreadablePartyUnitsCountTowardsTheSixAUnitFits) {
    struct Case {
        int readable;
        int unreadable;
        bool joins;
    };
    // The three cases with six stored entries, readable or not, refuse the new unit: 4 + 2, 5 + 1
    // and 0 + 6. With 3 + 2 = 5 one place is left, so the unit joins and the party is written with
    // six.
    for (const Case& c : {Case{4, 2, false}, Case{5, 1, false}, Case{0, 6, false}, Case{3, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.readable) + " readable, " + std::to_string(c.unreadable) + " unreadable");
        Json party = Json::MakeArray();
        for (int i = 0; i < c.unreadable; ++i) {
            party.Add(Json("kept " + std::to_string(i)));
        }
        for (int i = 0; i < c.readable; ++i) {
            party.Add(MakeUnit("GNOB", 10 + i)->getJsonData());
        }
        Json text = Json::MakeObject();
        text.Set("PARTY", party);
        const auto save = VelkSaveData::CreateSaveDataFromString(Game(text));
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->PartyCount(), c.readable + c.unreadable);
        EXPECT_EQ(save->PartyHasRoom(), c.joins);

        auto caught = MakeUnit("PIRA", 20);
        // One hit point makes healing visible: a unit sent to the storage box must have full hit
        // points there.
        caught->hp = 1;
        save->ReceiveUnit(caught);
        const Json written = Json::Parse(save->GetStringSaveData()).value;
        EXPECT_EQ(written["PARTY"].Count(), c.readable + c.unreadable + (c.joins ? 1 : 0));
        EXPECT_LE(written["PARTY"].Count(), VelkSaveData::partyLimit);
        ASSERT_EQ(written["HATCHERY"].Count(), c.joins ? 0 : 1);
        if (!c.joins) {
            EXPECT_EQ(written["HATCHERY"][0]["NAME"].Value(), "PIRA");
            EXPECT_EQ(save->playerHatchery[0]->hp, save->playerHatchery[0]->maxHP);
        }
    }
}

// A damaged or edited save can hold more than the game ever keeps. Read, it keeps what the game can hold:
// six party units in stored order with the rest moved to the storage box (no unit lost), the ten latest map
// loads, the switch ids a script can write, each body and applied fix once; the next save is as small.
TEST_F(SaveTextTest, OversizedListsAreBoundWhenReadAndStaySoWhenWrittenBack) {
    const std::string unit = MakeUnit("GNOB", 12)->getJsonData().ToText();
    const std::string kept = MakeUnit("PIRA", 20)->getJsonData().ToText();
    const auto repeated = [](const std::string& element, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            list += (i == 0 ? "" : ", ") + element;
        }
        return list;
    };
    std::string maps;
    // The map ids cycle through 0 to 499. A million is a multiple of 500, so the last entry is 499
    // and the ten latest loads are 490 to 499.
    for (int i = 0; i < 1000000; ++i) {
        maps += (i == 0 ? "\"" : ", \"") + std::to_string(i % 500) + "\"";
    }
    for (int partySize : {7, 5000}) {
        SCOPED_TRACE(partySize);
        // The unreadable first entry takes one of the six party places and partySize - 1 readable
        // units follow, so five of them stay. The stored PIRA is alone in the box and the surplus
        // joins behind it.
        const std::string text = R"({"PARTY": [ "unreadable", )" + repeated(unit, partySize - 1) +
                                 R"( ], "HATCHERY": [ )" + kept + R"( ], "VISITED_MAPS": [ )" + maps +
                                 R"( ], "SWITCHES": {"ROOT": [ )" + repeated(R"({"VALUE":"True"})", 20000) +
                                 R"( ]}, "PLAYER_BODIES": [ )" + repeated(R"("AVATARS/MALE-DEFAULT")", 3000) +
                                 R"(, "AVATARS/FEMALE-FIRE" ], "SUPPORT_IDS": [ "3", "17", "3" ]})";
        engine::LogCapture log;
        const auto save = VelkSaveData::CreateSaveDataFromString(GameText(text));
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->PartyCount(), 6);
        EXPECT_EQ(save->playerParty.units.size(), 5u);
        // For 7 this is 1 + 7 - 6 = 2 and for 5000 it is 4995: the unit already stored plus those
        // that did not fit.
        ASSERT_EQ(save->playerHatchery.size(), static_cast<std::size_t>(1 + partySize - 6));
        EXPECT_EQ(save->playerHatchery[0]->name, "PIRA");
        EXPECT_EQ(save->visitedMapHistory, (std::vector<int>{490, 491, 492, 493, 494, 495, 496, 497, 498, 499}));
        EXPECT_EQ(save->playerBodies, (std::vector<std::string>{"AVATARS/MALE-DEFAULT", "AVATARS/FEMALE-FIRE"}));
        // Repeats are dropped and the order of first appearance is kept: 3, 17, 3 becomes 3, 17.
        EXPECT_EQ(save->supportIDs, (std::vector<int>{3, 17}));
        EXPECT_TRUE(save->GetGlobalSwitch(VelkSaveData::maxSwitchId));
        EXPECT_TRUE(log.Contains("The save's PARTY holds " + std::to_string(partySize)));
        EXPECT_TRUE(log.Contains("The save's VISITED_MAPS holds 1000000 entries"));

        const std::string written = save->GetStringSaveData();
        EXPECT_LT(written.size(), 8u * 1024 * 1024);
        // Counts are checked on the written text as well, so a list cut only in memory would not
        // pass.
        const Json tree = Json::Parse(written).value;
        EXPECT_EQ(tree["PARTY"].Count(), 6);
        EXPECT_EQ(tree["PARTY"][0], Json("unreadable"));
        EXPECT_EQ(tree["HATCHERY"].Count(), 1 + partySize - 6);
        EXPECT_EQ(tree["VISITED_MAPS"].Count(), VelkSaveData::visitedMapHistoryLength);
        // 20000 switches went in; the written array stops at the highest id allowed.
        EXPECT_EQ(tree["SWITCHES"]["ROOT"].Count(), VelkSaveData::maxSwitchId);
    }
}

// A repeated key must not let a later, emptier value replace what the game wrote: the first one is read.
TEST_F(SaveTextTest, ARepeatedKeyKeepsItsFirstValueWithALogLine) {
    const std::string unit = MakeUnit("GNOB", 12)->getJsonData().ToText();
    const std::string text = R"({"PLAYER_NAME":"ASH", "MAP_ID":"1", "PARTY":[ )" + unit +
                             R"( ], "COINS":"40", "PARTY":[  ], "PLAYER_NAME":"", "COINS":"0"})";
    engine::LogCapture log;
    // The text goes in directly, with the required keys already in it. GameText would parse and
    // rewrite it first, and the repeats have to be what the reader itself sees.
    const auto save = VelkSaveData::CreateSaveDataFromString(text);
    ASSERT_NE(save, nullptr);
    ASSERT_EQ(save->playerParty.units.size(), 1u);
    EXPECT_EQ(save->playerParty.units[0]->name, "GNOB");
    EXPECT_EQ(save->playerName, "ASH");
    EXPECT_EQ(save->coins, 40);
    // The keys are named in the order in which they repeat, not in the order of their first
    // values.
    EXPECT_TRUE(log.Contains(R"(repeats 3 keys ("PARTY", "PLAYER_NAME", "COINS"); the first value of each is kept)"));
    EXPECT_EQ(Json::Parse(save->GetStringSaveData()).value["PARTY"].Count(), 1);
}

TEST_F(SaveTextTest, ArraysStoredAsSomethingElseReadAsEmptyWithALogLine) {
    // A party that is no list is no game at all (see ATextWithoutNamePartyOrMapIsNotAGame).
    for (const char* key : {"HATCHERY", "PLAYER_BODIES", "VISITED_MAPS"}) {
        SCOPED_TRACE(key);
        Json text = Json::MakeObject();
        Json object = Json::MakeObject();
        // An object in place of the list, even one that looks like a unit, must not be taken as a
        // one-unit list.
        object.Set("NAME", "GNOB");
        text.Set(key, object);
        engine::LogCapture log;
        const auto save = VelkSaveData::CreateSaveDataFromString(Game(text));
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->playerParty.units.empty());
        EXPECT_TRUE(save->playerHatchery.empty());
        EXPECT_TRUE(log.Contains(std::string("The save's ") + key + " is not an array"));
    }
}

// "NaN" and "Infinity" parse as numbers; read as such they would be written back and spread into every sum.
TEST_F(SaveTextTest, RealsThatAreNotFiniteReadAsTheirDefaults) {
    Json unit = MakeUnit("GNOB", 12)->getJsonData();
    for (const char* value : {"NaN", "Infinity", "-Infinity", " nan "}) {
        SCOPED_TRACE(value);
        unit.Set("SPEED", value);
        Json party = Json::MakeArray();
        party.Add(unit);
        Json text = Json::MakeObject();
        text.Set("PARTY", party);
        text.Set("SETTINGS-MUSIC-VOLUME", value);
        text.Set("SETTINGS-SFX-VOLUME", value);
        // A current save: an older one would have its stats rebuilt on reading.
        text.Set("VERSION", Json::FromInt(VelkSaveData::gameLatestVersion));
        const auto save = VelkSaveData::CreateSaveDataFromString(Game(text));
        ASSERT_NE(save, nullptr);
        EXPECT_FLOAT_EQ(save->settingsMusicVolume, 0.5f);
        EXPECT_FLOAT_EQ(save->settingsSFXVolume, 0.5f);
        ASSERT_EQ(save->playerParty.units.size(), 1u);
        // A unit's speed falls back to 0, whereas the volumes fall back to 0.5.
        EXPECT_EQ(save->playerParty.units[0]->speed, 0.0f);
        const Json written = Json::Parse(save->GetStringSaveData()).value;
        EXPECT_EQ(written["SETTINGS-MUSIC-VOLUME"].Value(), "0.5");
        EXPECT_EQ(written["PARTY"][0]["SPEED"].Value(), "0");
    }
}

TEST_F(SaveTextTest, ARefusedTextLeavesTheCurrentRecordItemsAndGeneratorUntouched) {
    VelkSaveData::current = RichRecord();
    const auto current = VelkSaveData::current;
    // GetStringSaveData scrambles with the flag off, so it is cleared for this one write and set
    // again before the cases run.
    const std::string scrambledGood = [&] {
        VelkSaveData::android = false;
        std::string text = current->GetStringSaveData();
        VelkSaveData::android = true;
        return text;
    }();
    std::string damagedLayer = scrambledGood;
    // '*' lies outside the Base64 alphabet, so the decoding cannot go through.
    damagedLayer[damagedLayer.size() / 2] = '*';

    struct Case {
        const char* what;
        bool android;
        std::string text;
    };
    // The scrambled text cut to a third gets its ending back, so it still looks scrambled from
    // outside and has to be refused on its contents.
    const std::vector<Case> cases = {
        {"not JSON", true, "this is not a save"},
        {"cut-off JSON", true, R"({"PLAYER_X":"10", "PARTY":[ )"},
        {"a JSON array", true, "[ ]"},
        {"the empty text", true, ""},
        {"the empty text, flag off", false, ""},
        {"plain JSON with the flag off", false, R"({"PLAYER_X":"10"})"},
        {"a damaged scrambled layer", true, damagedLayer},
        {"a scrambled text cut short", false, scrambledGood.substr(0, scrambledGood.size() / 3) + "!=="},
        {"only the ending", false, "!=="},
    };
    for (const Case& c : cases) {
        VelkSaveData::android = c.android;
        // The generator's state is taken before the read: a refused text must draw no random
        // numbers, or later draws would change.
        const auto state = engine::Random::GetState();
        engine::LogCapture log;
        EXPECT_EQ(VelkSaveData::CreateSaveDataFromString(c.text), nullptr) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.what;
        // This compares which record is current, not what it holds; the item amount below guards
        // the shared inventory.
        EXPECT_EQ(VelkSaveData::current, current) << c.what;
        EXPECT_EQ(Inventory::amount("POTION"), 5) << c.what;
        EXPECT_TRUE(engine::Random::GetState() == state) << c.what;
    }
}

} // namespace

namespace {

// Counts the captured lines that contain `part`.
int LinesWith(const engine::LogCapture& log, std::string_view part) {
    const auto lines = log.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
        return line.text.find(part) != std::string::npos;
    }));
}

} // namespace

// A save edited or damaged into absurd numbers reads as the nearest game the rules allow: levels 1 to 100,
// at most ten rebirths (stats rebuilt from them), no negative stat, amount or counter, and an integer text
// past the range held at its end rather than read as 0. Each value held back is logged once, however often
// a start reads the save.
TEST_F(SaveTextTest, AbsurdNumbersAreHeldToTheirMeaningWhenReadWithOneLogLineEach) {
    auto game = NewGame();
    game->playerName = "ABSURD";
    game->playerParty.units.push_back(MakeUnit("GNOB", 10));
    game->playerHatchery.push_back(MakeUnit("HOBYN", 20));
    const auto base = Json::Parse(game->GetStringSaveData());
    ASSERT_TRUE(base.ok);
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::function<void(const VelkSaveData&)> check;
        const char* logged;
    };
    const auto unit = [](Json& data, const char* list, const char* key, const char* value) {
        // Find and At lead into the tree itself, so the first unit of the list is changed in
        // place.
        data.Find(list)->At(0)->Set(key, value);
    };
    const Case cases[] = {
        {"a level of -5 and ATTACK -10",
         [&](Json& d) {
             unit(d, "PARTY", "LEVEL", "-5");
             unit(d, "PARTY", "ATTACK", "-10");
         },
         [](const VelkSaveData& s) {
             const Unit& u = *s.playerParty.units.at(0);
             EXPECT_EQ(u.level, 1);
             // The attack expected is that of a new level 1 unit, so the stat follows the
             // corrected level and not the stored -10.
             EXPECT_EQ(u.attack, UnitFactory::CreateUnit("GNOB", 1)->attack);
         },
         "PARTY unit 1 LEVEL -5"},
        {"a million rebirths", [&](Json& d) { unit(d, "PARTY", "REBIRTHS", "1000000"); },
         [](const VelkSaveData& s) {
             const Unit& u = *s.playerParty.units.at(0);
             EXPECT_EQ(u.rebirths, 10);
             // Stats must match a unit made with ten rebirths, the held value, not the million in
             // the text.
             EXPECT_EQ(u.maxHP, UnitFactory::CreateUnit("GNOB", 10, 10)->maxHP);
             EXPECT_LE(u.hp, u.maxHP);
         },
         "PARTY unit 1 REBIRTHS 1000000"},
        {"hit points past the integer range", [&](Json& d) { unit(d, "PARTY", "HP", "99999999999999999999"); },
         [](const VelkSaveData& s) {
             const Unit& u = *s.playerParty.units.at(0);
             // The number is held at the top of the integer range and then cut to the unit's
             // maximum. Read as 0, it would mean a fainted unit.
             EXPECT_GT(u.hp, 0) << "not fainted";
             EXPECT_EQ(u.hp, u.maxHP);
         },
         "PARTY unit 1 HP 99999999999999999999"},
        {"a stored level of 5000", [&](Json& d) { unit(d, "HATCHERY", "LEVEL", "5000"); },
         [](const VelkSaveData& s) { EXPECT_EQ(s.playerHatchery.at(0)->level, 100); }, "HATCHERY unit 1 LEVEL 5000"},
        {"gold of -2^31", [](Json& d) { d.Set("COINS", "-2147483648"); },
         [](const VelkSaveData& s) { EXPECT_EQ(s.coins, 0); }, "COINS -2147483648"},
        {"negative diamonds", [](Json& d) { d.Set("DIAMONDS", "-1"); },
         [](const VelkSaveData& s) { EXPECT_EQ(s.diamonds, 0); }, "DIAMONDS -1"},
        {"negative prize boxes", [](Json& d) { d.Set("GOLDEN_BOXES", "-4"); },
         [](const VelkSaveData& s) { EXPECT_EQ(s.goldenBoxes, 0); }, "GOLDEN_BOXES -4"},
        {"negative play time", [](Json& d) { d.Set("PLAYTIME", "-100"); },
         [](const VelkSaveData& s) { EXPECT_EQ(s.playtimeSeconds, 0); }, "PLAYTIME -100"},
        {"a negative item amount",
         [](Json& d) {
             // The whole item list is replaced by one entry. The logged line names an item by its
             // id, where units are named by their position counted from 1.
             Json potion = Json::MakeObject();
             potion.Set("ID", "POTION");
             potion.Set("AMOUNT", "-3");
             Json items = Json::MakeArray();
             items.Add(std::move(potion));
             d.Set("INVENTORY", std::move(items));
         },
         [](const VelkSaveData&) { EXPECT_EQ(Inventory::Get("POTION")->amount(), 0); }, "INVENTORY POTION AMOUNT -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy of the parsed tree per case keeps one edit from reaching the next.
        Json data = base.value;
        c.edit(data);
        const std::string text = data.ToText();
        engine::LogCapture log;
        // Both reads fall within one capture, so the count of 1 below shows that the second read
        // stays silent about the same value.
        for (int read = 0; read < 2; ++read) {
            const auto save = VelkSaveData::CreateSaveDataFromString(text);
            ASSERT_NE(save, nullptr);
            c.check(*save);
        }
        EXPECT_EQ(LinesWith(log, c.logged), 1);
    }
}

// A text that parses but lacks the name, the party or the map is no game; the refusal is logged once.
TEST_F(SaveTextTest, ATextWithoutNamePartyOrMapIsNotAGame) {
    // The texts lack, in turn, all three keys, name and party, the party alone and the map; the
    // last has a name that is an array instead of a text.
    for (const char* text :
         {"{}", R"({"MAP_ID":"1","PLAYER_X":"3","PLAYER_Y":"4"})", R"({"PLAYER_NAME":"A","MAP_ID":"1"})",
          R"({"PLAYER_NAME":"A","PARTY":[]})", R"({"PLAYER_NAME":["A"],"PARTY":[],"MAP_ID":"1"})"}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        EXPECT_EQ(VelkSaveData::CreateSaveDataFromString(text), nullptr);
        // ReadSaveTextTree refuses the same text, yet the error count stays at 1 across both
        // calls.
        EXPECT_FALSE(VelkSaveData::ReadSaveTextTree(text).has_value());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
    // The three keys alone are enough, even with an empty party.
    EXPECT_NE(VelkSaveData::CreateSaveDataFromString(R"({"PLAYER_NAME":"A","PARTY":[],"MAP_ID":"1"})"), nullptr);
}
