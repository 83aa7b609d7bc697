// The victory payout: experience under the remote multipliers, level-ups with and without overdraft, the
// skill learned, the coin counter and the pager's way back to the map.
#include "battle/BattleScreens.h"
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/UnitFactory.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/RemoteConfigScript.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Pays out victories without fighting for them: a battle is opened, its rewards are written in by
// hand, and the victory is called directly. The tests then compare the units and coins with what
// went in and turn the result pages with the next button. Rewards have to be set after the opening
// and before the victory. A remote configuration, where a test needs one, is put in place before
// the payout, and TearDown removes it.
class BattleVictoryTest : public BattleFixture {
protected:
    void TearDown() override {
        // The remote configuration is shared by the whole process, so without this the multipliers
        // of one test would carry over into the next.
        engine::RemoteConfig::Install(nullptr);
        BattleFixture::TearDown();
    }

    void UseRemoteConfiguration(const std::string& document) {
        // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(UseRemoteDocument(document, [this] { RunFrames(1); }));
    }

    // A battle on its player's first turn, about to be won with `reward` experience for the first slot.
    VelkBattle& WinWith(std::vector<std::shared_ptr<Unit>> party, int reward) {
        SetParty(std::move(party));
        SetEnemies({MakeUnit("HOBYN", 8)});
        VelkBattle& b = OpenBattle();
        // Lets the opening run its course, so that the victory starts from the player's turn.
        RunSeconds(1.6f);
        // One entry per party member in party order, all zero but the first; the other units count
        // as having earned nothing in the fight.
        b.experienceRewards.assign(VelkSaveData::current->playerParty.units.size(), 0);
        b.experienceRewards[0] = reward;
        return b;
    }
    bool Showing(const engine::Ref<engine::GameObject>& page) const { return Shown(page); }
};

TEST_F(BattleVictoryTest, ExperienceFollowsTheRemoteMultipliersOrTheDefaults) {
    struct Case {
        const char* document;
        int gain;
    };
    // Four multipliers of 2 turn 171 into 342. An empty document, a text that is no number and a
    // list of only two values all fall back to the plain 171.
    for (const Case& c :
         {Case{"{}", 171}, Case{R"({"system-exp-multipliers": "2,2,2,2"})", 342},
          Case{R"({"system-exp-multipliers": "x"})", 171}, Case{R"({"system-exp-multipliers": "1,2"})", 171}}) {
        UseRemoteConfiguration(c.document);
        std::shared_ptr<Unit> unit = MakeUnit("GNOB", 5);
        // A threshold this high cannot be reached, so no level-up takes anything off and the
        // experience can be compared directly.
        unit->nextEXP = 1000000;
        std::shared_ptr<Unit> idle = MakeUnit("PLATYFOO", 5);
        std::shared_ptr<Unit> fainted = MakeUnit("HOBYN", 5);
        // With no hit points left, this unit must come out of the payout with the experience it
        // had.
        fainted->hp = 0;
        const int faintedExp = fainted->exp;
        VelkBattle& b = WinWith({unit, idle, fainted}, 171);
        b.PerformVictory();
        EXPECT_EQ(unit->exp, c.gain) << c.document;
        // The same 2 points in every case, doubled multipliers included, although its own reward
        // is 0.
        EXPECT_EQ(idle->exp, 2) << "a living unit that never fought";
        EXPECT_EQ(fainted->exp, faintedExp);
        // The next case opens its own battle, so this one is removed first.
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(1);
    }
}

TEST_F(BattleVictoryTest, OverdraftRaisesSeveralLevelsAndKeepsTheRemainder) {
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 10);
    unit->exp = 0;
    // Exactly what it takes to climb from 10 to 13. With the 5 points added below, three levels
    // are paid for and 5 remain.
    const int three =
        UnitFactory::NextExpForLevel(10) + UnitFactory::NextExpForLevel(11) + UnitFactory::NextExpForLevel(12);
    VelkBattle& b = WinWith({unit}, three + 5);
    b.PerformVictory();
    EXPECT_EQ(unit->level, 13);
    EXPECT_EQ(unit->exp, 5);
    // Rising a level also fills the hit points up to the new maximum.
    EXPECT_EQ(unit->hp, unit->maxHP);
    EXPECT_EQ(b.levelUpIndexes, std::vector<bool>{true});
}

// The reward is meant to be worth far more than one level, yet with overdraft off the unit stops
// at 11 and the surplus is dropped.
TEST_F(BattleVictoryTest, WithoutOverdraftOneLevelAndNoExperienceLeft) {
    UseRemoteConfiguration(R"({"system-exp-overdraft": "false"})");
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 10);
    unit->exp = 0;
    VelkBattle& b = WinWith({unit}, 100000);
    b.PerformVictory();
    EXPECT_EQ(unit->level, 11);
    EXPECT_EQ(unit->exp, 0);
}

TEST_F(BattleVictoryTest, UnitThatGainsNoLevelIsNeitherHealedNorShownALevelUp) {
    // A threshold of 0 or less is reached by any gain, yet builds no level.
    for (const int next : {0, -25}) {
        SCOPED_TRACE(next);
        std::shared_ptr<Unit> unit = MakeUnit("GNOB", 12);
        unit->nextEXP = next;
        // Set to half so that an unwanted healing would be visible; at full health the check could
        // not fail.
        unit->hp = unit->maxHP / 2;
        VelkBattle& b = WinWith({unit}, 50);
        b.PerformVictory();
        EXPECT_EQ(unit->level, 12);
        EXPECT_EQ(unit->hp, unit->maxHP / 2);
        EXPECT_EQ(b.levelUpIndexes, std::vector<bool>{false});
        // The step after the first page must pass over the level-up page, because no unit is
        // marked as risen.
        b.PostBattleNextButtonPressed();
        EXPECT_FALSE(Showing(b.postBattleCover2)) << "a level-up page for a unit that gained no level";
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(1);
    }
}

TEST_F(BattleVictoryTest, LevelCapStopsTheLoop) {
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 99);
    // Two billion still fits a 32-bit int and is meant to far exceed one level's need, so it is
    // the cap at 100 that has to end the climb.
    VelkBattle& b = WinWith({unit}, 2000000000);
    b.PerformVictory();
    EXPECT_EQ(unit->level, 100);
}

// The first species and level whose tree teaches a skill at that level, above level 2, other than the skills
// 1 and 2 the test's unit knows already.
std::pair<std::string, int> LevelThatTeaches() {
    for (const std::string& name : VelkMonstersMetadata::GetMonsterList()) {
        // Starts at 3 so that a unit one level below, as the tests build it, is at least level 2.
        for (int level = 3; level <= 40; ++level) {
            const std::vector<int> taught = SkillTreeDatabase::getLearnedSkillsForMonster(name, level);
            if (!taught.empty() && taught.front() > 2) {
                return {name, level};
            }
        }
    }
    // The empty name tells the caller that the search found nothing.
    return {"", 0};
}

TEST_F(BattleVictoryTest, PagerShowsTheLevelUpThenTheNewSkillInTheFirstFreeSlot) {
    const auto [species, level] = LevelThatTeaches();
    ASSERT_FALSE(species.empty());
    const int learned = SkillTreeDatabase::getLearnedSkillsForMonster(species, level).front();
    // One level short of the lesson; together with the exact threshold as reward, the unit arrives
    // at the teaching level and no further.
    std::shared_ptr<Unit> unit = MakeUnit(species, level - 1);
    // A gap before a known skill is the first free slot; the known skill keeps its own.
    unit->skills = {1, 0, 2, 0};
    unit->exp = 0;
    VelkBattle& b = WinWith({unit}, UnitFactory::NextExpForLevel(level - 1));
    b.PerformVictory();
    ASSERT_TRUE(Showing(b.postBattleCover1));
    b.PostBattleNextButtonPressed();
    EXPECT_TRUE(Showing(b.postBattleCover2));
    // The new skill fills the gap in the second slot, and 2 stays in the third instead of moving
    // up. With a slot free, the skill tree window stays closed.
    EXPECT_EQ(unit->skills, (std::array<int, 4>{1, learned, 2, 0}));
    EXPECT_FALSE(b.skillTreeWindow->activeSelf());
    b.PostBattleNextButtonPressed();
    EXPECT_TRUE(Showing(b.postBattleCover3));
    b.PostBattleNextButtonPressed();
    EXPECT_FALSE(Showing(b.postBattleScreen));
    RunSeconds(1.5f);
    // The pages close at once, but the opener hears of the end only between 1.5 and 1.7 seconds
    // later.
    EXPECT_EQ(opener.finished, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(opener.finished, 1);
    // A press after the end must not report the battle as finished a second time.
    b.PostBattleNextButtonPressed();
    RunSeconds(2);
    EXPECT_EQ(opener.finished, 1);
}

TEST_F(BattleVictoryTest, LevelUpPageMarksOnlyTheValuesThatRoseInAStraightColumn) {
    // A species and level whose next level leaves at least one value as it was.
    std::string species;
    int level = 0;
    for (const std::string& name : VelkMonstersMetadata::GetMonsterList()) {
        // The inner condition also checks that nothing has been found yet, so the first match is
        // kept while the outer loop runs on without effect.
        for (int l = 2; l <= 30 && species.empty(); ++l) {
            const auto a = VelkSaveData::CreateUnit(name, l), b = VelkSaveData::CreateUnit(name, l + 1);
            // Either unit may be null, so both are checked before their values are compared.
            if (a && b &&
                (a->maxHP == b->maxHP || a->maxMP == b->maxMP || a->attack == b->attack || a->defense == b->defense ||
                 a->speed == b->speed)) {
                species = name;
                level = l;
            }
        }
    }
    ASSERT_FALSE(species.empty());
    // A separate unit at the old level keeps the old values, since the victory changes the real
    // one in place.
    const auto before = VelkSaveData::CreateUnit(species, level);
    std::shared_ptr<Unit> unit = MakeUnit(species, level);
    unit->exp = 0;
    VelkBattle& b = WinWith({unit}, UnitFactory::NextExpForLevel(level));
    b.PerformVictory();
    b.PostBattleNextButtonPressed();
    ASSERT_TRUE(Showing(b.postBattleCover2));
    ASSERT_EQ(unit->level, level + 1);
    // The order matches the marks ARROW0 to ARROW5: the level first, which has always risen here,
    // then the five values.
    const bool rose[] = {true,
                         unit->maxHP > before->maxHP,
                         unit->maxMP > before->maxMP,
                         unit->attack > before->attack,
                         unit->defense > before->defense,
                         unit->speed > before->speed};
    // Guards the test itself: if every value had risen, no hidden mark would be checked.
    EXPECT_NE(std::count(std::begin(rose), std::end(rose), false), 0) << "the case has a value that stayed";
    RunSeconds(0.45f); // the marks are in the middle of their swing
    std::vector<float> columns;
    for (int k = 0; k < 6; ++k) {
        engine::GameObject* arrow = BattleScreens::FindObject(*b.postBattleCover2, "ARROW" + std::to_string(k));
        ASSERT_NE(arrow, nullptr) << k;
        EXPECT_EQ(arrow->activeSelf(), rose[k]) << species << " " << level << ", mark " << k;
        // Hidden marks are measured too, so the column has to be straight for all six.
        columns.push_back(arrow->transform().localPosition().x);
    }
    for (const float x : columns) {
        EXPECT_FLOAT_EQ(x, columns.front()) << "a ragged column of marks";
    }
}

TEST_F(BattleVictoryTest, FourKnownSkillsShowTheSkillTreeWindowAndLearnNothing) {
    const auto [species, level] = LevelThatTeaches();
    std::shared_ptr<Unit> unit = MakeUnit(species, level - 1);
    // All four slots are taken, so the skill taught at this level has nowhere to go.
    unit->skills = {1, 2, 3, 4};
    unit->exp = 0;
    VelkBattle& b = WinWith({unit}, UnitFactory::NextExpForLevel(level - 1));
    b.PerformVictory();
    b.PostBattleNextButtonPressed();
    EXPECT_TRUE(b.skillTreeWindow->activeSelf());
    EXPECT_EQ(unit->skills, (std::array<int, 4>{1, 2, 3, 4}));
    b.PostBattleNextButtonPressed();
    EXPECT_TRUE(Showing(b.postBattleCover3));
    // The window stays open on the next page as well, unlike in the case with a free slot.
    EXPECT_TRUE(Showing(b.skillTreeWindow));
}

TEST_F(BattleVictoryTest, CoinsCountUpFourAtATimeToTheNewTotal) {
    VelkSaveData::current->coins = 1000;
    VelkBattle& b = WinWith({MakeUnit("GNOB", 10)}, 10);
    // 157 is 39 steps of four and one single coin, so the last step must be shortened for the
    // counter to end on exactly 1157 and 0.
    b.coinsToEarn = 157;
    b.PerformVictory();
    // The saved total is right at once; only the label still starts at 1000 and catches up over
    // the following second.
    EXPECT_EQ(VelkSaveData::current->coins, 1157);
    EXPECT_EQ(b.totalCoinsLabel->text(), "1000");
    RunSeconds(1);
    EXPECT_EQ(b.totalCoinsLabel->text(), "1157");
    EXPECT_EQ(b.coinsEarnedLabel->text(), "0");
}

TEST_F(BattleVictoryTest, EvolutionIsQueuedOnlyForUnitsThatReachTheirLevel) {
    std::string base;
    int at = 0;
    for (const auto& entry : VelkMonstersMetadata::Data()) {
        // Looks for a species that evolves above level 2, so that the unit built one level below
        // it is at least level 2.
        if (!entry.evolutionName.empty() && entry.evolutionLevel > 2) {
            base = entry.name;
            at = entry.evolutionLevel;
            break;
        }
    }
    ASSERT_FALSE(base.empty());
    std::shared_ptr<Unit> rising = MakeUnit(base, at - 1);
    rising->exp = 0;
    // Already three levels past the evolution and without any reward: being above the level is not
    // enough, it has to be reached in this payout.
    std::shared_ptr<Unit> above = MakeUnit(base, at + 3);
    VelkBattle& b = WinWith({rising, above}, UnitFactory::NextExpForLevel(at - 1));
    b.PerformVictory();
    // The size must be certain before the first element is read.
    ASSERT_EQ(b.evolutionQueue.size(), 1u);
    EXPECT_EQ(b.evolutionQueue[0], rising);
}

} // namespace
