// The older battle's developer tuning panel, built into developer builds, on a real battle run headless:
// species stepping, displacement steps read back every frame, the shadow rounding, the copied table line,
// the ground and guide buttons and the panel's own button.
#ifdef VELK_DEVELOPER_BUILD

#include "content/species/MonsterDatabase.h"
#include "effects/tables/MonsterDisplacements.h"
#include "engine/codec/Utf8.h"
#include "engine/input/Clipboard.h"
#include "legacy/battle/Neptune.h"
#include "tests/legacy/LegacyBattleFixture.h"

#include <gtest/gtest.h>

namespace {

class LegacyTuningPanelTest : public LegacyBattleFixture {
protected:
    void SetUp() override {
        LegacyBattleFixture::SetUp();
        Core::backgroundSpritesToRetainInMemory.clear();
        MonsterDisplacements::Load();
    }

    void TearDown() override {
        MonsterDisplacements::Load();
        Core::backgroundSpritesToRetainInMemory.clear();
        LegacyBattleFixture::TearDown();
    }

    // A battle at the player's first turn with its panel started and past its warm-up.
    Neptune& Panel() {
        battle_ = &OpenBattle({Monster("SPROUTI", 20, 200)}, {Monster("TREEMI", 8)});
        EXPECT_GE(RunUntilTurn(battle_), 0);
        EXPECT_FALSE(battle_->neptune->activeSelf()) << "a battle starts with its own menus";
        battle_->neptune->SetActive(true);
        RunFrames(static_cast<int>(Neptune::kWarmUp * 60) + 2);
        return *battle_->neptune->GetComponent<Neptune>();
    }

    engine::Ref<BattleScreenController> battle_;
};

TEST_F(LegacyTuningPanelTest, BackOnTheFirstSpeciesGoesToTheLastAndNextOnTheLastToTheFirst) {
    Neptune& panel = Panel();
    EXPECT_FALSE(battle_->battleMenu->activeSelf()) << "the panel's start hides the battle menu";
    EXPECT_FALSE(battle_->captureButton->activeSelf());
    const std::vector<std::string> names = MonsterDatabase::monsterList();
    panel.BackButtonPressed();
    EXPECT_EQ(panel.monsterIndex, static_cast<int>(names.size()) - 1);
    ASSERT_TRUE(battle_->currentPlayerUnit && battle_->currentEnemyUnit);
    EXPECT_EQ(engine::Utf8::ToUpper(battle_->currentPlayerUnit->name), names.back());
    EXPECT_EQ(engine::Utf8::ToUpper(battle_->currentEnemyUnit->name), names.back());
    EXPECT_EQ(battle_->currentPlayerUnit->level, Neptune::kSummonLevel);
    panel.NexxtPressed();
    EXPECT_EQ(panel.monsterIndex, 0);
    EXPECT_EQ(engine::Utf8::ToUpper(battle_->currentPlayerUnit->name), names.front());
}

TEST_F(LegacyTuningPanelTest, EachStepWritesTheValueReadBackFromTheBattle) {
    Neptune& panel = Panel();
    const std::string name = engine::Utf8::ToUpper(battle_->currentPlayerUnit->name);
    MonsterDisplacements::Write(name, 1, -10);
    battle_->MonsterDisplacementUpdated();
    RunFrames(1);
    panel.BackUP();
    RunFrames(1);
    panel.BackUP();
    RunFrames(1);
    EXPECT_EQ((*MonsterDisplacements::Get(name))[1], 0);
    EXPECT_EQ(panel.backY, 0);
}

TEST_F(LegacyTuningPanelTest, TheShadowScaleRoundsHalvesToEven) {
    Neptune& panel = Panel();
    for (const auto& [value, scale] : std::vector<std::pair<float, int>>{{0.125f, 12}, {0.375f, 38}, {0.5f, 50}}) {
        panel.shadowScaleSlider->SetValue(value);
        EXPECT_EQ(panel.lastShadowScale, scale) << value;
    }
}

TEST_F(LegacyTuningPanelTest, TheCopiedLineCarriesTheSpeciesRow) {
    Neptune& panel = Panel();
    const std::string name = MonsterDatabase::monsterList().front();
    for (const auto& [index, value] : std::vector<std::pair<int, int>>{{0, 10}, {1, -20}, {2, 0}, {3, 35}, {4, 120}}) {
        MonsterDisplacements::Write(name, index, value);
    }
    panel.NexxtPressed();
    panel.BackButtonPressed(); // summons the first species again, sized to its row's width
    panel.shadowScaleSlider->SetValue(0.4f);
    panel.shadowScaleSlider->SetValue(0.5f);
    RunFrames(1);
    panel.copyy();
    const std::string line = engine::Clipboard::GetText();
    EXPECT_EQ(line, "data[\"" + name + "\"] = new int[]{10,-20,0,35,120,50};");
}

TEST_F(LegacyTuningPanelTest, FiveGuidePressesEndOnTheStartingPictureWithTheMenusBack) {
    Neptune& panel = Panel();
    const auto start = panel.guide->sprite();
    for (int press = 0; press < 4; ++press) {
        panel.GuidePressed();
        EXPECT_EQ(panel.guide->sprite(), panel.guideSprites[static_cast<std::size_t>(press)]);
        EXPECT_FALSE(battle_->playerStatusBox->activeSelf());
    }
    panel.GuidePressed();
    EXPECT_EQ(panel.guide->sprite(), start);
    EXPECT_EQ(panel.guideIndex, -1);
    for (const auto* part : {&battle_->battleMenu, &battle_->captureButton, &battle_->playerStatusBox,
                             &battle_->enemyStatusBox, &battle_->staminaBar}) {
        EXPECT_TRUE((*part)->activeSelf());
    }
}

TEST_F(LegacyTuningPanelTest, TheGroundButtonCyclesTheBackgroundGroundsAndAShortListLeavesTheGround) {
    Neptune& panel = Panel();
    ASSERT_EQ(Core::backgroundSpritesToRetainInMemory.size(), 8u) << "filled when the panel starts";
    auto* ground = battle_->backgroundGroundRenderer->GetComponent<engine::SpriteRenderer>();
    std::vector<int> shown;
    for (int press = 0; press < 8; ++press) {
        panel.GroundPressed();
        shown.push_back(panel.groundIndex);
        EXPECT_EQ(ground->sprite(),
                  Core::backgroundSpritesToRetainInMemory[static_cast<std::size_t>(panel.groundIndex)]);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
    const auto before = ground->sprite();
    Core::backgroundSpritesToRetainInMemory.resize(2);
    panel.GroundPressed();
    EXPECT_EQ(ground->sprite(), before);
}

TEST_F(LegacyTuningPanelTest, ClosingThePanelGivesTheMenusBackAndOpeningHidesThemAgain) {
    Neptune& panel = Panel();
    const engine::Vector3 menuAt = panel.originalBattleMenuPosition;
    panel.HidePressed();
    EXPECT_FALSE(panel.box->activeSelf());
    EXPECT_TRUE(battle_->battleMenu->activeSelf());
    EXPECT_EQ(battle_->battleMenu->transform().localPosition().x, menuAt.x);
    panel.HidePressed();
    EXPECT_TRUE(panel.box->activeSelf());
    EXPECT_FALSE(battle_->battleMenu->activeSelf());
    EXPECT_EQ(battle_->battleMenu->transform().localPosition().x, 2000);
}

} // namespace

#endif
