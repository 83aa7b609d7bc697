/*
 * Checks what a save records about the world: numbered switches, events killed for good, and
 * species seen or captured. Most tests take a record from NewGame, change it through the save's
 * own methods, and read it back through the getters or straight from the JSON tree underneath.
 * Some edit that tree by hand to produce values the setters do not write. Switch ids start at 1
 * while entries under ROOT start at 0, so switch n stands at index n - 1. The selected edition
 * decides which events may be created and what a new game starts with, so it has to be selected
 * before the call that depends on it.
 */
#include "engine/resources/Resources.h"
#include "tests/core/SaveDataFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;

class SwitchTest : public SaveDataFixture {};

TEST_F(SwitchTest, TheTemplateHoldsAnEntryForEverySwitchInUseAllOff) {
    const auto text = engine::Resources::Text("Velk/PROJECT/engine/control/switches");
    ASSERT_NE(text, nullptr);
    const auto parsed = Json::Parse(*text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const Json& root = parsed.value["ROOT"];
    // The lower bound keeps the loop below from passing on an empty or badly shortened array.
    ASSERT_GE(root.Count(), 1000);
    for (const Json& entry : root.Items()) {
        EXPECT_EQ(entry["VALUE"].Value(), "False");
    }
    const auto save = NewGame();
    // This comparison has to come before the write below, which makes the save differ from the
    // template.
    EXPECT_EQ(save->globalGameSwitches, parsed.value);
    // Every record owns its tree.
    save->SetGlobalSwitch(3, true);
    EXPECT_FALSE(NewGame()->GetGlobalSwitch(3));
}

TEST_F(SwitchTest, SwitchValuesReadAsBooleanWordsOrAnyOtherNonEmptyText) {
    // The word is matched without regard to case or surrounding blanks. Text that is neither word
    // counts as on when it is not empty, so "0" reads as true and only "" and the forms of "False"
    // read as false.
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"TRUE", true}, {" True ", true}, {"False", false}, {"false", false},
        {"1", true},    {"0", true},    {"yes", true},    {"", false},
    };
    auto save = NewGame();
    // The tree is edited directly because the switch setters take a bool and so could not store
    // values such as " True " or "yes".
    Json* root = save->globalGameSwitches.Find("ROOT");
    for (const auto& [value, on] : cases) {
        root->At(0)->Set("VALUE", value);
        EXPECT_EQ(save->GetGlobalSwitch(1), on) << '"' << value << '"';
    }
    // An entry without its VALUE reads as off, and so do ids outside the array: zero, negative
    // ones, and the first id past the last entry.
    root->At(0)->Remove("VALUE");
    EXPECT_FALSE(save->GetGlobalSwitch(1));
    EXPECT_FALSE(save->GetGlobalSwitch(0));
    EXPECT_FALSE(save->GetGlobalSwitch(-4));
    EXPECT_FALSE(save->GetGlobalSwitch(root->Count() + 1));
}

TEST_F(SwitchTest, SettersWriteTrueOrFalseAndRangesIncludeBothEnds) {
    auto save = NewGame();
    // A range whose first id is above its last is empty and is not turned round, so neither 4 nor
    // 5 changes. With equal ends, as in 7 to 7 below, exactly one switch is written.
    save->SetGlobalSwitches(5, 4, true);
    EXPECT_FALSE(save->GetGlobalSwitch(4));
    EXPECT_FALSE(save->GetGlobalSwitch(5));
    save->SetGlobalSwitches(7, 7, true);
    EXPECT_FALSE(save->GetGlobalSwitch(6));
    EXPECT_TRUE(save->GetGlobalSwitch(7));
    EXPECT_FALSE(save->GetGlobalSwitch(8));
    save->SetGlobalSwitches(10, 20, true);
    // This overload takes a list of ids, not a range: it turns off 12 and 15 inside the block 10
    // to 20 that was just turned on.
    save->SetGlobalSwitches(std::vector<int>{12, 15}, false);
    EXPECT_TRUE(save->GetGlobalSwitch(10));
    EXPECT_FALSE(save->GetGlobalSwitch(12));
    EXPECT_TRUE(save->GetGlobalSwitch(20));
    // Index 9 is switch 10 and index 11 is switch 12. The stored text is checked as well as the
    // getter, since the getter would accept other spellings.
    EXPECT_EQ(save->globalGameSwitches["ROOT"][9]["VALUE"].Value(), "True");
    EXPECT_EQ(save->globalGameSwitches["ROOT"][11]["VALUE"].Value(), "False");
}

TEST_F(SwitchTest, WritingASwitchKeepsTheEntrysOtherMembersThroughASaveAndReload) {
    auto save = NewGame();
    // Index 41 is the entry of switch 42. The extra member shows that a write changes VALUE inside
    // the entry instead of replacing the entry, and that saving and loading keep members the
    // switch code does not use.
    save->globalGameSwitches.Find("ROOT")->At(41)->Set("NOTE", "kept");
    save->SetGlobalSwitch(42, true);
    const auto read = VelkSaveData::CreateSaveDataFromString(save->GetStringSaveData());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetGlobalSwitch(42));
    EXPECT_EQ(read->globalGameSwitches["ROOT"][41]["NOTE"].Value(), "kept");
    EXPECT_EQ(read->globalGameSwitches["ROOT"][41]["ID"].Value(), "42");
}

TEST_F(SwitchTest, WritingBeyondTheStoredArrayGrowsItWithOffEntries) {
    // A save written before the template grew keeps its shorter array.
    const auto save =
        VelkSaveData::CreateSaveDataFromString(R"({"PLAYER_NAME":"A", "PARTY":[], "MAP_ID":"1",)"
                                               R"( "SWITCHES":{"ROOT":[ {"VALUE":"True"}, {"VALUE":"False"} ]}})");
    ASSERT_NE(save, nullptr);
    VelkSaveData::ALLOW_WARDENS = false;
    // The array holds two entries, so writing switch 700 has to add 698: ids 3 to 699 as off and
    // 700 as on. The two stored values must survive the growth.
    save->SetGlobalSwitch(700, true);
    EXPECT_EQ(save->globalGameSwitches["ROOT"].Count(), 700);
    EXPECT_TRUE(save->GetGlobalSwitch(1));
    EXPECT_FALSE(save->GetGlobalSwitch(2));
    EXPECT_FALSE(save->GetGlobalSwitch(699));
    EXPECT_TRUE(save->GetGlobalSwitch(700));
    // Index 698 is switch 699, one of the added entries. A missing VALUE would also read as off,
    // so only the raw text shows that the filler really holds "False".
    EXPECT_EQ(save->globalGameSwitches["ROOT"][698]["VALUE"].Value(), "False");
}

TEST_F(SwitchTest, OutOfRangeWritesChangeNothingAndWildRangesEndQuickly) {
    auto save = NewGame();
    const Json before = save->globalGameSwitches;
    save->SetGlobalSwitch(0, true);
    save->SetGlobalSwitch(VelkSaveData::maxSwitchId + 1, true);
    // No id from the lowest int up to 0 is valid. Stepping through them one at a time would take
    // more than two billion rounds, so the range must be cut to valid ids first.
    save->SetGlobalSwitches(std::numeric_limits<int>::min(), 0, true);
    EXPECT_EQ(save->globalGameSwitches, before);
    // A loop that counts up to and including the largest int overflows its counter on the last
    // step, so a range up here must be dropped before it is walked.
    save->SetGlobalSwitches(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max(), true);
    EXPECT_EQ(save->globalGameSwitches, before);
    // Only the upper end is out of range here, so it is cut to maxSwitchId: the array grows to
    // exactly that many entries, 999 onwards is on, and 998 stays off.
    save->SetGlobalSwitches(999, std::numeric_limits<int>::max(), true);
    EXPECT_EQ(save->globalGameSwitches["ROOT"].Count(), VelkSaveData::maxSwitchId);
    EXPECT_TRUE(save->GetGlobalSwitch(VelkSaveData::maxSwitchId));
    EXPECT_FALSE(save->GetGlobalSwitch(998));
}

TEST_F(SwitchTest, CanCreateEventFollowsTheFixedPairsByEdition) {
    struct Case {
        int map;
        int ev;
        bool mobile;
        bool desktop;
    };
    // Several rows sit on both sides of a block's edge: on map 18, events 15 and 18 are refused
    // while 14 and 19 are allowed, and on map 31 the same holds for 9 and 15 against 8 and 16.
    // Rows with differing flags are refused in one edition only.
    const Case cases[] = {
        {133, 12, false, false}, {1, 7, false, false},  {18, 14, true, true},   {18, 15, false, false},
        {18, 18, false, false},  {18, 19, true, true},  {31, 8, true, true},    {31, 9, false, false},
        {31, 15, false, false},  {31, 16, true, true},  {1, 6, true, false},    {414, 18, true, false},
        {38, 22, false, true},   {60, 13, false, true}, {246, 10, false, true}, {52, 7, true, true},
    };
    const auto save = NewGame();
    for (const Case& c : cases) {
        // The same save answers for both editions, so the answer must follow the edition selected
        // at the time of the call, not the one in force when the save was made.
        edition.Select(false);
        EXPECT_EQ(save->CanCreateEvent(c.map, c.ev), c.mobile) << c.map << "/" << c.ev << " mobile";
        edition.Select(true);
        EXPECT_EQ(save->CanCreateEvent(c.map, c.ev), c.desktop) << c.map << "/" << c.ev << " desktop";
    }
}

TEST_F(SwitchTest, KilledEventsStandOnceInRemovalOrderAndMatchExactText) {
    auto save = NewGame();
    save->KillEventPermanently(52, 7);
    EXPECT_EQ(save->permanentlyKilledEvents.ToText(), R"({"52":[ "7" ]})");
    save->KillEventPermanently(52, 7);
    EXPECT_EQ(save->permanentlyKilledEvents.ToText(), R"({"52":[ "7" ]})");
    save->KillEventPermanently(52, 3);
    EXPECT_EQ(save->permanentlyKilledEvents.ToText(), R"({"52":[ "7", "3" ]})");
    // Killing an event again moves it to the end instead of adding a second entry: "7", "3"
    // becomes "3", "7". The earlier repeat left the text unchanged because "7" was the only entry.
    save->KillEventPermanently(52, 7);
    EXPECT_EQ(save->permanentlyKilledEvents.ToText(), R"({"52":[ "3", "7" ]})");
    EXPECT_FALSE(save->CanCreateEvent(52, 3));
    EXPECT_TRUE(save->CanCreateEvent(53, 3));

    // Entries match by exact text: a leading zero is another event.
    save->permanentlyKilledEvents.Set("60", Json::MakeArray()).Add(Json("07"));
    EXPECT_TRUE(save->CanCreateEvent(60, 7));
    // A member that is plain text instead of a list blocks nothing, even when the text equals the
    // event number.
    save->permanentlyKilledEvents.Set("9", Json("8"));
    EXPECT_TRUE(save->CanCreateEvent(9, 8));
    // A damaged member is replaced by a proper list when an event of its map is killed.
    save->KillEventPermanently(9, 8);
    EXPECT_FALSE(save->CanCreateEvent(9, 8));
}

TEST_F(SwitchTest, SpeciesRecordsCompareNamesExactlyAndCountMembers) {
    auto save = NewGame();
    save->SeeZarnling("BERAWN");
    EXPECT_TRUE(save->HasSeenZarnling("BERAWN"));
    EXPECT_FALSE(save->HasSeenZarnling("Berawn"));
    EXPECT_FALSE(save->HasCapturedZarnling("BERAWN"));
    save->CaptureZarnling("GNOB");
    save->CaptureZarnling("GNOB");
    EXPECT_EQ(save->CountCapturedZarnling(), 1);
    // Capturing does not mark a species as seen; the two records are kept apart.
    EXPECT_FALSE(save->HasSeenZarnling("GNOB"));
    // The count goes by members, not by their values: BERAWN and PIRA make 2, although PIRA holds
    // "False" and is not reported as seen.
    save->seenZarnling.Set("PIRA", "False");
    EXPECT_FALSE(save->HasSeenZarnling("PIRA"));
    EXPECT_EQ(save->CountSeenZarnling(), 2);
    EXPECT_FALSE(save->HasSeenZarnling("HOBYN"));
    // Asking about HOBYN must not add it to the record, so the count is still 2.
    EXPECT_EQ(save->CountSeenZarnling(), 2);
}

TEST_F(SwitchTest, DesktopNewGameGetsItsSwitchesAndEveryBody) {
    edition.Select(true);
    const auto save = NewGame();
    for (int id : {12, 14, 195, 214}) {
        EXPECT_TRUE(save->GetGlobalSwitch(id)) << id;
    }
    EXPECT_EQ(save->playerBodies,
              (std::vector<std::string>{"AVATARS/MALE-DEFAULT", "AVATARS/FEMALE-DEFAULT", "AVATARS/MALE-NORMAL",
                                        "AVATARS/FEMALE-FIRE", "AVATARS/MALE-WIND", "AVATARS/FEMALE-ELECTRIC",
                                        "AVATARS/MALE-WATER", "AVATARS/FEMALE-MINERAL", "AVATARS/MALE-PLANT"}));
    EXPECT_EQ(save->petBodies,
              (std::vector<std::string>{"PETS/MONEXUS", "PETS/LUHAVA", "PETS/ANGALO", "PETS/FANFROU", "PETS/FROPIT",
                                        "PETS/FUMOUS", "PETS/MANDRASS", "PETS/MUSTINO", "PETS/VELOKITTI"}));
    edition.Select(false);
    const auto phone = NewGame();
    EXPECT_FALSE(phone->GetGlobalSwitch(12));
    // Outside the desktop edition this call must leave switch 12 off.
    phone->UpdateSteamSwitches();
    EXPECT_FALSE(phone->GetGlobalSwitch(12));
    EXPECT_EQ(phone->petBodies.size(), 2u);
}

} // namespace
