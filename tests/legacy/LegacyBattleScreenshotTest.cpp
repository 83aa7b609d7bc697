// Screenshots of the older battle for a person to look at, phone and tablet: the opening, the player's turn
// with the skill box, a skill that darkens the screen, and the party picker. Files go to
// build/<preset>/screenshots/legacy-battle/.
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyBattleFixture.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

class LegacyBattleScreenshotTest : public LegacyBattleWorld<ScreenshotFixture>,
                                   public ::testing::WithParamInterface<ScreenSize> {
protected:
    LegacyBattleScreenshotTest() : LegacyBattleWorld<ScreenshotFixture>(GetParam()) {}

    void SetUp() override {
        LegacyBattleWorld<ScreenshotFixture>::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
    }

    static int DarkScreenSkill() {
        for (int id = 1; id <= SkillDatabase::count(); ++id) {
            const auto skill = SkillDatabase::get(id);
            if (skill && skill->useDarkScreen && skill->cost <= 20) {
                return id;
            }
        }
        return 0;
    }
};

TEST_P(LegacyBattleScreenshotTest, OpeningTurnDarkSkillAndPartyPicker) {
    engine::Random::InitState(5150);
    const int dark = DarkScreenSkill();
    ASSERT_GT(dark, 0);
    auto player = Monster("SPROUTI", 14);
    player->skills = {dark, 2, 3, 0};
    player->currentStatusEffect = StatusEffect{"POISON", 3};
    player->ApplyBuffer({"ATTACK_UP", 3, false, "SELF", 10});
    engine::Ref<BattleScreenController> battle(
        &OpenBattle({player, Monster("TREEMI", 12), Monster("SPROUTI", 9, 0)}, {Monster("TREEMI", 11)}));
    RunFrames(40);
    EXPECT_FALSE(SaveScreenshot("legacy-battle", "opening").empty());
    ASSERT_GE(RunUntilTurn(battle), 0);
    RunFrames(20);
    EXPECT_FALSE(SaveScreenshot("legacy-battle", "player-turn").empty());
    battle->playerSelectedSkillAtIndex(0);
    ASSERT_GE(RunUntil([&] { return battle->commands.size() == 0 || battle->delayTimer <= 0; }, 120), 0);
    RunFrames(110);
    EXPECT_FALSE(SaveScreenshot("legacy-battle", "dark-screen-skill").empty());
    ASSERT_GE(RunUntilTurn(battle, 1800), 0);
    battle->partyButtonPressed();
    RunFrames(10);
    EXPECT_FALSE(SaveScreenshot("legacy-battle", "party-picker").empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LegacyBattleScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
