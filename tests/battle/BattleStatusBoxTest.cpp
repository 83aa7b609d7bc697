// The status boxes and what the stage does with odd content: hidden boss levels, health bars and the
// alarm, party dots, the modifier icon row, a missing background, a species without frames, empty parties.
#include "battle/BattleScreens.h"
#include "battle/VelkGameOver.h"
#include "engine/core/SceneManager.h"
#include "engine/log/LogCapture.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test sets the parties and any static state first, opens the battle, then changes units
// directly and reads the result from the boxes. The helpers go through the fixture's battle, so
// they work only while one is open.
class BattleStatusBoxTest : public BattleFixture {
protected:
    std::string EnemyLevelText() const {
        return BattleScreens::Find<engine::Text>(*battle->enemyStatusBox, "LevelLabel")->text();
    }
    engine::Color PlayerBarColour() const {
        return BattleScreens::Find<engine::Image>(*battle->playerStatusBox, "HPBar")->color();
    }
    // An opened battle whose player unit is poisoned and holds one buffer; the boxes are not refreshed yet.
    std::shared_ptr<Unit> OpenWithPoisonedUnit() {
        std::shared_ptr<Unit> unit = MakeUnit("GNOB", 12);
        SetParty({unit});
        SetEnemies({MakeUnit("HOBYN", 8)});
        OpenBattle();
        RunSeconds(2);
        unit->currentStatusEffect = StatusEffect{"POISON", 2};
        unit->ApplyBuffer({"ATTACK_UP", 100, false, "SELF", 20});
        // The caller gets the same unit the party holds, so later changes to it reach the boxes at
        // the next refresh.
        return unit;
    }
    // The icons after the row's template, in order: (sprite name, scale).
    std::vector<std::pair<std::string, float>> PlayerIcons() const {
        std::vector<std::pair<std::string, float>> icons;
        engine::Transform* row = battle->playerModifierTemplate->transform().parent();
        // Child 0 is the template itself, so a row with no icons gives an empty list.
        for (int i = 1; i < row->childCount(); ++i) {
            engine::GameObject& icon = row->GetChild(i)->gameObject();
            const auto* image = icon.GetComponent<engine::Image>();
            // An icon without an image or sprite is still listed, under an empty name, so the size
            // counts every icon. Only the x scale is read.
            icons.push_back({image && image->sprite() ? image->sprite()->Name() : "", icon.transform().localScale().x});
        }
        return icons;
    }
};

TEST_F(BattleStatusBoxTest, BossLevelIsHiddenOfflineUntilSwitch295) {
    SetParty({MakeUnit("GNOB", 12)});
    SetEnemies({MakeUnit("TITAN", 40)});
    VelkBattle& b = OpenBattle(true);
    RunSeconds(2);
    EXPECT_EQ(EnemyLevelText(), "<color=#ffc000>Lv</color> ???");
    VelkSaveData::current->SetGlobalSwitch(295, true);
    // The level is decided when the boxes are refreshed: with the switch on, the same enemy shows
    // its real level, 40.
    b.RefreshStatusBoxes();
    EXPECT_EQ(EnemyLevelText(), "<color=#ffc000>Lv</color> 40");
}

TEST_F(BattleStatusBoxTest, HealthBarTurnsRedAndTheAlarmSoundsBelowAThird) {
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 12);
    // With a maximum of 6, a third is exactly 2: at 2 the bar is already red but the alarm is
    // silent, and at 1 the alarm sounds.
    unit->maxHP = 6;
    unit->hp = 2;
    SetParty({unit});
    SetEnemies({MakeUnit("HOBYN", 8)});
    VelkBattle& b = OpenBattle();
    RunSeconds(2);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(PlayerBarColour(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(b.lowHPSource->enabled());
    unit->hp = 1;
    // No refresh is called here: the running battle has to notice the lower health by itself.
    RunSeconds(0.6f);
    EXPECT_TRUE(b.lowHPSource->enabled());
    EXPECT_NE(b.lowHPSource->clip(), nullptr) << "the alarm has a clip to loop";
    unit->hp = 0;
    // Refreshed without running a frame, so the alarm must stop through the refresh alone and not
    // through the battle reacting to the faint.
    b.RefreshStatusBoxes();
    EXPECT_FALSE(b.lowHPSource->enabled());
}

TEST_F(BattleStatusBoxTest, TrainerDotsLightOnePerLivingUnit) {
    SetParty({MakeUnit("GNOB", 12)});
    std::vector<std::shared_ptr<Unit>> trainer = {MakeUnit("HOBYN", 8), MakeUnit("HOBYN", 8), MakeUnit("HOBYN", 8),
                                                  MakeUnit("HOBYN", 8)};
    // The second of four units has fainted, yet the fourth dot is the dim one: the dots count the
    // living first and do not follow party order.
    trainer[1]->hp = 0;
    SetEnemies(trainer);
    VelkBattle& b = OpenBattle(true);
    RunSeconds(2);
    ASSERT_TRUE(Shown(b.trainerBox));
    const engine::Color bright = engine::Color::White();
    const engine::Color dim{0.3f, 0.3f, 0.3f, 1};
    const std::vector<engine::Color> expected = {bright, bright, bright, dim};
    for (std::size_t j = 0; j < expected.size(); ++j) {
        EXPECT_EQ(b.trainerSlotDisplays[j]->color(), expected[j]) << j;
        EXPECT_EQ(b.trainerSlotDisplays[j]->sprite(), b.trainerSlotSprite);
    }
    // A slot beyond the party's size is clear, which sets it apart from the dim dot of a fainted
    // unit.
    EXPECT_EQ(b.trainerSlotDisplays[4]->color(), engine::Color::Clear());
    VelkBattle::canShowEnemyPartySize = false;
    b.RefreshStatusBoxes();
    EXPECT_FALSE(Shown(b.trainerBox));
}

TEST_F(BattleStatusBoxTest, ModifierRowShowsTheStatusAtHalfSizeThenTheBuffers) {
    std::shared_ptr<Unit> unit = OpenWithPoisonedUnit();
    VelkBattle& b = *battle;
    unit->ApplyBuffer({"DEFENSE_DOWN", 100, false, "TARGET", 20});
    b.RefreshStatusBoxes();
    // The second refresh must replace the icons and not add to them: one status and two buffers
    // stay three icons, not six.
    b.RefreshStatusBoxes();
    RunFrames(1);
    const auto icons = PlayerIcons();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].second, 0.5f);
    EXPECT_EQ(icons[1].second, 1.0f);
    EXPECT_EQ(icons[2].second, 1.0f);
    unit->RemoveStatusEffects();
    unit->RemoveBuffers();
    b.RefreshStatusBoxes();
    RunFrames(1);
    EXPECT_TRUE(PlayerIcons().empty());
}

// A move's callback may refresh the boxes in the frame the battle is destroyed: its old icons are already
// going, and the refresh must still end (it once spun for ever on the first of them).
TEST_F(BattleStatusBoxTest, RefreshOfABattleBeingDestroyedEnds) {
    OpenWithPoisonedUnit();
    VelkBattle& b = *battle;
    b.RefreshStatusBoxes();
    ASSERT_EQ(PlayerIcons().size(), 2u);
    // Destruction completes only when a frame runs, so b may still be used up to the RunFrames
    // below, after which the battle reference reads false.
    engine::GameObject::Destroy(&b.gameObject());
    b.RefreshStatusBoxes();
    // Two and not four: the old status and buffer icons have left the row.
    EXPECT_EQ(PlayerIcons().size(), 2u) << "the new icons";
    RunFrames(1);
    EXPECT_FALSE(battle);
}

TEST_F(BattleStatusBoxTest, MissingBackgroundFallsBackToAbstractWithALogLine) {
    SetParty({MakeUnit("GNOB", 12)});
    SetEnemies({MakeUnit("HOBYN", 8)});
    VelkBattle::backgroundToUse = "no-such-place";
    // The capture has to exist before the battle opens, because the line is logged during opening.
    engine::LogCapture log;
    VelkBattle& b = OpenBattle();
    // The static itself is rewritten, not just the picture shown.
    EXPECT_EQ(VelkBattle::backgroundToUse, "abstract");
    EXPECT_TRUE(log.Contains("no background set \"no-such-place\""));
    EXPECT_TRUE(Shown(b.abstractLinesContainer));
    EXPECT_NE(b.backgroundSky->sprite(), nullptr);
}

TEST_F(BattleStatusBoxTest, SpeciesWithoutFramesShowsNothing) {
    std::shared_ptr<Unit> odd = MakeUnit("HOBYN", 8);
    // Renamed only after MakeUnit, so the unit is built as a known species and just the lookup of
    // its frames finds nothing.
    odd->name = "NOFRAMES";
    SetParty({MakeUnit("GNOB", 12)});
    SetEnemies({odd});
    VelkBattle& b = OpenBattle();
    RunSeconds(2);
    EXPECT_EQ(b.enemyDisplay->sprite(), nullptr);
    EXPECT_FALSE(b.enemyDisplay->enabled());
    // Playing an animation must not bring a sprite back either; the second that follows gives it
    // time to try.
    b.enemyAnimator.Play("HIT");
    RunSeconds(1);
    EXPECT_EQ(b.enemyDisplay->sprite(), nullptr);
}

TEST_F(BattleStatusBoxTest, PartyWithoutLivingUnitEndsTheBattleAtOnce) {
    std::shared_ptr<Unit> fainted = MakeUnit("GNOB", 12);
    fainted->hp = 0;
    SetParty({fainted});
    SetEnemies({MakeUnit("HOBYN", 8)});
    engine::LogCapture log;
    OpenBattle();
    // Checked before the test runs any time: the opening itself finds that nobody can fight, while
    // the change of scene is given three seconds.
    EXPECT_TRUE(log.Contains("the player's party has no unit that can fight"));
    RunSeconds(3);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), VelkGameOver::kScene);
}

TEST_F(BattleStatusBoxTest, EmptyEnemyPartyIsAWinAtOnce) {
    SetParty({MakeUnit("GNOB", 12)});
    // No units at all, unlike the fainted one above; the win screen and the switch must both be
    // set by the time OpenBattle returns.
    SetEnemies({});
    engine::LogCapture log;
    VelkBattle& b = OpenBattle();
    EXPECT_TRUE(log.Contains("the enemy's party has no unit that can fight"));
    EXPECT_TRUE(Shown(b.postBattleScreen));
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(VelkBattle::kBattleWonSwitch));
}

} // namespace
