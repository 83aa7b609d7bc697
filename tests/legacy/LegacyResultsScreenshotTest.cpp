// Screenshots of the screens that follow an older battle, for a person to look at, phone and tablet: the
// count, a level-up panel, the capture bar, the evolution at its burst and its details box, and the tuning
// panel open with its sliders moved. Files go to build/<preset>/screenshots/legacy-results/.
#include "content/species/MonsterDatabase.h"
#include "engine/core/Templates.h"
#include "engine/random/Random.h"
#include "legacy/battle/EvolutionScreenController.h"
#include "legacy/battle/Neptune.h"
#include "legacy/battle/PostBattle.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyBattleFixture.h"
#include "tests/legacy/LegacyShotPixels.h"
#include "tests/legacy/LegacyTaps.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>

namespace {

// The battle world is layered over the screenshot fixture, and the screen size goes from the
// test's parameter through both constructors, so the whole walk is repeated for each size.
class LegacyResultsScreenshotTest : public LegacyBattleWorld<ScreenshotFixture>,
                                    public ::testing::WithParamInterface<ScreenSize> {
protected:
    LegacyResultsScreenshotTest() : LegacyBattleWorld<ScreenshotFixture>(GetParam()) {}

    void SetUp() override {
        LegacyBattleWorld<ScreenshotFixture>::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
    }

    // An empty result from SaveScreenshot means that no picture was saved.
    void Shot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("legacy-results", name).empty()) << name; }
};

TEST_P(LegacyResultsScreenshotTest, CountLevelUpCaptureEvolutionAndPanel) {
    // A fixed seed keeps chance in the battles from changing between runs, so pictures can be
    // compared.
    engine::Random::InitState(5151);
    VelkSaveData::current->SetGold(12345);
    auto low = Monster("SPROUTI", 4, 40);
    auto other = Monster("TREEMI", 12, 60);
    engine::Ref<BattleScreenController> battle(&OpenBattle({low, other}, {Monster("TREEMI", 9)}));
    // A negative result stops the test here, before the current enemy is read from a battle that
    // has not come to a turn.
    ASSERT_GE(RunUntilTurn(battle), 0);
    // The table is filled by hand because the test goes from the first turn straight to the
    // results. The current enemy is entered with 0 and 1, one index for each of the two monsters.
    battle->participationTable = ParticipationTable({{battle->currentEnemyUnit, {0, 1}}});
    battle->ShowPostBattle();
    auto* results = battle->postBattle->GetComponent<PostBattle>();
    // The delay before the results is waited out first, then 60 more frames run.
    RunFrames(PostBattle::kDelayFrames + 60);
    Shot("count");
    {
        // The LEVELUP badge shows over the results' dark backdrop: its middle is the badge's gold.
        const ShotPixels shot(SaveScreenshot("legacy-results", "count"));
        engine::GameObject* badge = engine::GameObject::Find("LEVELUP");
        ASSERT_NE(badge, nullptr);
        const engine::Vector2 at = ScreenCentreOf(*badge);
        int gold = 0;
        // Offsets are in units of a screen 1334 wide and scale by the width on both axes: at width
        // 2668, 45 becomes 90 pixels. The centre's y counts up from the bottom while At takes rows
        // from the top, so y 0 becomes row height - 1.
        for (const engine::Vector2 by : {engine::Vector2{-45, 0}, {45, 0}, {0, 15}, {0, -15}, {-30, 12}}) {
            const std::uint32_t seen =
                shot.At(static_cast<int>(at.x + by.x * shot.width() / 1334.0f),
                        shot.height() - 1 - static_cast<int>(at.y + by.y * shot.width() / 1334.0f));
            // Red, green and blue are taken from the top three bytes and the lowest is ignored.
            // Gold here means strong red, fairly strong green and little blue.
            gold += ((seen >> 24) & 0xFF) > 180 && ((seen >> 16) & 0xFF) > 130 && ((seen >> 8) & 0xFF) < 100;
        }
        // Two of the five samples are enough, so up to three may land on something other than
        // gold.
        EXPECT_GE(gold, 2) << "the badge's gold shows around its middle, over the backdrop";
    }
    results->spriteButtonPressed(*results->nextButton->GetComponent<SpriteButton>());
    results->spriteButtonPressed(*results->nextButton->GetComponent<SpriteButton>());
    RunFrames(10);
    Shot("level-up");
    // Each battle is destroyed and given a frame to go before the next one opens, so that two
    // never share a picture.
    engine::GameObject::Destroy(&battle->gameObject());
    RunFrames(1);

    engine::Ref<BattleScreenController> capture(&OpenBattle({Monster("SPROUTI", 20, 200)}, {Monster("TREEMI", 8)}));
    ASSERT_GE(RunUntilTurn(capture), 0);
    capture->chipSelectorChipChosen(2);
    RunFrames(150);
    Shot("capture-bar");
    engine::GameObject::Destroy(&capture->gameObject());
    RunFrames(1);

#ifdef VELK_DEVELOPER_BUILD
    engine::Ref<BattleScreenController> tuned(&OpenBattle({Monster("SPROUTI", 20, 200)}, {Monster("TREEMI", 8)}));
    ASSERT_GE(RunUntilTurn(tuned), 0);
    tuned->neptune->SetActive(true);
    RunFrames(200);
    // The sliders off their middle, so the shot shows where the handles go.
    auto* panel = tuned->neptune->GetComponent<Neptune>();
    panel->scaleSlider->SetValue(0.8f);
    panel->shadowScaleSlider->SetValue(0.25f);
    RunFrames(1);
    Shot("tuning-panel");
    engine::GameObject::Destroy(&tuned->gameObject());
    RunFrames(1);
#endif

    const std::string species = EvolvingSpecies().front();
    VelkSaveData::current->playerParty.units = {Monster(species, 40)};
    // The 0 is an index into the party set just above, which has one unit. Both are in place
    // before the screen is created.
    Core::evolvingMonsters = {0};
    engine::Ref<engine::GameObject> evolution(engine::Templates::Instantiate(EvolutionScreenController::kTemplate));
    // At 60 frames a second, 3.8 seconds is 228 frames, and 3 more put the shot just past the
    // burst.
    RunFrames(static_cast<int>(3.8 * 60) + 3);
    Shot("evolution-burst");
    // The time already run is taken off: 4.7 seconds is 282 frames, plus 10. The shot falls 523
    // frames in, a little after 8.5 seconds, which is frame 510.
    RunFrames(static_cast<int>((8.5 - 3.8) * 60) + 10);
    Shot("evolution-details");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LegacyResultsScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
