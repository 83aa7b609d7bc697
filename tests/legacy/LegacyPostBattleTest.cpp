// The older battle's results screen run headless: coins and experience shares, the count, level-ups with
// their panels and skills, and the hand-over to the evolution screen.
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/MonsterDatabase.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/PostBattle.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "tests/legacy/LegacyBattleFixture.h"

#include <gtest/gtest.h>

namespace {

// Opens the results screen without a battle before it: a test builds the party and the
// participation table itself, then steps the count by frames or skips ahead with presses.
class LegacyPostBattleTest : public LegacyBattleFixture {
protected:
    // A registry unit whose experience will not fill during the count unless `nextEXP` says otherwise.
    static std::shared_ptr<Unit> Fighter(int level = 30, int hp = 50, int nextEXP = 1000000) {
        // The default of 1000000 is far above the experience these tests hand out, so a fighter's
        // exp at the end equals what it was given, with no level-up in between.
        auto unit = Monster("SPROUTI", level, hp);
        unit->nextEXP = nextEXP;
        unit->exp = 0;
        return unit;
    }

    static std::shared_ptr<Unit> Enemy(int level) { return Monster("TREEMI", level); }

    // The results screen on its own, loaded with the live save's party and `table`.
    PostBattle& Open(const Units& party, const ParticipationTable& table) {
        // The save holds shared pointers to the test's own units, so a test sees the count's
        // effects on the units it made.
        VelkSaveData::current->playerParty.units = party;
        engine::GameObject* screen = engine::Templates::Instantiate(PostBattle::kTemplate);
        auto* results = screen->GetComponent<PostBattle>();
        results->Load(VelkSaveData::current->playerParty, table);
        return *results;
    }

    // One button drives the whole screen: what a press does depends on the stage the screen is in.
    static void Press(PostBattle& results) {
        results.spriteButtonPressed(*results.nextButton->GetComponent<SpriteButton>());
    }

    // A missing object or label reads as an empty text, so a comparison fails with a message
    // instead of a crash.
    static std::string Text(const engine::Ref<engine::GameObject>& object) {
        engine::WidgetLabel* label = object ? LegacyWidgets::LabelOf(object.get()) : nullptr;
        return label ? label->text() : "";
    }

    // A species and level at which that species learns a skill.
    static std::pair<std::string, int> LearnsAt() {
        // Starts at 2 because the caller creates its units one level lower. If no level is found
        // the result is level 0, which the caller checks for.
        for (int level = 2; level < 60; ++level) {
            if (!SkillTreeDatabase::getLearnedSkillsForMonster("SPROUTI", level).empty()) {
                return {"SPROUTI", level};
            }
        }
        return {"", 0};
    }
};

TEST_F(LegacyPostBattleTest, CoinsAndExperienceAreSharedAmongTheLivingParticipants) {
    struct Case {
        const char* what;
        std::vector<int> hps;                                 // the party's hit points
        std::vector<std::pair<int, std::vector<int>>> fights; // enemy level -> positions that fought it
        int coins;
        const char* totalLabel;
        std::vector<int> experience; // per position, at the end of the count
    };
    // An enemy of level L is worth 110 x L experience and 4 x L coins. Levels 7 and 9 give 770 +
    // 990 = 1760 and 28 + 36 = 64; the second enemy's 990 is split in two, 495 each. Fractions are
    // dropped, so 1100 among three is 366. A fainted unit is left out of the division, and the
    // total label shows the full sum even when nobody receives it.
    const std::vector<Case> cases = {
        {"one participant, level 10", {50}, {{10, {0}}}, 40, "1100", {1100}},
        {"three participants share in full", {50, 50, 50}, {{10, {0, 1, 2}}}, 40, "1100", {366, 366, 366}},
        {"two enemies, one unit fought both", {50, 50}, {{7, {0}}, {9, {0, 1}}}, 64, "1760", {770 + 495, 495}},
        {"a fainted participant gets nothing", {0, 50}, {{10, {0, 1}}}, 40, "1100", {0, 1100}},
        {"all participants fainted", {0}, {{10, {0}}}, 40, "1100", {0}},
        {"an enemy without participants", {50}, {{10, {}}}, 40, "1100", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Units party;
        for (const int hp : c.hps) {
            party.push_back(Fighter(30, hp));
        }
        std::vector<ParticipationTable::Entry> entries;
        for (const auto& [level, positions] : c.fights) {
            entries.push_back({Enemy(level), positions});
        }
        // The save outlives a single case, so the gold is set back to 1000 before the screen adds
        // its coins.
        VelkSaveData::current->SetGold(1000);
        PostBattle& results = Open(party, ParticipationTable(entries));
        EXPECT_EQ(VelkSaveData::current->GetGold(), 1000 + c.coins) << "credited at once";
        EXPECT_EQ(Text(results.totalExperienceLabel), c.totalLabel);
        EXPECT_EQ(Text(results.coinsLabel), std::to_string(c.coins));
        // Covers the opening wait and all steps of the count, plus one frame to reach the next
        // stage.
        RunFrames(PostBattle::kDelayFrames + PostBattle::kSteps + 1);
        EXPECT_EQ(results.stage, PostBattle::Stage::ExperienceShown);
        for (std::size_t p = 0; p < party.size(); ++p) {
            EXPECT_EQ(party[p]->exp, c.experience[p]) << "position " << p;
        }
        // The label has a thousands separator, and the coins here have two digits, so 1040 reads
        // 1,040.
        EXPECT_EQ(Text(results.totalCoinsLabel), "1,0" + std::to_string(c.coins));
        // Destruction takes effect with the next frame, so one is run before the following case
        // opens its own screen.
        engine::GameObject::Destroy(&results.gameObject());
        RunFrames(1);
    }
}

TEST_F(LegacyPostBattleTest, AUnitOnePointShortLevelsOnTheFirstPointAndOneAtTheTopGainsNothing) {
    auto shortOne = Fighter(30, 50, 0);
    // Takes the real threshold from a fresh unit of the same species and level, so one more point
    // is exactly enough.
    shortOne->nextEXP = Core::createUnit("SPROUTI", 30)->nextEXP;
    shortOne->exp = shortOne->nextEXP - 1;
    auto top = Fighter(PostBattle::kTopLevel);
    // Separate level 1 enemies give both units the full 110 points, so the unit at the top level
    // really is offered experience.
    const std::vector<ParticipationTable::Entry> fights = {{Enemy(1), {0}}, {Enemy(1), {1}}};
    PostBattle& results = Open({shortOne, top}, ParticipationTable(fights));
    // 110 points over 120 steps: the first whole point arrives at the second step.
    RunFrames(PostBattle::kDelayFrames + 1);
    EXPECT_EQ(shortOne->level, 30);
    RunFrames(1);
    EXPECT_EQ(shortOne->level, 31);
    EXPECT_EQ(shortOne->exp, 0);
    EXPECT_TRUE(results.faceSlots[0]->transform().Find("LEVELUP")) << "the badge on its slot";
    EXPECT_EQ(
        Text(engine::Ref<engine::GameObject>(&results.faceSlots[0]->transform().Find("LevelLabel")->gameObject())),
        "31");
    Press(results);
    EXPECT_EQ(top->level, PostBattle::kTopLevel);
    EXPECT_EQ(top->exp, 0);
    ASSERT_EQ(results.levelUpTable.size(), 1u);
    // An entry holds the party position and the level before the count, here position 0 and level
    // 30.
    EXPECT_EQ(results.levelUpTable[0], (std::pair<int, int>{0, 30}));
}

TEST_F(LegacyPostBattleTest, AUnitLevellingTwiceShowsOnePanelFromItsFirstLevel) {
    // Uses Monster and not Fighter, because the real, low threshold is needed for several
    // level-ups.
    auto low = Monster("SPROUTI", 2, 40);
    const int start = low->level;
    PostBattle& results = Open({low}, ParticipationTable({{Enemy(10), {0}}}));
    // The first press finishes the count, and the second, further down, moves on to the level-up
    // panel.
    Press(results);
    ASSERT_GT(low->level, start + 1) << "1100 points carry a level-2 unit over several levels";
    // The table has one entry per unit and not one per level gained, so a single panel covers the
    // whole climb.
    ASSERT_EQ(results.levelUpTable.size(), 1u);
    Press(results);
    EXPECT_EQ(results.stage, PostBattle::Stage::ShowingLevelUp);
    EXPECT_FALSE(results.experienceScreen->activeSelf());
    EXPECT_TRUE(results.levelUpScreen->activeSelf());
    EXPECT_FALSE(results.WidgetRoot->transform().Find("NAMELABEL")) << "the name labels are gone";
    EXPECT_EQ(Text(results.levelUpOldLevelLabel), std::to_string(start));
    EXPECT_EQ(Text(results.levelUpNewLevelLabel), std::to_string(low->level));
    // The old values are found by creating the same species at its starting level.
    const auto before = VelkSaveData::CreateUnit("SPROUTI", start);
    EXPECT_EQ(Text(results.oldHPLabel), std::to_string(before->maxHP));
    // The label named for the new value shows the gain, that is the difference between the two
    // maxima.
    EXPECT_EQ(Text(results.newHPLabel), std::to_string(std::abs(low->maxHP - before->maxHP)));
}

TEST_F(LegacyPostBattleTest, ALearnedSkillFillsTheNextSlotOrIsOnlyShownWhenAllFourAreTaken) {
    const auto [species, level] = LearnsAt();
    ASSERT_GT(level, 0);
    const int learned = SkillTreeDatabase::getLearnedSkillsForMonster(species, level).front();
    // The species and level are captured by name with their own copies, because C++17 lambdas
    // cannot capture structured bindings directly.
    auto make = [&, species = species, level = level](std::array<std::int32_t, 4> skills) {
        auto unit = Monster(species, level - 1, 50);
        // The level 1 enemy's 110 points are split between two units, 55 each, so a unit one point
        // short is sure to reach the level that teaches the skill.
        unit->exp = unit->nextEXP - 1;
        unit->skills = skills;
        return unit;
    };
    const std::array<std::int32_t, 4> full{1, 2, 3, 4};
    auto four = make(full);
    auto two = make({1, 2, 0, 0});
    PostBattle& results = Open({four, two}, ParticipationTable({{Enemy(1), {0, 1}}}));
    Press(results);
    EXPECT_EQ(four->skills, full);
    // The skill goes into the first slot holding 0, and the skills before it stay where they are.
    EXPECT_EQ(two->skills, (std::array<std::int32_t, 4>{1, 2, learned, 0}));
    Press(results); // the first unit's level-up panel
    EXPECT_EQ(results.indexOfLastMonsterLevelUpInfoShown, 0);
    // The skill panel appears even for the unit whose four slots were full and which did not learn
    // it.
    Press(results); // its skill panel
    EXPECT_TRUE(results.skillScreen->activeSelf());
    EXPECT_EQ(Text(results.skillDescriptionLabel),
              engine::Utf8::ToUpper(SkillDatabase::get(learned)->getDescription()));
    Press(results); // the second unit's level-up panel
    EXPECT_EQ(results.indexOfLastMonsterLevelUpInfoShown, 1);
    EXPECT_TRUE(results.levelUpScreen->activeSelf());
}

TEST_F(LegacyPostBattleTest, APressDuringTheWaitFinishesTheCountAndTheNextLeavesWithoutLevelUps) {
    auto unit = Fighter();
    PostBattle& results = Open({unit}, ParticipationTable({{Enemy(3), {0}}}));
    RunFrames(5);
    Press(results);
    // The press does the remaining steps at once, so the unit ends with the same 110 x 3 = 330
    // points as a full count would give.
    EXPECT_EQ(results.stepsTaken, PostBattle::kSteps);
    EXPECT_EQ(unit->exp, 330);
    EXPECT_EQ(results.stage, PostBattle::Stage::ExperienceShown);
    // This reference turns false once the object is destroyed, which makes it possible to check
    // that the screen has gone.
    engine::Ref<engine::GameObject> screen(&results.gameObject());
    // Emptied on purpose: the single unit found in the save afterwards can only have been put
    // there by the screen as it leaves.
    VelkSaveData::current->playerParty.units.clear();
    Press(results);
    RunFrames(1);
    EXPECT_FALSE(screen) << "left at once";
    ASSERT_EQ(VelkSaveData::current->playerParty.units.size(), 1u) << "the shown party goes into the save";
    EXPECT_EQ(VelkSaveData::current->playerParty.units[0], unit);
    EXPECT_FALSE(engine::GameObject::Find("EvolutionContainer"));
}

TEST_F(LegacyPostBattleTest, TheEvolutionCheckHandsTheReadyUnitsToTheEvolutionScreen) {
    // A species with an evolution in the older registry, one level below it.
    std::string species;
    int at = 0;
    // Takes the first species that evolves above level 2, so a unit one level below is at least
    // level 2, and whose evolved form has a record of its own.
    for (const std::string& name : MonsterDatabase::monsterList()) {
        const MonsterDatabaseEntry* record = MonsterDatabase::get(name);
        if (EvolutionEntry::Evolves(record) && record->evolutionLevel > 2 &&
            MonsterDatabase::get(record->evolutionName)) {
            species = name;
            at = record->evolutionLevel;
            break;
        }
    }
    ASSERT_FALSE(species.empty());
    auto ready = Monster(species, at - 1, 50);
    ready->exp = ready->nextEXP - 1;
    // This unit fought nobody and stays at level 1. It stands first so that the ready unit is at
    // position 1 and a wrong index would show.
    auto other = Monster(species, 1, 50); // below its evolution level
    PostBattle& results = Open({other, ready}, ParticipationTable({{Enemy(1), {1}}}));
    engine::Ref<engine::GameObject> screen(&results.gameObject());
    // The number of panels depends on the species found, so it presses until the screen is
    // leaving, ten times at most. Without the check for destruction it would go on pressing a
    // screen that is already on its way out.
    for (int press = 0; press < 10 && screen && !screen->IsBeingDestroyed(); ++press) {
        Press(results);
    }
    RunFrames(1);
    EXPECT_FALSE(screen);
    // The list holds party positions, not species, and contains just the unit that reached its
    // level.
    EXPECT_EQ(Core::evolvingMonsters, (std::vector<std::int32_t>{1}));
    ASSERT_TRUE(FieldScreenController::evolutionScreenContainer);
    EXPECT_EQ(VelkSaveData::current->playerParty.units[1]->name, MonsterDatabase::get(species)->evolutionName)
        << "the evolution screen changes the species as it is created";
}

} // namespace
