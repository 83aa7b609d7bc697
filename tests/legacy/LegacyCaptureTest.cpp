// The older battle's capture run headless: the chip picker and its counts, the capture bar's growth, verdict
// and report frame by frame, and the capture screen that adds the monster to the party or the storage list.
#include "engine/random/Random.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/battle/CaptureDrive.h"
#include "legacy/battle/ChipSelector.h"
#include "legacy/battle/PostBattleCaptureScreenController.h"
#include "legacy/state/ChipStorage.h"
#include "legacy/state/Hatchery.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "tests/legacy/LegacyBattleFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Drives a whole battle without a window and reads its capture objects directly. A test opens a
// battle, waits for the player's turn, then goes through the picker or hands a chip kind straight
// to the battle, which creates the capture bar. The bar's target decides the outcome: below 100
// the battle goes on, at 100 the capture screen takes its place. Chip counts, party, seen and
// captured lists and storage are static, so they are reset before each test.
class LegacyCaptureTest : public LegacyBattleFixture {
protected:
    // The three counts differ (1, 0, 2), so a label wired to the wrong chip shows up, and the zero
    // gives the picker a chip that cannot be spent. The lists are emptied because they are static
    // and would carry entries over from an earlier test.
    void SetUp() override {
        LegacyBattleFixture::SetUp();
        ChipStorage::SetRegularChips(1);
        ChipStorage::SetSuperChips(0);
        ChipStorage::SetGoldenChips(2);
        Core::playerParty.units.clear();
        Core::seenVelkling.clear();
        Core::capturedVelkling.clear();
        Hatchery::Clear();
    }

    // A battle on its own, at the player's first turn, with `size` units on the player's side.
    BattleScreenController& Battle(int size = 1) {
        Units party;
        for (int i = 0; i < size; ++i) {
            party.push_back(Monster("SPROUTI", 20, 200));
        }
        BattleScreenController& battle = OpenBattle(party, {Monster("TREEMI", 8)});
        // EXPECT rather than ASSERT, since a gtest ASSERT returns without a value and cannot stand
        // in a function that returns a reference. A negative result means the turn was not
        // reached.
        EXPECT_GE(RunUntilTurn(engine::Ref<BattleScreenController>(&battle)), 0);
        return battle;
    }

    // Calls the handler directly with the object's button, so no pointer input or hit test is
    // involved. A missing object fails the test, but the ASSERT only leaves this helper and the
    // caller goes on.
    static void Press(const engine::Ref<engine::GameObject>& object, SpriteButtonHandler& handler) {
        ASSERT_TRUE(object);
        handler.spriteButtonPressed(*object->GetComponent<SpriteButton>());
    }

    // A missing object and an object without a label both read as an empty string, so a comparison
    // fails instead of crashing.
    static std::string Text(const engine::Ref<engine::GameObject>& object) {
        engine::WidgetLabel* label = object ? LegacyWidgets::LabelOf(object.get()) : nullptr;
        return label ? label->text() : "";
    }

    // The battle must be at the player's turn. The reference is good only while the picker is
    // open; spending a chip or going back removes it, so open it again for a fresh one.
    ChipSelector& OpenPicker(BattleScreenController& battle) {
        Press(battle.captureButton, battle);
        RunFrames(1);
        return *battle.chipSelector->GetComponent<ChipSelector>();
    }
};

TEST_F(LegacyCaptureTest, ThePickerShowsTheCountsAndSpendsOnlyChipsThePlayerHolds) {
    BattleScreenController& battle = Battle();
    ChipSelector& picker = OpenPicker(battle);
    EXPECT_EQ(Text(picker.regularAmountLabel), "x1");
    EXPECT_EQ(Text(picker.superAmountLabel), "x0");
    EXPECT_EQ(Text(picker.goldenAmountLabel), "x2");
    Press(picker.superChipButton, picker);
    EXPECT_TRUE(battle.chipSelector) << "no super chip: the picker stays open";
    EXPECT_EQ(ChipStorage::GetSuperChips(), 0);
    // Taking the battle away shows that the picker checks for it before it lowers the count: the
    // two golden chips must still be there after the press.
    picker.battleScreenController = nullptr;
    Press(picker.goldenChipButton, picker);
    EXPECT_EQ(ChipStorage::GetGoldenChips(), 2) << "without a battle nothing is spent";
    picker.battleScreenController = &battle;
    Press(picker.regularChipButton, picker);
    EXPECT_EQ(ChipStorage::GetRegularChips(), 0);
    EXPECT_FALSE(battle.chipSelector);
    ASSERT_TRUE(battle.captureDrive);
    // The capture fails or succeeds on its own; a failure gives the turn away, so take the bar out now.
    battle.captureDriveFailed();
    // The failed capture costs the player the turn, so the battle has to come round to the player
    // again before the capture button can be used.
    ASSERT_GE(RunUntilTurn(engine::Ref<BattleScreenController>(&battle)), 0);
    ChipSelector& again = OpenPicker(battle);
    EXPECT_EQ(Text(again.regularAmountLabel), "x0") << "the spent chip stays spent";
    Press(again.backButton, again);
    EXPECT_FALSE(battle.chipSelector);
    EXPECT_TRUE(battle.skillsCaptureAndMainButtonsActive);
}

// Calls the battle's handler directly, past the picker, so 40 golden captures work although the
// player holds two chips. The target is rolled when the bar is created and can be read before any
// frame runs.
TEST_F(LegacyCaptureTest, GoldenChipsAlwaysFillAndAFailedBarStopsBetween15And85) {
    BattleScreenController& battle = Battle();
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        battle.chipSelectorChipChosen(2);
        EXPECT_FLOAT_EQ(battle.captureDrive->GetComponent<CaptureDrive>()->growTarget, 100.0f) << seed;
        // Seeding again gives the second roll the same start whatever the first one drew, so a
        // failing seed can be repeated by itself.
        engine::Random::InitState(seed);
        battle.chipSelectorChipChosen(0);
        const float target = battle.captureDrive->GetComponent<CaptureDrive>()->growTarget;
        // A regular chip may also succeed, and then the target is exactly 100. Any other target
        // has to lie in 15 to 85, ends included; 90, for instance, would be wrong.
        EXPECT_TRUE(target == 100.0f || (target >= 15.0f && target <= 85.0f)) << seed << ": " << target;
    }
}

TEST_F(LegacyCaptureTest, TheVerdictComes45FramesAfterTheBarStopsAndTheReportLater) {
    struct Case {
        float target;
        const char* verdict;
        engine::Color color;
        int reportAfter;
    };
    for (const Case& c : {Case{30.0f, "DATA CORRUPTED!", {1, 0, 0, 1}, CaptureDrive::kFailedFrames},
                          Case{100.0f, "SUCCESS!", {0, 1, 0, 1}, CaptureDrive::kSucceededFrames}}) {
        SCOPED_TRACE(c.verdict);
        // The Ref turns false once the battle is destroyed, which is how the success case sees
        // that the battle was replaced.
        engine::Ref<BattleScreenController> battle(&Battle());
        battle->chipSelectorChipChosen(1);
        CaptureDrive& drive = *battle->captureDrive->GetComponent<CaptureDrive>();
        // Overwrites the rolled target before the first frame, so the chip's luck plays no part
        // and the case decides between failure and success.
        drive.growTarget = c.target;
        // The delay timer holds its full value on the frame the bar stops, so the frames returned
        // are the growing time alone. The later counts start from this frame.
        const int grown = RunUntil([&] { return drive.delayTimer == CaptureDrive::kVerdictFrames; }, 400);
        EXPECT_NEAR(grown, c.target / CaptureDrive::kGrowth, 1.5);
        EXPECT_FLOAT_EQ(drive.percentage, c.target);
        // The bar's width may lag the percentage by one step of growth, hence the tolerance of one
        // step on the 0 to 1 scale.
        EXPECT_NEAR(drive.bar->transform().localScale().x, c.target / 100.0f, CaptureDrive::kGrowth / 100.0f);
        RunFrames(CaptureDrive::kVerdictFrames - 1);
        EXPECT_NE(Text(drive.label), c.verdict);
        RunFrames(1);
        EXPECT_EQ(Text(drive.label), c.verdict);
        // Red alone tells the two verdicts apart: 1 for the failure, 0 for the success.
        EXPECT_EQ(LegacyWidgets::LabelOf(drive.label.get())->color().r, c.color.r);
        RunFrames(c.reportAfter - 1);
        EXPECT_TRUE(battle->captureDrive) << "not reported yet";
        RunFrames(1);
        if (c.target < 100.0f) {
            EXPECT_FALSE(battle->captureDrive) << "the failure was reported";
            EXPECT_TRUE(battle->enemyMonster->activeSelf());
            // A failed capture leaves the battle running, so it is removed by hand before the next
            // case opens its own. The frame at the end of the loop lets the removal take effect.
            engine::GameObject::Destroy(&battle->gameObject());
        } else {
            // The success report needs one more frame than the failure before the battle is gone.
            RunFrames(1);
            EXPECT_FALSE(battle) << "the capture screen replaces the battle";
            EXPECT_TRUE(engine::GameObject::Find(PostBattleCaptureScreenController::kTemplate));
        }
        RunFrames(1);
    }
}

// Loads the bar with no enemy sprites and no battle around it. A target of 20 is below 100, so it
// must end in the failure verdict within 200 frames.
TEST_F(LegacyCaptureTest, ABarWithoutTheEnemysFramesStillFillsAndReports) {
    engine::GameObject* screen = engine::Templates::Instantiate(CaptureDrive::kTemplate);
    CaptureDrive& drive = *screen->GetComponent<CaptureDrive>();
    drive.Load(nullptr, 20.0f);
    EXPECT_GE(RunUntil([&] { return drive.failedTimer == CaptureDrive::kFailedFrames; }, 200), 0);
    EXPECT_EQ(Text(drive.label), "DATA CORRUPTED!");
}

TEST_F(LegacyCaptureTest, ACaptureIntoAFullPartyGoesToTheStorageListSeenAndCaptured) {
    // The battle's party becomes the older party before the capture screen receives the monster.
    engine::Ref<BattleScreenController> battle(&Battle(6));
    // Holding the shared pointer keeps the unit alive after the battle is destroyed, so the stored
    // monster can be compared by identity: storage must hold this very unit, not a copy.
    const std::shared_ptr<Unit> enemy = battle->currentEnemyUnit;
    battle->chipSelectorChipChosen(2);
    // Kind 2 always fills the bar, so the battle is sure to end by success; the limit covers
    // growth, verdict and report together.
    ASSERT_GE(RunUntil([&] { return !battle; }, 700), 0);
    RunFrames(1);
    engine::GameObject* capture = engine::GameObject::Find(PostBattleCaptureScreenController::kTemplate);
    ASSERT_TRUE(capture);
    EXPECT_EQ(Core::playerParty.units.size(), 6u);
    // ASSERT, because the next line reads the first stored unit. The party stays at six, so the
    // captured one can only have gone to storage.
    ASSERT_EQ(Hatchery::Count(), 1);
    EXPECT_EQ(Hatchery::units[0], enemy);
    EXPECT_TRUE(std::count(Core::seenVelkling.begin(), Core::seenVelkling.end(), "TREEMI"));
    EXPECT_TRUE(std::count(Core::capturedVelkling.begin(), Core::capturedVelkling.end(), "TREEMI"));
    auto* screen = capture->GetComponent<PostBattleCaptureScreenController>();
    Press(screen->backButton, *screen);
    RunFrames(1);
    EXPECT_FALSE(engine::GameObject::Find(PostBattleCaptureScreenController::kTemplate)) << "back closes it";
}

} // namespace
