/*
 * Holds the loader of the online opponents to its contract: what Load reports and leaves behind
 * when a species is unknown, what the finished list contains, and what a second Load does to the
 * records of the first. Load returns no value on success and a message on failure, and Data then
 * gives the list, so each test calls Load before it reads Data. The first test needs a process
 * without species data, while the fixture tests get their content from UnitTestContent.
 */
#include "online/tables/VelkOnlineBots.h"

#include "content/species/VelkMonstersMetadata.h"
#include "core/model/UnitFactory.h"
#include "tests/core/UnitTestContent.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Runs before the species table exists, which only holds in a process of its own (as CTest runs each test).
TEST(VelkOnlineBotsWithoutSpeciesTest, UnknownSpeciesFailsNamingBotAndSpeciesAndKeepsTheList) {
    // With the table present the failure under test could not be provoked, so the test skips
    // instead of failing.
    if (VelkMonstersMetadata::Get("COROZARD")) {
        GTEST_SKIP() << "the species table is already loaded in this process";
    }
    const std::optional<std::string> failure = VelkOnlineBots::Load();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("G:BOT001"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("COROZARD"), std::string::npos) << *failure;
    EXPECT_TRUE(VelkOnlineBots::Data().empty());
}

// The headless engine with the species table, the skill table and the skill trees, every remote value at
// its default.
class VelkOnlineBotsTest : public UnitTestContent {};

TEST_F(VelkOnlineBotsTest, FourteenBotsInTableOrderWithSixUnitsAtLevel99) {
    ASSERT_EQ(VelkOnlineBots::Load(), std::nullopt);
    const auto& bots = VelkOnlineBots::Data();
    // Stops the test on a wrong size, because the cases below index the list up to 13.
    ASSERT_EQ(bots.size(), 14u);
    for (std::size_t index = 0; index < bots.size(); ++index) {
        const VelkOnlineBots::Bot& bot = *bots[index];
        const std::string number = std::to_string(index + 1);
        // Pads the number to three digits: index 0 gives "1" after two zeros, so G:BOT001, and
        // index 13 gives "14" after one, so G:BOT014.
        EXPECT_EQ(bot.gc, "G:BOT" + std::string(3 - number.size(), '0') + number);
        ASSERT_EQ(bot.party.units.size(), 6u) << bot.gc;
        for (const auto& unit : bot.party.units) {
            EXPECT_EQ(unit->level, 99) << bot.gc << " " << unit->name;
            EXPECT_EQ(unit->rebirths, 0) << bot.gc << " " << unit->name;
            EXPECT_EQ(unit->hp, unit->maxHP) << bot.gc << " " << unit->name;
        }
    }

    struct Case {
        int index;
        const char* nickname;
        const char* body;
        std::int32_t seed;
        const char* first;
        const char* last;
    };
    for (const Case c : std::array<Case, 4>{{
             {0, "Ironmantle", "AVATARS/MALE-DEFAULT", 1345891, "COROZARD", "OSTRIDGE"},
             {3, "Definitely Not a Bot", "AVATARS/MALE-DEFAULT", 4345891, "BOXROCK", "PRISMAZOR"},
             {11, "Happiness", "AVATARS/FEMALE-DEFAULT", 90248012, "PORAPORA", "MIGLET"},
             {13, "Train", "AVATARS/FEMALE-DEFAULT", 53481021, "FLOREUS", "TEPHRAGON"},
         }}) {
        const VelkOnlineBots::Bot& bot = *bots[c.index];
        EXPECT_EQ(bot.nickname, c.nickname);
        EXPECT_EQ(bot.body, c.body);
        EXPECT_EQ(bot.seed, c.seed);
        EXPECT_EQ(bot.party.units.front()->name, c.first);
        EXPECT_EQ(bot.party.units.back()->name, c.last);
    }

    // The units are the unit factory's own at level 99.
    const auto fresh = UnitFactory::CreateUnit("COROZARD", 99);
    const auto& corozard = *bots[0]->party.units.front();
    EXPECT_EQ(corozard.maxHP, fresh->maxHP);
    EXPECT_EQ(corozard.attack, fresh->attack);
    EXPECT_EQ(corozard.defense, fresh->defense);

    // A species named twice in one party gives two units of its own.
    const Party& fridge = bots[4]->party;
    EXPECT_EQ(fridge.units[0]->name, "JEETA");
    EXPECT_EQ(fridge.units[3]->name, "JEETA");
    // Compares the pointers, not the stats: one unit shared by both slots would carry a change of
    // level or HP from one to the other.
    EXPECT_NE(fridge.units[0], fridge.units[3]);
}

TEST_F(VelkOnlineBotsTest, ReloadingReplacesTheListAndAChosenBotKeepsItsRecord) {
    ASSERT_EQ(VelkOnlineBots::Load(), std::nullopt);
    // The shared pointer is an owner of its own, so the record outlives its place in the list when
    // Load runs again.
    const std::shared_ptr<VelkOnlineBots::Bot> chosen = VelkOnlineBots::Data()[6];
    chosen->party.units.front()->level = 30;

    ASSERT_EQ(VelkOnlineBots::Load(), std::nullopt);
    ASSERT_EQ(VelkOnlineBots::Data().size(), 14u);
    // Different pointers show that Load built a new record at this index; the level of 99 below
    // shows that the change to 30 stayed with the old one.
    EXPECT_NE(VelkOnlineBots::Data()[6], chosen);
    EXPECT_EQ(VelkOnlineBots::Data()[6]->party.units.front()->level, 99);
    EXPECT_EQ(chosen->nickname, "Pebblepaw");
    EXPECT_EQ(chosen->party.units.front()->level, 30);
}

} // namespace
