/*
 * Checks how a party finds its first living unit, copies itself, restores its units and turns into
 * an online bot's party. The bot test is the one that needs a live save, since the rebirths of the
 * bot's units follow the party held there. That save is a static shared by all tests, so the
 * fixture drops it after each one.
 */
#include "core/model/Party.h"

#include "core/model/Inventory.h"
#include "core/model/UnitFactory.h"
#include "core/save/VelkSaveData.h"
#include "engine/random/Random.h"
#include "tests/core/UnitTestContent.h"
#include "tests/support/LightContentLoad.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Slots = std::array<std::int32_t, 4>;

class PartyTest : public UnitTestContent {
protected:
    void TearDown() override {
        VelkSaveData::current = nullptr;
        UnitTestContent::TearDown();
    }

    static std::shared_ptr<Unit> unitWithHP(int hp) {
        auto unit = std::make_shared<Unit>();
        unit->name = "GNOB";
        unit->hp = hp;
        unit->maxHP = 50;
        return unit;
    }

    // A live game whose party holds the given units.
    static void liveParty(std::vector<std::shared_ptr<Unit>> units) {
        // The tables a record's first construction would load, for whichever test constructs first.
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        VelkSaveData::current->playerParty.units = std::move(units);
    }
};

TEST_F(PartyTest, FirstLivingUnitSkipsFaintedOnes) {
    Party party;
    // An empty party gives -1, the same answer as one whose units have all fainted.
    EXPECT_EQ(party.firstLivingUnitIndex(), -1);
    party.units = {unitWithHP(0), unitWithHP(-4)};
    EXPECT_EQ(party.firstLivingUnitIndex(), -1);
    party.units.push_back(unitWithHP(1));
    party.units.push_back(unitWithHP(30));
    // Hit points of 0 and -4 both count as fainted, so the unit with 1 at index 2 comes first.
    EXPECT_EQ(party.firstLivingUnitIndex(), 2);
}

TEST_F(PartyTest, CopyIsDeepAndBattleReady) {
    Party original;
    original.units = {UnitFactory::CreateUnit("GNOB", 12), UnitFactory::CreateUnit("RATAPON", 9)};
    // The original gets a status and a buffer so that the copy can be seen to drop both.
    original.units[0]->currentStatusEffect = StatusEffect{"BURN", 2};
    SkillBuffer block;
    block.type = "BLOCK";
    block.duration = 1;
    original.units[1]->ApplyBuffer(block);

    Party copy(original);
    ASSERT_EQ(copy.units.size(), 2u);
    EXPECT_NE(copy.units[0], original.units[0]);
    EXPECT_EQ(copy.units[0]->name, "GNOB");
    EXPECT_EQ(copy.units[1]->name, "RATAPON");
    EXPECT_FALSE(copy.units[0]->currentStatusEffect);
    EXPECT_TRUE(copy.units[1]->buffers.empty());
    copy.units[0]->hp = 1;
    copy.units[0]->skills[0] = 77;
    EXPECT_NE(original.units[0]->hp, 1);
    EXPECT_NE(original.units[0]->skills[0], 77);
    // Unit 1 is compared because unit 0 of the copy was just changed. The texts must match
    // although the copy lost the BLOCK buffer.
    EXPECT_EQ(copy.getJsonData()[1].ToText(), original.getJsonData()[1].ToText());
}

TEST_F(PartyTest, RestoresVisitEveryUnit) {
    Party party;
    party.units = {UnitFactory::CreateUnit("GNOB", 12), UnitFactory::CreateUnit("RATAPON", 9)};
    for (const auto& unit : party.units) {
        unit->hp = 1;
        unit->mp = 2;
        unit->currentStatusEffect = StatusEffect{"SLEEP", 2};
        SkillBuffer up;
        up.type = "ATTACK_UP";
        up.duration = 2;
        unit->ApplyBuffer(up);
    }
    party.RestoreStamina();
    EXPECT_EQ(party.units[1]->mp, party.units[1]->maxMP);
    // Each restore touches its own value only: stamina is full here while hit points stay at 1,
    // and SLEEP later outlasts the removal of buffers.
    EXPECT_EQ(party.units[1]->hp, 1);
    party.RemoveBuffers();
    EXPECT_TRUE(party.units[0]->buffers.empty());
    EXPECT_TRUE(party.units[1]->HasEffect("SLEEP"));
    party.RemoveStatusEffects();
    EXPECT_FALSE(party.units[1]->HasEffect("SLEEP"));
    party.restoreAllUnits();
    for (const auto& unit : party.units) {
        EXPECT_EQ(unit->hp, unit->maxHP);
    }

    const engine::Json data = party.getJsonData();
    ASSERT_EQ(data.Count(), 2);
    EXPECT_EQ(data[0]["NAME"].Value(), "GNOB");
    EXPECT_EQ(data[1]["NAME"].Value(), "RATAPON");
}

TEST_F(PartyTest, OnlineBotMatchesTheRebirthsOfTheLiveParty) {
    liveParty({UnitFactory::CreateUnit("GNOB", 10), UnitFactory::CreateUnit("RATAPON", 10, 1)});
    const std::vector<int> damaging = SkillIds(true, 2);
    const std::vector<int> other = SkillIds(false, 1);
    ASSERT_EQ(damaging.size(), 2u);
    // At level 30 GNOB has reached the entries for 1, 2 and 25 but not 40, and RATAPON has nothing
    // to learn.
    UseSkillTrees(
        {{"GNOB", {{1, {damaging[0]}}, {2, {other[0]}}, {25, {damaging[1]}}, {40, {other[0]}}}}, {"RATAPON", {}}});
    // Builds a new party for each case, because the preparation changes units in place. The level
    // of 70, the 3 hit points and the made-up skill numbers make each change visible.
    const auto botParty = [] {
        Party bot;
        bot.units = {UnitFactory::CreateUnit("GNOB", 70), UnitFactory::CreateUnit("RATAPON", 5)};
        bot.units[0]->skills = {91, 92, 93, 94};
        bot.units[0]->hp = 3;
        bot.units[1]->skills = {81, 0, 0, 0};
        return bot;
    };

    Party bot = botParty();
    bot.PrepareForOnlineBot(30);
    // A unit of the same name, level and rebirths that skipped the bot step, to compare against.
    const auto reference = UnitFactory::CreateUnit("GNOB", 30, 1);
    const Unit& gnob = *bot.units[0];
    EXPECT_EQ(gnob.level, 30);
    EXPECT_EQ(gnob.rebirths, 1);
    EXPECT_EQ(gnob.maxHP, reference->maxHP);
    EXPECT_EQ(gnob.hp, gnob.maxHP);
    // Only attack is raised, by a fifth and cut to a whole number: 51 would become 61.
    EXPECT_EQ(gnob.attack, static_cast<int>(static_cast<float>(reference->attack) * 1.2f));
    EXPECT_EQ(gnob.defense, reference->defense);
    // The two damaging skills take the first slots, the other skill learned at 2 is left out, and
    // slots three and four keep their old numbers.
    EXPECT_EQ(gnob.skills, (Slots{damaging[0], damaging[1], 93, 94}));
    EXPECT_EQ(bot.units[1]->skills, (Slots{81, 0, 0, 0}));

    const int attack = gnob.attack;
    // Preparing again must not raise attack a second time, which would make it 1.44 times the
    // reference.
    bot.PrepareForOnlineBot(30);
    EXPECT_EQ(bot.units[0]->attack, attack);

    VelkSaveData::current->playerParty.units[1]->rebirths = 0;
    Party unReborn = botParty();
    unReborn.PrepareForOnlineBot(30);
    EXPECT_EQ(unReborn.units[0]->rebirths, 0);
    EXPECT_EQ(unReborn.units[0]->maxHP, UnitFactory::CreateUnit("GNOB", 30)->maxHP);

    // Without a live save the bot gets no rebirths, but its level is still set.
    VelkSaveData::current = nullptr;
    Party noSave = botParty();
    noSave.PrepareForOnlineBot(12);
    EXPECT_EQ(noSave.units[0]->rebirths, 0);
    EXPECT_EQ(noSave.units[0]->level, 12);
}

} // namespace
