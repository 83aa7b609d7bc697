// Screenshots of the older battle for a person to look at, phone and tablet: the opening, the player's turn
// with the skill box, a skill that darkens the screen, and the party picker. Files go to
// build/<preset>/screenshots/legacy-battle/.
#include "legacy/battle/BattlegroundCamera.h"
#include "legacy/battle/PartySelector.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyBattleFixture.h"
#include "tests/legacy/LegacyShotPixels.h"
#include "tests/legacy/LegacyTaps.h"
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

// Turned as far as a turn goes to either side and zoomed back out, in the phone, tablet and wide layouts,
// the sky and the ground still fill the window: no black strip at the left or right edge, nor at the
// bottom between the two corner pictures.
using LegacyBattleBackgroundTest = LegacyBattleScreenshotTest;

TEST_P(LegacyBattleBackgroundTest, TurnedAndZoomedOutTheBackgroundFillsTheWindow) {
    engine::Random::InitState(5152);
    engine::Ref<BattleScreenController> battle(&OpenBattle({Monster("SPROUTI", 14)}, {Monster("TREEMI", 11)}));
    ASSERT_GE(RunUntilTurn(battle), 0);
    auto* camera = battle->battleground->GetComponent<BattlegroundCamera>();
    for (const bool left : {true, false}) {
        left ? camera->MoveToTheLeft() : camera->MoveToTheRight();
        battle->PerformZoom(true);
        RunFrames(40);
        battle->PerformZoom(false);
        RunFrames(40);
        const std::string name = left ? "turned-left-zoomed-out" : "turned-right-zoomed-out";
        const ShotPixels shot(SaveScreenshot("legacy-battle", name));
        ASSERT_TRUE(shot.loaded()) << name;
        // Rows through the sky and through the ground, at the outermost columns.
        for (const float row : {0.08f, 0.3f, 0.55f}) {
            const int y = static_cast<int>(row * static_cast<float>(shot.height()));
            for (const int x : {0, 1, shot.width() - 2, shot.width() - 1}) {
                EXPECT_FALSE(ShotPixels::Dark(shot.At(x, y))) << name << " at " << x << "," << y;
            }
        }
        // The top and bottom rows across the whole width, below and above the interface.
        int darkPixels = 0;
        for (const int y : {1, shot.height() - 2}) {
            for (int x = 0; x < shot.width(); x += 4) {
                darkPixels += ShotPixels::Dark(shot.At(x, y)) ? 1 : 0;
            }
        }
        EXPECT_EQ(darkPixels, 0) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LegacyBattleBackgroundTest,
                         ::testing::Values(ScreenSize{1334, 750}, ScreenSize{1024, 768}, ScreenSize{2160, 1080}),
                         ScreenSizeName);

#ifdef VELK_DEVELOPER_BUILD
// The developer skill browser opened from its button beside the tuning button: every skill, with its icon.
TEST_P(LegacyBattleScreenshotTest, TheSkillBrowser) {
    engine::Ref<BattleScreenController> battle(&OpenBattle({Monster("SPROUTI", 14)}, {Monster("TREEMI", 11)}));
    ASSERT_GE(RunUntilTurn(battle), 0);
    input().Tap(frame() + 1, ScreenCentreOf(*engine::GameObject::Find("SkillerOpener")));
    RunFrames(3);
    ASSERT_TRUE(engine::GameObject::Find("SkillerBox")) << "the browser opened";
    const ShotPixels shot(SaveScreenshot("legacy-battle", "skill-browser"));
    ASSERT_TRUE(shot.loaded());
}
#endif

// The party picker's YES/NO lies over the picker, where it is drawn and takes the tap.
TEST_P(LegacyBattleScreenshotTest, ThePartySwitchQuestionShowsOverThePicker) {
    engine::Random::InitState(5153);
    engine::Ref<BattleScreenController> battle(
        &OpenBattle({Monster("SPROUTI", 14), Monster("TREEMI", 12)}, {Monster("TREEMI", 11)}));
    ASSERT_GE(RunUntilTurn(battle), 0);
    battle->partyButtonPressed();
    RunFrames(10);
    PartySelector& picker = *battle->partySelector->GetComponent<PartySelector>();
    picker.spriteButtonPressed(*picker.slots[1]->GetComponent<SpriteButton>());
    RunFrames(5);
    ASSERT_TRUE(picker.confirmationBox);
    EXPECT_FALSE(SaveScreenshot("legacy-battle", "switch-question").empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LegacyBattleScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
