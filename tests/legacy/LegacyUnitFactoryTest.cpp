/*
 * Checks how Core builds units from the species registry, changes their level, and hands them to
 * the party or to Hatchery storage, along with the item, checkpoint and text helpers reached
 * through the same Core. A unit comes from createUnit and goes through ReceiveUnit, which fills
 * six party places before storage is used. Core and Hatchery keep this state in static members, so
 * the tests count on the fixture starting them with an empty party and empty storage.
 */
#include "core/model/Inventory.h"
#include "core/model/Party.h"
#include "core/model/Unit.h"
#include "engine/log/LogCapture.h"
#include "legacy/state/Hatchery.h"
#include "legacy/tables/MapCheckpoints.h"
#include "tests/legacy/LegacyStateFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class LegacyUnitFactoryTest : public LegacyStateFixture {};

// Every registry species has hp 50, mp 100, attack 12, defense 3 and speed 0.04.
TEST_F(LegacyUnitFactoryTest, UnitsGrowFromTheRegistryBaseValues) {
    struct Case {
        int level;
        int hp, mp, attack, defense;
        float speed;
        int nextExp;
    };
    // The figures fit linear growth with the fraction dropped: hp gains 50/6 a level, so level 5
    // gives 91.67, held as 91, and level 10 gives 133.3, held as 133. Level 0 leaves the base
    // values as they are and needs no experience.
    for (const Case& c : {Case{5, 91, 150, 24, 5, 0.0566667f, 50}, Case{10, 133, 200, 36, 8, 0.0733333f, 100},
                          Case{0, 50, 100, 12, 3, 0.04f, 0}}) {
        const std::shared_ptr<Unit> unit = Core::createUnit("ventra", c.level);
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->name, "ventra");
        EXPECT_EQ(unit->level, c.level);
        EXPECT_EQ(unit->hp, c.hp) << c.level;
        EXPECT_EQ(unit->maxHP, c.hp);
        EXPECT_EQ(unit->mp, c.mp);
        EXPECT_EQ(unit->maxMP, c.mp);
        EXPECT_EQ(unit->attack, c.attack);
        EXPECT_EQ(unit->defense, c.defense);
        EXPECT_NEAR(unit->speed, c.speed, 1e-6f);
        EXPECT_EQ(unit->exp, 0);
        EXPECT_EQ(unit->nextEXP, c.nextExp);
    }
}

TEST_F(LegacyUnitFactoryTest, SkillsOfTheTreeFillTheSlotsFromTheFirst) {
    const std::shared_ptr<Unit> unit = Core::createUnit("VENTRA", 30);
    ASSERT_TRUE(unit);
    const std::vector<int> known = SkillTreeDatabase::getSkillsForMonster("VENTRA", 30, 0);
    ASSERT_FALSE(known.empty());
    const int real = unit->countRealSkills();
    // Four slots cap the result: a species with six known skills fills four, one with two fills
    // two and leaves 0 in the rest.
    EXPECT_EQ(real, std::min<int>(4, static_cast<int>(known.size())));
    for (int slot = 0; slot < Unit::skillSlots; ++slot) {
        if (slot < real) {
            EXPECT_NE(std::find(known.begin(), known.end(), unit->skills[slot]), known.end());
        } else {
            EXPECT_EQ(unit->skills[slot], 0);
        }
    }
    EXPECT_EQ(Core::createUnit("NO SUCH SPECIES", 5), nullptr);
}

TEST_F(LegacyUnitFactoryTest, LevelChangeReportsGainsAndNeverRaisesHp) {
    const std::shared_ptr<Unit> unit = Core::createUnit("ventra", 5);
    ASSERT_TRUE(unit);
    const std::array<int, Unit::skillSlots> skills = unit->skills;
    unit->hp = 40;
    unit->exp = 7;
    Core::LevelGains gains = Core::changeUnitLevel(*unit, 10);
    // Gains are the differences between the two levels, such as HP 133 - 91 = 42. SPEED is copied
    // from the result so that float rounding cannot break the map comparison; its value is checked
    // on its own below.
    const Core::LevelGains expected{{"HP", 42.0f},     {"MP", 50.0f},   {"ATTACK", 12.0f},
                                    {"DEFENSE", 3.0f}, {"LEVEL", 5.0f}, {"SPEED", gains["SPEED"]}};
    EXPECT_EQ(gains, expected);
    EXPECT_NEAR(gains["SPEED"], 0.0166667f, 1e-6f);
    EXPECT_EQ(unit->hp, 40);
    EXPECT_EQ(unit->maxHP, 133);
    EXPECT_EQ(unit->mp, 150);
    EXPECT_EQ(unit->maxMP, 200);
    EXPECT_EQ(unit->level, 10);
    EXPECT_EQ(unit->exp, 0);
    EXPECT_EQ(unit->nextEXP, 100);
    EXPECT_EQ(unit->skills, skills);

    // Going down, hp above the new maximum is cut to it, 120 to 91, while the gains are still
    // reported as positive amounts.
    unit->hp = 120;
    gains = Core::changeUnitLevel(*unit, 5);
    EXPECT_EQ(gains["HP"], 42.0f);
    EXPECT_EQ(gains["LEVEL"], 5.0f);
    EXPECT_EQ(unit->hp, 91);
    EXPECT_EQ(unit->maxHP, 91);
    EXPECT_EQ(unit->mp, 150);
    EXPECT_EQ(unit->nextEXP, 50);
}

TEST_F(LegacyUnitFactoryTest, FullPartySendsTheSameUnitRestoredToStorage) {
    // Six units fill the party without touching storage, so the seventh is the first to go there.
    for (int i = 0; i < 6; ++i) {
        Core::ReceiveUnit(Core::createUnit("ventra", 5));
    }
    EXPECT_FALSE(HatcheryScreenController::hatcheryChanged);
    const std::shared_ptr<Unit> seventh = Core::createUnit("Abaddog", 5);
    seventh->hp = 1;
    seventh->mp = 0;
    Core::ReceiveUnit(seventh);

    EXPECT_EQ(Core::playerParty.units.size(), 6u);
    ASSERT_EQ(Hatchery::Count(), 1);
    // Storage holds the same object, not a copy, so the healing below can be read through the
    // test's own pointer.
    EXPECT_EQ(Hatchery::units[0], seventh);
    EXPECT_EQ(seventh->hp, seventh->maxHP);
    EXPECT_EQ(seventh->mp, seventh->maxMP);
    EXPECT_TRUE(HatcheryScreenController::hatcheryChanged);
    // Six units of one species add one entry, and the lists hold upper-case names although the
    // unit's own name stays "ventra".
    EXPECT_EQ(Core::seenVelkling, (std::vector<std::string>{"VENTRA", "ABADDOG"}));
    EXPECT_EQ(Core::capturedVelkling, (std::vector<std::string>{"VENTRA", "ABADDOG"}));
}

// createUnit gives none for a species the registry lacks; receiving it must not crash or store a hole.
TEST_F(LegacyUnitFactoryTest, ReceivingNoUnitIsRefusedWithALogLine) {
    engine::LogCapture log;
    Core::ReceiveUnit(Core::createUnit("NOT-A-SPECIES", 5));
    Hatchery::AddUnit(nullptr);
    EXPECT_TRUE(Core::playerParty.units.empty());
    EXPECT_EQ(Hatchery::Count(), 0);
    // With the party full, a unit would go on to storage, so the null has to be refused on that
    // path too.
    for (int i = 0; i < 6; ++i) {
        Core::ReceiveUnit(Core::createUnit("ventra", 5));
    }
    Core::ReceiveUnit(nullptr);
    EXPECT_EQ(Hatchery::Count(), 0);
    EXPECT_TRUE(log.Contains("[Core] ReceiveUnit: no unit to receive"));
    EXPECT_TRUE(log.Contains("[Hatchery] AddUnit: no unit to store"));
}

// The item rules under the hub's names are the game's rules.
TEST_F(LegacyUnitFactoryTest, TheHubAnswersWithTheItemRules) {
    const std::shared_ptr<Unit> unit = Core::createUnit("ventra", 5);
    unit->hp = 1;
    const InventoryEntry& potion = *Inventory::Get("POTION");
    EXPECT_TRUE(Core::doesUnitNeedItem(*unit, potion));
    Core::applyItemOnUnit(*unit, potion);
    // From 1 hp the potion's 80 gives 81, below the level-5 maximum of 91; the min covers a
    // smaller maximum.
    EXPECT_EQ(unit->hp, std::min(unit->maxHP, 81));
    unit->hp = unit->maxHP;
    EXPECT_FALSE(Core::doesUnitNeedItem(*unit, potion));
}

TEST_F(LegacyUnitFactoryTest, CheckpointMovesThePlayerOnlyWhenTheTableKnowsIt) {
    // An unknown name must leave map, position and direction as they were, hence the direction set
    // by hand.
    Core::mapCheckpointName = "no such map";
    Core::currentPlayerDirection = "UP";
    Core::ApplyCheckpoint();
    EXPECT_EQ(Core::currentMapName, "001-FOREST");
    EXPECT_EQ(Core::currentPlayerX, 7);
    EXPECT_EQ(Core::currentPlayerDirection, "UP");

    MapCheckpoints::Load();
    // Surrounding spaces and letter case do not matter to the lookup; the map name is stored in
    // the table's upper-case form.
    Core::mapCheckpointName = " 003-route-101-1 ";
    Core::ApplyCheckpoint();
    EXPECT_EQ(Core::currentMapName, "003-ROUTE-101-1");
    EXPECT_EQ(Core::currentPlayerX, 7);
    EXPECT_EQ(Core::currentPlayerY, 6);
    EXPECT_EQ(Core::currentPlayerDirection, "DOWN");
}

TEST_F(LegacyUnitFactoryTest, TextLinesReplaceParametersAndThePlayerName) {
    EXPECT_EQ(Core::getLine("GREETINGS", 0), "");
    Core::playerName = "Rin";
    // Markers count from one: <1> is the first parameter and may appear more than once.
    Core::gameStrings["GREETINGS"] = {"Welcome, <PLAYER-NAME>!", "<1> costs <2>; <1> again"};
    EXPECT_EQ(Core::getLine("greetings", 0), "Welcome, Rin!");
    EXPECT_EQ(Core::getLine("Greetings", 1, {"Potion", "50"}), "Potion costs 50; Potion again");
    EXPECT_EQ(Core::getLine("GREETINGS", 2), "");
    // Loading a language replaces the string table, so the entry written by hand above is gone.
    Core::loadLanguage("spanish");
    EXPECT_EQ(Core::currentLanguage, "SPANISH");
    EXPECT_EQ(Core::getLine("GREETINGS", 0), "");
}

} // namespace
