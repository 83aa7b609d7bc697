// Seeded older battles played headless from the older field, frame by frame: won, run from, lost, with a
// switch, an item used through both pickers and a forced replacement; and the pickers on their own.
#include "content/species/MonsterDatabase.h"
#include "core/model/Inventory.h"
#include "engine/codec/Json.h"
#include "engine/core/SceneManager.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScreenTransition.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/BattleTemplateParts.h"
#include "legacy/battle/CaptureDrive.h"
#include "legacy/battle/ChipSelector.h"
#include "legacy/battle/ItemSelector.h"
#include "legacy/battle/PartySelector.h"
#include "legacy/battle/PostBattleCaptureScreenController.h"
#include "legacy/battle/Skiller.h"
#include "legacy/net/Server.h"
#include "legacy/screens/GameOverScreenController.h"
#include "legacy/state/ChipStorage.h"
#include "legacy/state/Hatchery.h"
#include "legacy/state/UnitArray.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "services/cache/VelkCache.h"
#include "tests/legacy/LegacyBattleFixture.h"
#include "tests/legacy/LegacyTaps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Plays whole battles by stepping frames and checking the state after each stage. Two helpers make
// the units, and a battle then opens either from the field through shaking grass or directly from
// two parties. FightUntil drives the turns, while Press calls a button's handler and TapOn goes
// through the input. Most tests seed the random generator before the first draw that matters, so
// encounters, hits and misses repeat. Battles are held through engine::Ref, which turns false once
// the object is destroyed, and many tests check just that. Timings are counted in frames, sixty to
// the second.
class LegacyBattleFlowTest : public LegacyBattleFixture {
protected:
    // A skill that always hits for damage, with no presentation of its own, no dark screen, status or buffer.
    static int PlainStrike() {
        // Ids start at 1 and the count itself is included, which leaves 0 free to mean that no
        // skill was found. The first match in id order wins.
        for (int id = 1; id <= SkillDatabase::count(); ++id) {
            const auto skill = SkillDatabase::get(id);
            // An accuracy of 100 or more and one of 0 or less both count as a sure hit here, so
            // 100 and 0 pass while 95 is turned down. A miss would make the fights depend on more
            // than their seed and hit points.
            if (skill && skill->hurtOther && skill->power > 0 &&
                (skill->hurtOtherAccuracy >= 100 || skill->hurtOtherAccuracy <= 0) && !skill->useDarkScreen &&
                skill->statusEffect.empty() && skill->buffers.empty() && id != 5 && id != 6 && id != 25 && id != 26 &&
                id != 48 && id != 60 && id != 80) {
                return id;
            }
        }
        // SetUp asserts that the id is above 0, so this result stops a test before its body runs.
        return 0;
    }

    // A party of registry units whose first slot holds the plain strike.
    std::vector<std::shared_ptr<Unit>> Team(std::initializer_list<int> hps) {
        std::vector<std::shared_ptr<Unit>> units;
        // Levels climb by one per slot: three entries give units at 20, 21 and 22, which keeps
        // members of the same species apart.
        int level = 20;
        for (const int hp : hps) {
            // Only the current hit points are replaced, and maxHP stays as the unit was created.
            // An entry of 0 is a real value and makes a fainted unit; only a negative one would
            // leave the hit points alone.
            auto unit = Monster("SPROUTI", level++, hp);
            // The strike must be in slot 0, because FightUntil picks index 0 at every turn.
            unit->skills = {strike, 0, 0, 0};
            // Enough to pay for many turns, so a long fight does not stall for lack of points.
            unit->maxMP = unit->mp = 999;
            units.push_back(unit);
        }
        return units;
    }

    // A unit at `level` one experience point short of the next, with the plain strike and stamina to spare.
    std::shared_ptr<Unit> AboutToLevel(const std::string& species, int level) {
        auto unit = Monster(species, level, 300);
        unit->skills = {strike, 0, 0, 0};
        unit->maxMP = unit->mp = 999;
        // One point short means that any experience at all from the win crosses into the next
        // level.
        unit->exp = unit->nextEXP - 1;
        return unit;
    }

    // The field on the fixture grass map with a wild battle started from the tile below the player; the
    // battle has started when this returns.
    BattleScreenController& BattleFromGrass() {
        StepIntoShakingGrass();
        // Waits up to a second and a half for the field to create the battle's container. This is
        // an EXPECT because the ASSERT macros need a function that returns void, and this one
        // returns a reference.
        EXPECT_GE(RunUntil([] { return static_cast<bool>(FieldScreenController::battleScreenContainer); }, 90), 0);
        // The container exists before its battle has started; this frame lets the start happen, as
        // OpenBattle does after instantiating the template.
        RunFrames(1);
        return *FieldScreenController::battleScreenContainer->GetComponent<BattleScreenController>();
    }

    // Picks the first skill at every turn until `done`; false when it did not come about.
    bool FightUntil(const engine::Ref<BattleScreenController>& battle, const std::function<bool()>& done,
                    std::vector<std::pair<int, int>>* hpLog = nullptr) {
        // 60 * 120 = 7200 frames, two minutes of play, is the limit for a fight that never gets to
        // its end.
        for (int frame = 0; frame < 60 * 120; ++frame) {
            // Tested before a skill is chosen, so once the condition holds no further action is
            // put into the battle.
            if (done()) {
                return true;
            }
            // The Ref is tested first because the battle may be destroyed while this loop still
            // runs. The flag is true only while the menus take input, which keeps a choice from
            // landing in the middle of an animation.
            if (battle && battle->skillsCaptureAndMainButtonsActive) {
                battle->playerSelectedSkillAtIndex(0);
            }
            // Logs a pair only when it differs from the last one, so frames spent waiting add
            // nothing. The pairs (60,22), (60,22), (60,15) leave two entries, and two runs can be
            // compared by what happened in them.
            if (hpLog && battle && battle->currentPlayerUnit && battle->currentEnemyUnit) {
                const std::pair<int, int> now{battle->currentPlayerUnit->hp, battle->currentEnemyUnit->hp};
                if (hpLog->empty() || hpLog->back() != now) {
                    hpLog->push_back(now);
                }
            }
            RunFrames(1);
        }
        return false;
    }

    // Gives an empty text when there is no prompt box or it has no label, so the lambdas that poll
    // it can run on frames without a prompt.
    static std::string PromptText() {
        engine::GameObject* box = engine::GameObject::Find("GeneralPromptBox");
        engine::WidgetLabel* label = box ? LegacyWidgets::LabelOf(box) : nullptr;
        return label ? label->text() : "";
    }

    // Calls the handler directly and skips the touch input, so it reaches a button even while its
    // touch area is disabled. The ASSERT leaves only this helper; the test that called it goes on.
    static void Press(const engine::Ref<engine::GameObject>& object, SpriteButtonHandler& handler) {
        ASSERT_TRUE(object);
        handler.spriteButtonPressed(*object->GetComponent<SpriteButton>());
    }

    // A tap at the middle of what the player sees of `object`, and two frames for the press to land.
    void TapOn(const engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        // The tap is set for the coming frame, so it has no effect until frames are run.
        input().Tap(frame() + 1, ScreenCentreOf(*object));
        RunFrames(2);
    }
    void TapOn(const engine::Ref<engine::GameObject>& object) { TapOn(object.get()); }
    // A missing parent or path gives null, which TapOn then reports as a failure instead of
    // dereferencing it.
    static engine::GameObject* Child(const engine::Ref<engine::GameObject>& of, const char* path) {
        engine::Transform* found = of ? of->transform().Find(path) : nullptr;
        return found ? &found->gameObject() : nullptr;
    }

    void SetUp() override {
        // The base must go first: it sets Core::ttts to 2, and the value written below would be
        // lost if the order were reversed.
        LegacyBattleFixture::SetUp();
        strike = PlainStrike();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with skill
        // 0.
        ASSERT_GT(strike, 0);
        Core::ttts = strike;
    }

    int strike = 0;
};

TEST_F(LegacyBattleFlowTest, AWildBattleFromGrassIsWonAndTheFieldComesBack) {
    engine::Random::InitState(4101);
    Core::playerParty.units = Team({200});
    // Held as a Ref and not as a plain reference, because the last check asks whether the battle
    // still exists after its objects were destroyed.
    engine::Ref<BattleScreenController> battle(&BattleFromGrass());
    FieldScreenController& field = *FieldScreenController::instance;
    EXPECT_FALSE(field.gameObject().activeSelf());
    EXPECT_EQ(FieldScreenController::battleScreenContainer->transform().localPosition().x, 0)
        << "the battle reported that it had loaded";
    ASSERT_TRUE(battle->currentEnemyUnit) << "the encounter's enemy is the battle's enemy";
    EXPECT_EQ(battle->currentEnemyUnit, Core::battleEnemyParty->units[0]);
    // Low hit points end the fight after very few strikes; the enemy itself is still the one the
    // encounter made.
    battle->currentEnemyUnit->hp = 9;
    ASSERT_TRUE(FightUntil(battle, [&] { return battle && battle->postBattle; }));
    EXPECT_EQ(battle->currentEnemyUnit->hp, 0);
    ASSERT_TRUE(LeaveResults(battle->postBattle.get()));
    RunFrames(1);
    EXPECT_TRUE(field.gameObject().activeSelf());
    EXPECT_FALSE(FieldScreenController::battleScreenContainer);
    EXPECT_FALSE(battle) << "the battle's objects are gone";
}

TEST_F(LegacyBattleFlowTest, AWonGrassBattleLevelsEvolvesAndReturnsToTheFieldTheSameWayForTheSameSeed) {
    const std::string species = EvolvingSpecies().front();
    // The unit starts one level below this and one point short of levelling, so a single win takes
    // it to the evolution level.
    const int level = MonsterDatabase::get(species)->evolutionLevel;
    std::vector<std::string> logs;
    for (int run = 0; run < 2; ++run) {
        // Both runs share one fixture, so whatever feeds the log is put back here: the seed, the
        // coins and, just below, a fresh unit.
        engine::Random::InitState(4103);
        Core::SetGold(0);
        auto unit = AboutToLevel(species, level - 1);
        Core::playerParty.units = {unit};
        engine::Ref<BattleScreenController> battle(&BattleFromGrass());
        FieldScreenController& field = *FieldScreenController::instance;
        std::string log;
        ASSERT_TRUE(FightUntil(battle, [&] { return battle && battle->postBattle; }));
        ASSERT_TRUE(LeaveResults(battle->postBattle.get()));
        RunFrames(1);
        EXPECT_TRUE(field.gameObject().activeSelf()) << "back in the field";
        EXPECT_FALSE(FieldScreenController::evolutionScreenContainer);
        const auto& saved = Core::playerParty.units;
        ASSERT_EQ(saved.size(), 1u);
        // Compares pointers: the evolution changed the unit in place, and the party still holds
        // the same object under its new name.
        EXPECT_EQ(saved[0], unit);
        EXPECT_EQ(unit->name, MonsterDatabase::get(species)->evolutionName) << "evolved";
        EXPECT_GE(unit->level, level);
        // Name, level, experience, coins and hit points in one string, so a difference in any of
        // them between the two runs fails the comparison at the end.
        log += unit->name + " " + std::to_string(unit->level) + " " + std::to_string(unit->exp) + " " +
               std::to_string(Core::GetGold()) + " " + std::to_string(unit->hp);
        logs.push_back(log);
    }
    EXPECT_EQ(logs[0], logs[1]);
}

TEST_F(LegacyBattleFlowTest, AUnitWhoseSpeciesEvolvesIntoItselfStaysAsItIs) {
    engine::Random::InitState(4109);
    // The test rests on this record pointing to itself, so it stops here if the data says
    // otherwise.
    ASSERT_EQ(MonsterDatabase::get("VULAZY")->evolutionName, "VULAZY");
    const int at = MonsterDatabase::get("VULAZY")->evolutionLevel;
    auto unit = AboutToLevel("VULAZY", at - 1);
    Core::playerParty.units = {unit};
    engine::Ref<BattleScreenController> battle(&BattleFromGrass());
    FieldScreenController& field = *FieldScreenController::instance;
    ASSERT_TRUE(FightUntil(battle, [&] { return battle && battle->postBattle; }));
    engine::Ref<engine::GameObject> results(battle->postBattle.get());
    bool evolutionShown = false;
    // LeaveResults is not used because it would walk through an evolution screen without a word.
    // Here each press is followed by one frame and a look for that screen, until the results are
    // gone or 200 presses have been made.
    for (int press = 0; press < 200 && results; ++press) {
        results->GetComponent<PostBattle>()->spriteButtonPressed(
            *results->GetComponent<PostBattle>()->nextButton->GetComponent<SpriteButton>());
        RunFrames(1);
        evolutionShown = evolutionShown || engine::GameObject::Find(EvolutionScreenController::kTemplate);
    }
    RunFrames(1);
    EXPECT_FALSE(evolutionShown) << "no VULAZY -> VULAZY";
    EXPECT_GE(unit->level, at);
    EXPECT_EQ(unit->name, "VULAZY");
    EXPECT_TRUE(field.gameObject().activeSelf()) << "straight back to the field";
}

TEST_F(LegacyBattleFlowTest, AGrassCaptureIntoAFullPartyGoesToStorageAndBackToTheField) {
    engine::Random::InitState(4104);
    // Starts from empty storage and exactly one golden chip, so the later counts of 1 and 0 can
    // only come from this capture.
    Hatchery::Clear();
    ChipStorage::SetGoldenChips(1);
    // Six units fill the party, which is what sends the captured one to storage.
    Core::playerParty.units = Team({200, 200, 200, 200, 200, 200});
    engine::Ref<BattleScreenController> battle(&BattleFromGrass());
    FieldScreenController& field = *FieldScreenController::instance;
    // Kept by shared pointer, since the battle is destroyed before the stored unit is compared
    // with it.
    const std::shared_ptr<Unit> enemy = battle->currentEnemyUnit;
    ASSERT_GE(RunUntilTurn(battle, 1800), 0);
    Press(battle->captureButton, *battle);
    RunFrames(1);
    auto* picker = battle->chipSelector->GetComponent<ChipSelector>();
    Press(picker->goldenChipButton, *picker);
    // The chip is spent at the moment of the choice, before the capture has played out.
    EXPECT_EQ(ChipStorage::GetGoldenChips(), 0);
    ASSERT_GE(RunUntil([] { return static_cast<bool>(FieldScreenController::postBattleCaptureScreenContainer); }, 700),
              0);
    RunFrames(1);
    EXPECT_FALSE(battle);
    ASSERT_EQ(Hatchery::Count(), 1);
    EXPECT_EQ(Hatchery::units[0], enemy);
    auto* capture =
        FieldScreenController::postBattleCaptureScreenContainer->GetComponent<PostBattleCaptureScreenController>();
    Press(capture->backButton, *capture);
    RunFrames(1);
    EXPECT_FALSE(FieldScreenController::postBattleCaptureScreenContainer);
    EXPECT_TRUE(field.gameObject().activeSelf());
}

TEST_F(LegacyBattleFlowTest, TheSameSeedGivesTheSameBattle) {
    std::vector<std::vector<std::pair<int, int>>> logs(2);
    for (auto& log : logs) {
        engine::Random::InitState(777);
        // Enough hit points for several exchanges; misses and statuses come from the seed.
        auto player = Team({60});
        player[0]->skills = {strike, 0, 0, 0};
        engine::Ref<BattleScreenController> battle(&OpenBattle(player, {Monster("TREEMI", 12, 22)}));
        // The log fills while the fight runs, with one entry for each change in either side's hit
        // points.
        ASSERT_TRUE(FightUntil(
            battle, [&] { return battle && battle->postBattle; }, &log));
        // Removes the first battle and runs a frame before the second one is opened, so the two do
        // not run side by side.
        engine::GameObject::Destroy(&battle->gameObject());
        RunFrames(1);
    }
    // Guards the comparison below: two empty or nearly empty logs would also be equal and prove
    // nothing.
    EXPECT_GT(logs[0].size(), 4u);
    EXPECT_EQ(logs[0], logs[1]);
}

TEST_F(LegacyBattleFlowTest, TheBattleOpenedLikeTheScriptCommandFightsTheHubsEnemy) {
    FieldScreenController& field = StartField("T02-AUTO", 5, 5);
    // Both parties have to be in place before the container is loaded, because the battle takes
    // them up when it starts.
    VelkSaveData::current->playerParty.units = Team({200});
    Core::battleEnemyParty = PartyOf({Monster("TREEMI", 9, 4)});
    field.PseudoDeactivate();
    field.StartLoadingBattleContainer();
    RunFrames(1);
    engine::Ref<BattleScreenController> battle(
        FieldScreenController::battleScreenContainer->GetComponent<BattleScreenController>());
    ASSERT_TRUE(FightUntil(battle, [&] { return battle && battle->postBattle; }));
    ASSERT_TRUE(LeaveResults(battle->postBattle.get()));
    RunFrames(1);
    EXPECT_TRUE(field.gameObject().activeSelf());
}

TEST_F(LegacyBattleFlowTest, RunningAwayShowsBothPromptsAndReturnsOnce) {
    engine::Random::InitState(4102);
    Core::playerParty.units = Team({200});
    engine::Ref<BattleScreenController> battle(&BattleFromGrass());
    FieldScreenController& field = *FieldScreenController::instance;
    ASSERT_GE(RunUntilTurn(battle), 0);
    // Given only so that its removal can be seen once the run has succeeded.
    battle->currentPlayerUnit->currentStatusEffect = StatusEffect{"POISON", 3};
    battle->runButtonPressed();
    EXPECT_EQ(PromptText(), "Attempting to run...");
    EXPECT_FALSE(battle->skillsCaptureAndMainButtonsActive);
    // About 110 frames, or 1.83 seconds, with one frame of slack either way. A timeout gives -1
    // and fails the lower bound.
    const int attempting = RunUntil([] { return PromptText() == "Success!"; }, 200);
    EXPECT_GE(attempting, 109);
    EXPECT_LE(attempting, 111);
    EXPECT_EQ(Heard("TransferSound"), 1);
    const int wind =
        RunUntil([] { return engine::ScreenTransition::Running() == engine::ScreenTransition::Kind::Wind; }, 120);
    // The bounds of 1.15 and 1.3 seconds stand for 69 to 78 frames. If the wind never starts, -1
    // becomes a small negative time and fails the first check.
    const float seconds = static_cast<float>(wind) / 60.0f;
    EXPECT_GE(seconds, 1.15f) << "the way back starts " << seconds << " s after the success";
    EXPECT_LE(seconds, 1.3f);
    EXPECT_FALSE(Core::playerParty.units[0]->currentStatusEffect) << "statuses end with the battle";
    const int back = RunUntil([&] { return field.gameObject().activeSelf(); }, 60);
    // 0.45 s at sixty frames a second is 27 frames, and the check allows one either way.
    EXPECT_GE(back, 26) << "0.45 s into the wind";
    EXPECT_LE(back, 28);
    EXPECT_FALSE(battle);
    EXPECT_FALSE(FieldScreenController::battleScreenContainer);
}

TEST_F(LegacyBattleFlowTest, ALostBattleHandsOverToTheFieldsDefeatTwoSecondsAfterTheLastFaint) {
    engine::Random::InitState(4103);
    // One hit point against an enemy raised to 500: the first blow that lands decides the battle,
    // and the enemy cannot be beaten before that.
    Core::playerParty.units = Team({1});
    engine::Ref<BattleScreenController> battle(&BattleFromGrass());
    ASSERT_FALSE(Core::mapCheckpointName.empty());
    battle->currentEnemyUnit->hp = 500;
    battle->currentEnemyUnit->maxHP = 500;
    ASSERT_TRUE(FightUntil(battle, [&] { return battle && battle->goingToLose; }));
    EXPECT_EQ(battle->currentPlayerUnit->hp, 0);
    const int frames =
        RunUntil([] { return engine::SceneManager::ActiveSceneName() == GameOverScreenController::kScene; }, 200);
    // Two seconds are 120 frames. The count starts at the frame on which goingToLose was seen, so
    // a little slack is left around it.
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 122);
}

TEST_F(LegacyBattleFlowTest, ASwitchToTheFourthUnitStartsATenthOfASecondAfterTheChoice) {
    engine::Random::InitState(4104);
    // The 0 makes the third unit a fainted one, which the picker has to refuse further down.
    Core::playerParty.units = Team({200, 150, 0, 120});
    engine::Ref<BattleScreenController> battle(&BattleFromGrass());
    ASSERT_GE(RunUntilTurn(battle), 0);
    battle->partyButtonPressed();
    ASSERT_TRUE(battle->partySelector);
    PartySelector& picker = *battle->partySelector->GetComponent<PartySelector>();
    EXPECT_EQ(picker.mode, PartySelector::MODE_FREE_SELECT_REPLACEMENT);
    RunFrames(1);
    // The status labels are dark while a picker is open, and the player's level is hidden.
    engine::Transform* name = battle->enemyStatusBox->transform().Find("UI Root/Container/NameLabel");
    // This label's transform is kept and read again at the end of the test, where its colour must
    // be back to full.
    EXPECT_FLOAT_EQ(name->gameObject().GetComponent<engine::WidgetLabel>()->color().r, 0.15f);
    EXPECT_FALSE(battle->playerStatusBox->transform().Find("UI Root/Container/LevelLabel")->gameObject().activeSelf());
    // The active unit and a fainted one cannot be chosen.
    Press(picker.slots[0], picker);
    // Slot 0 holds the unit in play and slot 2 the fainted one. Neither press may open the
    // confirmation box, which is checked once for both.
    Press(picker.slots[2], picker);
    EXPECT_FALSE(picker.confirmationBox);
    Press(picker.slots[3], picker);
    ASSERT_TRUE(picker.confirmationBox);
    EXPECT_EQ(picker.confirmationBox->GetComponent<NewPartyConfirmationBox>()->text, "Usar este velkling?");
    picker.confirmationBox->GetComponent<NewPartyConfirmationBox>()->YesPressed();
    // The selector still exists here, so the picker reference may be read until the next frame
    // runs. After that frame it must not be touched.
    EXPECT_TRUE(battle->partySelector) << "reported on the picker's next frame, not from the answer";
    EXPECT_FALSE(picker.confirmationBox);
    RunFrames(1);
    EXPECT_FALSE(battle->partySelector);
    EXPECT_FALSE(battle->playerTurn);
    EXPECT_FLOAT_EQ(battle->partySummonUnitDelay, 0.1f);
    // The delay of 0.1 s is six frames, so the first command is expected after five to seven.
    const int start = RunUntil([&] { return battle->commands.size() > 0; }, 30);
    EXPECT_GE(start, 5);
    EXPECT_LE(start, 7);
    // Counted beforehand so that only the sound of this switch is measured. The clip's number is
    // one above the party index: index 3 goes with 4, as index 1 goes with 2 in the forced
    // replacement.
    const int before = Heard("MONSTER_SOUNDS/4");
    ASSERT_GE(RunUntil([&] { return battle->currentPlayerMonsterUnitIndex == 3; }, 400), 0);
    EXPECT_EQ(Heard("MONSTER_SOUNDS/4"), before + 1);
    EXPECT_EQ(battle->currentPlayerUnit, Core::playerParty.units[3]);
    ASSERT_GE(RunUntilTurn(battle), 0) << "the enemy moved and the turn came back";
    EXPECT_FLOAT_EQ(name->gameObject().GetComponent<engine::WidgetLabel>()->color().r, 1.0f);
}

TEST_F(LegacyBattleFlowTest, AnItemGoesThroughBothPickersAndUsesTheTurn) {
    engine::Random::InitState(4105);
    auto team = Team({200, 150});
    // Missing 30 points gives the potion something to heal. It is taken from maxHP because the 150
    // passed to Team says nothing about the unit's maximum.
    team[1]->hp = team[1]->maxHP - 30;
    Core::playerParty.units = team;
    InventoryEntry& potion = *Inventory::Get("POTION");
    potion.setAmount(2);
    engine::Ref<BattleScreenController> battle(&BattleFromGrass());
    ASSERT_GE(RunUntilTurn(battle), 0);
    battle->itemsButtonPressed();
    ASSERT_TRUE(battle->itemSelector);
    RunFrames(1);
    ItemSelector& items = *battle->itemSelector->GetComponent<ItemSelector>();
    EXPECT_EQ(LegacyWidgets::LabelOf(items.pageLabel.get())->text(), "1 / 1");
    EXPECT_EQ(LegacyWidgets::LabelOf(items.amountLabels[0].get())->text(), "x2");
    Press(items.slots[0], items);
    // No frame is run in between: choosing an item closes its picker and opens the party picker
    // within the same call.
    EXPECT_FALSE(battle->itemSelector);
    ASSERT_TRUE(battle->partySelector);
    PartySelector& picker = *battle->partySelector->GetComponent<PartySelector>();
    EXPECT_EQ(picker.mode, PartySelector::MODE_FREE_SELECT_ITEM);
    EXPECT_EQ(picker.itemBeingUsed, &potion);
    // A unit at full health does not need it: the prompt, and the backpack unchanged.
    team[0]->hp = team[0]->maxHP;
    // Raising the hit points to the maximum just before this press makes the refusal certain,
    // whatever the enemy has done so far.
    Press(picker.slots[0], picker);
    EXPECT_TRUE(picker.generalPromptBox);
    EXPECT_EQ(potion.amount(), 2);
    EXPECT_TRUE(battle->skillsCaptureAndMainButtonsActive == false);
    // The second choice waits until the prompt has gone. The picker itself stays open after the
    // refusal, so the same reference is still good.
    ASSERT_GE(RunUntil([&] { return !picker.generalPromptBox; }, 200), 0);
    Press(picker.slots[1], picker);
    EXPECT_EQ(potion.amount(), 1);
    // Checks that the unit was healed, but leaves the size of the healing open.
    EXPECT_GT(team[1]->hp, team[1]->maxHP - 30);
    EXPECT_FALSE(battle->partySelector);
    EXPECT_FALSE(battle->playerTurn) << "the item used the turn";
    ASSERT_GE(RunUntilTurn(battle), 0);
}

TEST_F(LegacyBattleFlowTest, ClosingAPickerGivesTheMenusBackWithoutUsingTheTurn) {
    VelkSaveData::current->playerParty.units = Team({200});
    engine::Ref<BattleScreenController> battle(&OpenBattle(Team({200}), {Monster("TREEMI", 8)}));
    ASSERT_GE(RunUntilTurn(battle), 0);
    battle->itemsButtonPressed();
    RunFrames(1);
    ItemSelector& items = *battle->itemSelector->GetComponent<ItemSelector>();
    // The page shown counts from 1 while the number of pages is 0 with an empty backpack.
    EXPECT_EQ(LegacyWidgets::LabelOf(items.pageLabel.get())->text(), "1 / 0") << "nothing owned";
    for (const auto& slot : items.slots) {
        EXPECT_FALSE(slot->activeSelf());
    }
    Press(items.rightArrowButton, items);
    Press(items.leftArrowButton, items);
    // With no pages, neither arrow may move the page from 0.
    EXPECT_EQ(items.page, 0);
    Press(items.backButton, items);
    EXPECT_FALSE(battle->itemSelector);
    EXPECT_TRUE(battle->skillsCaptureAndMainButtonsActive);
    EXPECT_TRUE(battle->playerTurn);
    battle->partyButtonPressed();
    PartySelector& picker = *battle->partySelector->GetComponent<PartySelector>();
    RunFrames(1);
    Press(picker.backButton, picker);
    EXPECT_FALSE(battle->partySelector);
    EXPECT_TRUE(battle->skillsCaptureAndMainButtonsActive);
    // A choice beyond the party counts as a cancel.
    battle->partyButtonPressed();
    // The party has one unit, so index 4 lies outside it. The menus must come back and the turn
    // must stay with the player.
    battle->partySelectorChoseUnitToSummon(4);
    EXPECT_TRUE(battle->skillsCaptureAndMainButtonsActive);
    EXPECT_TRUE(battle->playerTurn);
}

TEST_F(LegacyBattleFlowTest, SevenItemsMakeTwoPages) {
    engine::Ref<BattleScreenController> battle(&OpenBattle(Team({200}), {Monster("TREEMI", 8)}));
    ASSERT_GE(RunUntilTurn(battle), 0);
    int owned = 0;
    for (InventoryEntry& item : Inventory::items()) {
        // The first seven items get one piece each and the rest none. With six to a page that is
        // one full page and a single item on the second.
        item.setAmount(owned < 7 ? 1 : 0);
        ++owned;
    }
    battle->itemsButtonPressed();
    RunFrames(1);
    ItemSelector& items = *battle->itemSelector->GetComponent<ItemSelector>();
    EXPECT_EQ(items.pages, 2);
    Press(items.leftArrowButton, items);
    EXPECT_EQ(items.page, 0);
    Press(items.rightArrowButton, items);
    EXPECT_EQ(LegacyWidgets::LabelOf(items.pageLabel.get())->text(), "2 / 2");
    int shown = 0;
    for (const auto& slot : items.slots) {
        shown += slot->activeSelf();
    }
    EXPECT_EQ(shown, 1);
    Press(items.rightArrowButton, items);
    EXPECT_EQ(items.page, 1) << "no page beyond the last";
    Press(items.slots[0], items);
    ASSERT_TRUE(battle->partySelector);
    // Page 1, slot 0 is item 1 * 6 + 0 = 6, so the slot must be turned into an index with the page
    // counted in.
    EXPECT_EQ(battle->partySelector->GetComponent<PartySelector>()->itemBeingUsed, &Inventory::items()[6]);
}

TEST_F(LegacyBattleFlowTest, AFaintedActiveUnitMustBeReplacedAndTheBackButtonIsDimmedAndSilent) {
    engine::Random::InitState(4106);
    Core::playerParty.units = Team({1, 150});
    engine::Ref<BattleScreenController> battle(&BattleFromGrass());
    // Keeps the enemy standing, so the fight reaches the forced picker and not the results.
    battle->currentEnemyUnit->hp = 500;
    ASSERT_TRUE(FightUntil(battle, [&] { return battle && battle->partySelector; }));
    PartySelector& picker = *battle->partySelector->GetComponent<PartySelector>();
    EXPECT_EQ(picker.mode, PartySelector::MODE_FORCE_SELECT_REPLACEMENT);
    RunFrames(1);
    EXPECT_FLOAT_EQ(picker.backButton->GetComponent<engine::SpriteRenderer>()->color().a, 0.35f);
    EXPECT_FALSE(picker.backButton->GetComponent<engine::TouchArea>()->enabled());
    // Press goes past the disabled touch area, so this shows that the handler itself refuses to go
    // back while a replacement is forced.
    Press(picker.backButton, picker);
    EXPECT_TRUE(battle->partySelector) << "no way back";
    Press(picker.slots[1], picker);
    picker.confirmationBox->GetComponent<NewPartyConfirmationBox>()->YesPressed();
    ASSERT_GE(RunUntil([&] { return battle->currentPlayerMonsterUnitIndex == 1; }, 400), 0);
    EXPECT_EQ(Heard("MONSTER_SOUNDS/2"), 1);
    EXPECT_FALSE(battle->goingToLose);
}

TEST_F(LegacyBattleFlowTest, TheSkillIconsAndCommandButtonsTakeTaps) {
    engine::Ref<BattleScreenController> battle(&OpenBattle(Team({200}), {Monster("TREEMI", 8, 200)}));
    ASSERT_GE(RunUntilTurn(battle), 0);
    // The first skill slot sits 110 units in from the left edge, 300 below the centre, on a 1334-unit screen.
    input().Tap(frame() + 1, {110, 75});
    RunFrames(3);
    EXPECT_FALSE(battle->playerTurn) << "the tapped skill was used";
    EXPECT_EQ(Core::ttts, strike);
    ASSERT_GE(RunUntilTurn(battle, 1800), 0);
    // The centre is at 667, so this is x = 1264, 70 units in from the right edge. The y of 75 is
    // the centre's 375 less 300, counted from the bottom.
    input().Tap(frame() + 1, {667 + 597, 75});
    RunFrames(3);
    EXPECT_EQ(PromptText(), "Attempting to run...") << "the run button";
}

TEST_F(LegacyBattleFlowTest, TheSwitchTheForcedReplacementAndTheRunGoOnByTaps) {
    engine::Random::InitState(4107);
    Core::playerParty.units = Team({200, 150, 120});
    engine::Ref<BattleScreenController> battle(&BattleFromGrass());
    ASSERT_GE(RunUntilTurn(battle), 0);
    TapOn(Child(battle->battleMenu, "PartyButton"));
    ASSERT_TRUE(battle->partySelector);
    PartySelector& picker = *battle->partySelector->GetComponent<PartySelector>();
    TapOn(picker.slots[1]);
    ASSERT_TRUE(picker.confirmationBox);
    TapOn(Child(picker.confirmationBox, "YesButton"));
    ASSERT_GE(RunUntil([&] { return battle->currentPlayerMonsterUnitIndex == 1; }, 400), 0) << "the switch";

    // The new unit faints: the replacement is forced, and YES brings in the third.
    battle->currentPlayerUnit->hp = 1;
    // Both values are raised, so the enemy outlasts the exchange in which the weakened unit falls.
    battle->currentEnemyUnit->hp = battle->currentEnemyUnit->maxHP = 500;
    ASSERT_TRUE(FightUntil(battle, [&] { return battle && battle->partySelector; }));
    RunFrames(1);
    // The picker of the earlier switch is gone, so its reference cannot be used again; this one
    // belongs to the newly opened selector.
    PartySelector& forced = *battle->partySelector->GetComponent<PartySelector>();
    ASSERT_EQ(forced.mode, PartySelector::MODE_FORCE_SELECT_REPLACEMENT);
    TapOn(forced.slots[2]);
    ASSERT_TRUE(forced.confirmationBox);
    TapOn(Child(forced.confirmationBox, "YesButton"));
    ASSERT_GE(RunUntil([&] { return battle->currentPlayerMonsterUnitIndex == 2; }, 400), 0) << "the replacement";

    // The run's two prompts lie over the battle where the player reads them.
    ASSERT_GE(RunUntilTurn(battle, 1800), 0);
    battle->currentPlayerUnit->currentStatusEffect.reset();
    TapOn(Child(battle->battleMenu, "RunButton"));
    ASSERT_EQ(PromptText(), "Attempting to run...");
    const engine::GameObject* box = engine::GameObject::Find("GeneralPromptBox");
    const auto* panel = box->GetComponent<engine::WidgetPanel>();
    // The prompt's panel must sort above the highest order named by the battle's parts, or the
    // text would be drawn underneath them.
    EXPECT_GT(panel->sortingOrder(), BattleTemplateParts::kFloatingOrder) << "over everything the battle draws";
    EXPECT_GE(RunUntil([] { return PromptText() == "Success!"; }, 200), 0);
}

TEST_F(LegacyBattleFlowTest, APureStatusSkillPutsTheEnemyToSleep) {
    engine::Random::InitState(4108);
    std::vector<std::shared_ptr<Unit>> team = Team({400});
    const int song = 43;
    // With no power the skill cannot wear the enemy down, so a change can only show as a status.
    ASSERT_EQ(SkillDatabase::get(song)->power, 0.0f);
    team[0]->skills = {song, 0, 0, 0};
    engine::Ref<BattleScreenController> battle(&OpenBattle(team, {Monster("TREEMI", 8, 500)}));
    // Looks the status up anew at each call, because it may be set or cleared between frames.
    const auto asleep = [&] {
        const auto& status = battle->currentEnemyUnit->currentStatusEffect;
        return status && status->name == "SLEEP";
    };
    bool slept = false;
    // One song may fail, so up to eight turns are given to it.
    for (int turn = 0; turn < 8 && !slept; ++turn) {
        ASSERT_GE(RunUntilTurn(battle, 1800), 0);
        input().Tap(frame() + 1, {110, 75});
        RunFrames(3);
        ASSERT_FALSE(battle->playerTurn) << "the tapped skill was used";
        // The wait ends when the enemy sleeps or when the menus return after a failed song. Asking
        // again afterwards tells the two apart, and a timeout counts as not asleep.
        slept = RunUntil([&] { return asleep() || battle->skillsCaptureAndMainButtonsActive; }, 1800) >= 0 && asleep();
    }
    EXPECT_TRUE(slept) << "eight songs and the enemy never slept";
}

TEST_F(LegacyBattleFlowTest, SkillFortyEightSpinsTheTargetAboutItsOwnVerticalAxis) {
    std::vector<std::shared_ptr<Unit>> team = Team({400});
    team[0]->skills = {48, 0, 0, 0};
    engine::Ref<BattleScreenController> battle(&OpenBattle(team, {Monster("TREEMI", 8, 500)}));
    // Seeds until the spin lands (90 in 100 do): a miss shows no spin.
    for (int seed = 4111; seed < 4131; ++seed) {
        // The random state is set only after the turn has come back, so the draws of the enemy's
        // move do not use up the ones meant for this skill.
        ASSERT_GE(RunUntilTurn(battle, 1800), 0);
        engine::Transform& target = battle->enemyMonster->transform();
        const engine::Vector3 scale = target.localScale();
        engine::Random::InitState(seed);
        input().Tap(frame() + 1, {110, 75});
        RunFrames(3);
        float least = scale.x;
        float turnedZ = 0;
        // Watches 240 frames, four seconds, and keeps the smallest x scale and the largest turn
        // about z, so a brief spin is caught wherever it falls in that time.
        for (int frames = 0; frames < 240; ++frames) {
            least = std::min(least, target.localScale().x);
            turnedZ = std::max(turnedZ, std::abs(target.localRotationZ()));
            RunFrames(1);
        }
        // This and the next check run after a miss too, where the picture must likewise be
        // unturned and at its starting scale.
        EXPECT_FLOAT_EQ(turnedZ, 0.0f) << "never about the screen's axis";
        EXPECT_FLOAT_EQ(target.localScale().x, scale.x) << "it ends facing the way it started";
        // A negative x scale mirrors the picture, which is how a turn about the vertical axis
        // looks when flat. One such use is enough to pass.
        if (least < 0.0f) {
            return; // the picture showed its back: it turned about its vertical axis
        }
    }
    ADD_FAILURE() << "twenty uses of skill 48 and the target never turned";
}

#ifdef VELK_DEVELOPER_BUILD
// The skill browser: its button opens the panel over the battle, a slot forces its skill and closes it.
TEST_F(LegacyBattleFlowTest, TheSkillBrowserForcesTheTappedSkill) {
    engine::Ref<BattleScreenController> battle(&OpenBattle(Team({400}), {Monster("TREEMI", 8, 500)}));
    ASSERT_GE(RunUntilTurn(battle), 0);
    TapOn(&engine::GameObject::Find("SkillerOpener")->transform().Find("Open")->gameObject());
    engine::GameObject* box = engine::GameObject::Find("SkillerBox");
    ASSERT_TRUE(box && box->activeInHierarchy()) << "the browser opened";
    auto* skiller = engine::GameObject::Find("Skiller")->GetComponent<Skiller>();
    // One slot for each skill id, which is what allows a skill to be found by its id below.
    ASSERT_EQ(static_cast<int>(skiller->skillSlots.size()), SkillDatabase::count());
    // Ids start at 1 and slots at 0, so skill 5 would sit in slot 4.
    TapOn(skiller->skillSlots[strike - 1]);
    EXPECT_FALSE(box->activeSelf()) << "the slot closes the browser";
    EXPECT_FALSE(battle->playerTurn) << "and the skill is used";
    EXPECT_EQ(Core::ttts, strike);
}
#endif

TEST_F(LegacyBattleFlowTest, ChipTwoAlwaysCapturesAndChipZeroFillsTheBarByItsDraw) {
    engine::Ref<BattleScreenController> battle(&OpenBattle(Team({200}), {Monster("TREEMI", 8)}));
    ASSERT_GE(RunUntilTurn(battle), 0);
    Press(battle->captureButton, *battle);
    ASSERT_TRUE(battle->chipSelector);
    EXPECT_FALSE(battle->skillsCaptureAndMainButtonsActive);
    struct Draw {
        int seed;
        float roll;
        float target;
    };
    std::vector<Draw> draws;
    for (int seed = 1; seed <= 12; ++seed) {
        // Works out the expected draw ahead of the call with the same two ranges in the same
        // order. Adding a draw to the chip code, or swapping two, breaks this match.
        engine::Random::InitState(seed);
        const float roll = engine::Random::Range(0.0f, 100.0f);
        const float rest = 15.0f + engine::Random::Range(0.0f, 70.0f);
        // Seeding again rewinds the generator, so the call below meets the same numbers. It also
        // makes it harmless to draw the second one when the first already decides.
        engine::Random::InitState(seed);
        battle->chipSelectorChipChosen(0);
        ASSERT_TRUE(battle->captureDrive);
        const float target = battle->captureDrive->GetComponent<CaptureDrive>()->growTarget;
        // A roll of 40 or less fills the bar to 100. Above that the target is 15 plus up to 70: a
        // second draw of 20 gives 35, and the highest possible is 85.
        EXPECT_FLOAT_EQ(target, roll <= 40.0f ? 100.0f : rest) << "seed " << seed;
        EXPECT_FALSE(battle->chipSelector);
        EXPECT_FALSE(battle->enemyMonster->activeSelf());
        draws.push_back({seed, roll, target});
    }
    // At least one of the twelve seeds must have missed, or the formula for a failed capture would
    // have gone untested.
    EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const Draw& d) { return d.target < 100.0f; }));
    // A failed capture gives the enemy back its picture and uses the turn.
    battle->captureDriveFailed();
    EXPECT_FALSE(battle->captureDrive);
    EXPECT_TRUE(battle->enemyMonster->activeSelf());
    EXPECT_FALSE(battle->playerTurn);
    ASSERT_GE(RunUntilTurn(battle), 0);
    engine::Random::InitState(99);
    battle->chipSelectorChipChosen(2);
    EXPECT_FLOAT_EQ(battle->captureDrive->GetComponent<CaptureDrive>()->growTarget, 100.0f);
    const std::shared_ptr<Unit> enemy = battle->currentEnemyUnit;
    // Put on so that the emptied list after the capture means something.
    battle->currentPlayerUnit->ApplyBuffer({"ATTACK_UP", 3, false, "SELF", 10});
    battle->captureDriveSucceeded();
    // The captured unit is the enemy object itself, held here since before the battle goes away.
    EXPECT_EQ(Core::capturedUnit, enemy);
    EXPECT_TRUE(VelkSaveData::current->playerParty.units[0]->buffers.empty());
    RunFrames(1);
    EXPECT_FALSE(battle) << "the capture screen replaces the battle";
    EXPECT_TRUE(engine::GameObject::Find("CaptureContainer"));
}

TEST_F(LegacyBattleFlowTest, TheBattleSceneRunsBackToTheWorldScreenWithItsBackground) {
    // The name set before the scene loads, and the one that must stand in the same field
    // afterwards: the first is kept and the second is replaced.
    struct Case {
        const char* background;
        const char* used;
    };
    for (const Case& c : {Case{"abstract", "abstract"}, Case{"", "route-1"}}) {
        BattleScreenController::backgroundToUse = c.background;
        // The two enemy parties differ in species, so the name read later shows which of them the
        // battle took.
        BattleScreenController::enemyPartyToUse = PartyOf({Monster("TREEMI", 8)});
        Core::battleEnemyParty = PartyOf({Monster("SPROUTI", 3)});
        VelkSaveData::current->playerParty.units = Team({200});
        // Cleared on each pass; left over from the first case it would end the second case's wait
        // at once.
        Core::returningFromBattle = false;
        LoadScene(BattleScreenController::kScene);
        RunFrames(1);
        engine::Ref<BattleScreenController> battle(
            engine::GameObject::Find(BattleScreenController::kTemplate)->GetComponent<BattleScreenController>());
        EXPECT_EQ(BattleScreenController::backgroundToUse, c.used);
        EXPECT_EQ(battle->backgroundSkyRenderer->GetComponent<engine::SpriteRenderer>()->sprite(),
                  VelkCache::GetBackgroundSprites(c.used)->at("sky"));
        // The scene empties the hand-over when it takes it, so a later battle cannot meet the same
        // party by accident.
        EXPECT_FALSE(BattleScreenController::enemyPartyToUse) << "taken once";
        ASSERT_GE(RunUntilTurn(battle), 0);
        EXPECT_EQ(battle->currentEnemyUnit->name, "TREEMI") << "the party handed over comes first";
        battle->runButtonPressed();
        ASSERT_GE(RunUntil([] { return Core::returningFromBattle; }, 400), 0);
        RunFrames(1);
        EXPECT_FALSE(battle);
    }
}

// The older save as stored on disk: the preference file's "DATA" string, Base64 of the save's JSON.
engine::Json StoredOlderSave(const std::filesystem::path& folder) {
    // Reads the file as raw bytes, so no line ending is changed before the text is parsed.
    std::ifstream in(folder / "preferences.json", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const engine::Json::ParseResult preferences = engine::Json::Parse(file);
    // The result is optional: text that cannot be decoded is reported just below, and the caller
    // gets an empty document, on which its own checks then fail.
    const std::optional<std::string> text = Core::Base64Decode(preferences.value["string"]["DATA"].Value());
    EXPECT_TRUE(text) << "no older save in " << folder;
    return text ? engine::Json::Parse(*text).value : engine::Json();
}

TEST_F(LegacyBattleFlowTest, TheOlderBattlesCaptureLevelsAndCoinsAreInTheSaveOnDisk) {
    engine::Random::InitState(4110);
    Server::gameServerIP = "127.0.0.1:9"; // the world screen's profile request goes unanswered
    // Its destructor clears the requests however the test ends, including an early return from a
    // failed ASSERT.
    struct Quiet {
        ~Quiet() { Server::ClearRequests(); }
    } quiet;
    ChipStorage::SetGoldenChips(1);
    // A known starting sum, so coins won later show as anything above 100.
    Core::SetGold(100);
    Core::playerParty.units = Team({200});
    const std::shared_ptr<Unit> own = Core::playerParty.units[0];
    const int levelBefore = own->level;
    // The explore screen's hand-over: the older party, a wild unit, the battle scene.
    const auto fight = [&](int enemyHp) {
        // Both parties must be set before the scene loads, since the battle reads them as it
        // starts. The player's side is handed over as a separate Party object, so the later checks
        // on Core::playerParty show that the results came back to it.
        Core::battlePlayerParty = std::make_shared<Party>(Core::playerParty);
        Core::battleEnemyParty = PartyOf({Monster("TREEMI", 30, enemyHp)});
        LoadScene(BattleScreenController::kScene);
        RunFrames(1);
        return engine::Ref<BattleScreenController>(
            engine::GameObject::Find(BattleScreenController::kTemplate)->GetComponent<BattleScreenController>());
    };
    engine::Ref<BattleScreenController> battle = fight(200);
    ASSERT_GE(RunUntilTurn(battle, 1800), 0);
    TapOn(battle->captureButton);
    ASSERT_TRUE(battle->chipSelector);
    RunFrames(1);
    TapOn(battle->chipSelector->GetComponent<ChipSelector>()->goldenChipButton);
    ASSERT_GE(RunUntil([] { return engine::GameObject::Find("CaptureContainer") != nullptr; }, 900), 0);
    RunFrames(2);
    TapOn(engine::GameObject::Find("CaptureContainer")->GetComponent<PostBattleCaptureScreenController>()->backButton);
    ASSERT_GE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "WorldScreen"; }, 120), 0);
    RunFrames(2);
    // One unit plus the captured one. The party had room, so nothing goes to storage as it does
    // with a full party.
    ASSERT_EQ(Core::playerParty.units.size(), 2u) << "the capture joined the party";
    {
        // Reads the file again and not the memory, so a capture that was never written out fails
        // here. The block keeps its names free for the second reading.
        const engine::Json save = StoredOlderSave(dataFolder());
        const auto party = UnitArray::Read(save["PARTY"]);
        ASSERT_EQ(party.size(), 2u);
        EXPECT_EQ(party[1]->name, "TREEMI");
    }

    // A won battle: its experience and coins reach the older party and counter, and the disk.
    battle = fight(9);
    // Nine hit points on a level 30 enemy make a quick win over a unit ten levels higher, and the
    // level gain checked below depends on its experience.
    ASSERT_TRUE(FightUntil(battle, [&] { return battle && battle->postBattle; }));
    ASSERT_TRUE(LeaveResults(battle->postBattle.get()));
    ASSERT_GE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "WorldScreen"; }, 120), 0);
    RunFrames(2);
    // Read through the pointer taken before the first battle, so the experience must have reached
    // that same unit and not a copy.
    EXPECT_GT(own->level, levelBefore);
    EXPECT_GT(Core::GetGold(), 100);
    // A second reading after the win; the earlier document only knows the state after the capture.
    const engine::Json save = StoredOlderSave(dataFolder());
    EXPECT_EQ(save["GOLD"].AsInt(), Core::GetGold());
    const auto party = UnitArray::Read(save["PARTY"]);
    ASSERT_EQ(party.size(), 2u);
    EXPECT_EQ(party[0]->level, own->level);
}

} // namespace
