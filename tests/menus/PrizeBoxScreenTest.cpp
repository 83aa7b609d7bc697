// The prize-box screen opened from the map's button: the input gate, buying with diamonds or going to the
// diamond store, opening a box and placing the creature (each exactly once), the reset after OK and the way
// back to the map.
#include "effects/animators/QuickAnimator.h"
#include "engine/codec/Utf8.h"
#include "engine/ui/Text.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkWheel.h"
#include "menus/VlekDiamondIconUI.h"
#include "platform/premium/VelkPremium.h"
#include "services/text/GameStrings.h"
#include "tests/menus/ItemScreensWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests call the wheel's press handlers directly and move time on with RunSeconds, so each
// wait decides whether a press falls inside or outside one of the screen's locks.
class PrizeBoxScreenTest : public ItemScreensWorld {
protected:
    // An empty reference counts as not shown, and so does an active object under a hidden parent.
    static bool Shown(const VelkWheel::Object& object) { return object && object->activeInHierarchy(); }
    // Fills all six places, so a won creature can only enter the party by swapping. The list is
    // emptied first to make slots 0 to 5 known; the units share a species and differ by the number
    // 10 to 15 they are made with.
    void FullParty() {
        save().playerParty.units.clear();
        const std::string species = VelkMonstersMetadata::Data().front().name;
        for (int i = 0; i < 6; ++i) {
            save().playerParty.units.push_back(MakeUnit(species, 10 + i));
        }
    }
};

// Follows one golden box from purchase to the saved record, repeating the presses at each stage to
// show that only the first one counts.
TEST_F(PrizeBoxScreenTest, BuyingOpeningAndSwappingGiveOneBoxAndOneCreature) {
    StartOnPlainMap();
    save().SetDiamonds(320);
    FullParty();
    // The unit in slot 2 is the one swapped out later. Starting it at 1 hp gives the check for
    // full hp in storage something to prove.
    save().playerParty.units[2]->hp = 1;
    VelkWheel& wheel = OpenWheel();
    // Reads the current colours of both boxes in a fixed order on each call, so the lists from
    // before the opening and after the reset can be compared element by element.
    const auto looks = [&] {
        std::vector<engine::Color> colors;
        for (const VelkWheel::Object& part : {wheel.goldBox, wheel.goldTop, wheel.silverBox, wheel.silverTop}) {
            colors.push_back(part->GetComponent<engine::Image>()->color());
        }
        colors.push_back(wheel.goldBottom->color());
        colors.push_back(wheel.silverBottom->color());
        return colors;
    };
    const std::vector<engine::Color> before = looks();
    wheel.PressedGoldenButton();
    RunSeconds(1.0f);
    EXPECT_FALSE(Shown(wheel.confirmationScreen)) << "presses in the first 1.5 s do nothing";
    RunSeconds(0.6f);
    // The price is green when the wallet covers it, and exactly 320 diamonds are enough.
    EXPECT_EQ(wheel.goldLabel->text(), "<color=#03f703>320</color>");
    EXPECT_TRUE(Shown(wheel.goldDiamond));
    wheel.PressedGoldenButton();
    EXPECT_EQ(wheel.confirmationMode, 1);
    EXPECT_EQ(wheel.confirmationLabel->text(), GameStrings::Get("ui/wheel", 6));
    // The wallet is raised so that a second yes could be paid for too: 640 - 320 leaves 320 after
    // one purchase, while two would leave 0.
    save().SetDiamonds(640);
    wheel.BuyYesPressed();
    wheel.BuyYesPressed();
    RunSeconds(2.0f); // the store shows the diamond packs from 1.1 s after it was opened
    EXPECT_EQ(save().GetDiamonds(), 320) << "one answer buys one box";
    EXPECT_EQ(save().GetGoldenBoxes(), 1);
    EXPECT_TRUE(wheel.goldenScene);
    RunSeconds(1.0f);

    // Two presses with no frame between them and a third 0.3 s later must use up the single box
    // once.
    wheel.PressedOpenButton();
    wheel.PressedOpenButton();
    RunSeconds(0.3f);
    wheel.PressedOpenButton();
    EXPECT_EQ(save().GetGoldenBoxes(), 0);
    EXPECT_EQ(save().zarnboxGoldenTurns, 2) << "one box opened";
    ASSERT_TRUE(wheel.lastResult);
    const std::shared_ptr<Unit> won = wheel.lastResult->unit;
    // The count starts after the 0.3 s already run, so 5.3 s here plus 0.3 s make the 5.6 s since
    // the press. Two frames either way are allowed.
    const int placeIn = FramesUntil([&] { return Shown(wheel.postActionScreen); });
    EXPECT_NEAR(placeIn, Frames(5.3f), 2) << "the choice shows 5.6 s after the press";

    const std::shared_ptr<Unit> member = save().playerParty.units[2];
    wheel.ToPartyButtonPressed();
    EXPECT_TRUE(Shown(wheel.partyScreen));
    wheel.PartySlotPressed(2);
    EXPECT_TRUE(Shown(wheel.partySwapBox));
    const std::size_t stored = save().playerHatchery.size();
    // The second yes and both placement buttons come after the creature has its place. None of
    // them may change the party again or add another unit to storage.
    wheel.PartySwapYesPressed();
    wheel.PartySwapYesPressed();
    wheel.ToStorageButtonPressed();
    wheel.ToPartyButtonPressed();
    EXPECT_EQ(save().playerParty.units[2], won);
    ASSERT_EQ(save().playerHatchery.size(), stored + 1) << "the creature is placed once";
    EXPECT_EQ(save().playerHatchery.back(), member);
    EXPECT_EQ(member->hp, member->maxHP);
    // Comparing the text with its own upper-case form checks the capitals without fixing the
    // wording.
    EXPECT_EQ(wheel.resultLabel->text(), engine::Utf8::ToUpper(wheel.resultLabel->text()));
    EXPECT_TRUE(Shown(wheel.okButton));
    // Stops the test when the list is empty, because front() on an empty vector is undefined.
    ASSERT_EQ(save().scheduledPremiumZarnlingStrings.size(), 1u);
    const std::string record = save().scheduledPremiumZarnlingStrings.front();
    // The record joins name, level and the 320 diamonds paid with commas. It carries no line
    // break; that is added when the save writes it.
    EXPECT_EQ(record, won->name + "," + std::to_string(won->level) + ",320");
    EXPECT_EQ(VelkSaveData::SecureGetPremiumZarnling(), "") << "nothing is recorded before the next save";

    wheel.OKPressed();
    // 2.4 s is just inside the 2.5 s lock after OK, and the further 0.2 s below brings it to 2.6
    // s, just past it.
    RunSeconds(2.4f);
    wheel.ExitButtonPressed();
    wheel.PressedGoldenButton();
    EXPECT_FALSE(wheel.closingScene) << "presses are ignored until 2.5 s after OK";
    EXPECT_FALSE(Shown(wheel.confirmationScreen));
    RunSeconds(0.2f);
    EXPECT_EQ(looks(), before) << "the boxes look as they did before the opening";
    wheel.ExitButtonPressed();
    EXPECT_TRUE(wheel.closingScene);
    RunSeconds(1.0f);
    EXPECT_FALSE(map().WheelContainer);
    EXPECT_TRUE(LoopRunsNextFrame());

    // The next save appends the paid box's record to the device's purchase record, once.
    save().PerformDataSave();
    // The save has to empty the waiting list as it writes, or the second save would append the
    // same line again.
    EXPECT_EQ(VelkSaveData::SecureGetPremiumZarnling(), record + "\n");
    EXPECT_TRUE(save().scheduledPremiumZarnlingStrings.empty());
    save().PerformDataSave();
    EXPECT_EQ(VelkSaveData::SecureGetPremiumZarnling(), record + "\n");
}

// A tap on a box chooses it, as a player chooses: the golden box right of the centre, the silver left.
TEST_F(PrizeBoxScreenTest, TappingABoxChoosesIt) {
    StartOnPlainMap();
    save().SetDiamonds(500);
    VelkWheel& wheel = OpenWheel();
    RunSeconds(1.6f);
    // The taps land at x 867 and x 467, 200 to either side of 667. Mode 1 belongs to the golden
    // box and mode 3 to the silver one.
    for (const auto& [x, mode] : {std::pair{667.0f + 200, 1}, std::pair{667.0f - 200, 3}}) {
        // The tap is set for the next frame, so nothing happens until frames are run.
        input().Tap(frame() + 1, {x, 375 + 30});
        RunSeconds(0.6f);
        EXPECT_TRUE(Shown(wheel.confirmationScreen)) << "the tap at x " << x << " opens the confirmation";
        EXPECT_EQ(wheel.confirmationMode, mode);
        // Saying no closes the confirmation, so the second tap starts from the selection again.
        wheel.BuyNoPressed();
        RunSeconds(0.6f);
    }
}

// The generated pictures reach the screen: both boxes' bodies and lids, the glow and the golden box's sparkle
// animated, the price diamond turning, and the two bursts loaded once the gate opens.
TEST_F(PrizeBoxScreenTest, TheBoxesGlowsDiamondsAndBurstsHaveTheirPictures) {
    StartOnPlainMap();
    VelkWheel& wheel = OpenWheel();
    RunSeconds(1.6f);
    for (const auto& [bottom, top] :
         {std::pair{wheel.goldBottom, wheel.goldTop}, std::pair{wheel.silverBottom, wheel.silverTop}}) {
        ASSERT_TRUE(bottom && top);
        EXPECT_TRUE(bottom->sprite());
        EXPECT_TRUE(top->GetComponent<engine::Image>()->sprite());
    }
    for (const VelkWheel::Object* animated : {&wheel.goldGlow, &wheel.rewardGlow1, &wheel.rewardGlow2}) {
        ASSERT_TRUE(*animated);
        const QuickAnimator* animator = (*animated)->GetComponent<QuickAnimator>();
        ASSERT_TRUE(animator);
        // One frame would be a still picture, so an animation needs at least two.
        EXPECT_GT(animator->frames.size(), 1u);
    }
    const QuickAnimator* sparkle = wheel.animatedGoldBoxDisplay->GetComponent<QuickAnimator>();
    ASSERT_TRUE(sparkle);
    EXPECT_GT(sparkle->frames.size(), 1u);
    const VlekDiamondIconUI* diamond = wheel.goldDiamond->GetComponent<VlekDiamondIconUI>();
    ASSERT_TRUE(diamond);
    EXPECT_GT(diamond->frames.size(), 1u) << "the diamond turns back and forth";
    ASSERT_TRUE(wheel.boomFrames && wheel.silverBoomFrames);
    EXPECT_GT(wheel.boomFrames->size(), 1u);
    EXPECT_GT(wheel.silverBoomFrames->size(), 1u);
}

TEST_F(PrizeBoxScreenTest, WithoutEnoughDiamondsYesOpensTheStoreWhoseExitRefreshesTheWalletOnce) {
    StartOnPlainMap();
    // One diamond below the price of 320. Together with the purchase test, which opens with
    // exactly 320, this pins the limit from both sides.
    save().SetDiamonds(319);
    VelkWheel& wheel = OpenWheel();
    RunSeconds(1.6f);
    EXPECT_EQ(wheel.goldLabel->text(), "<color=#ff2602>320</color>");
    // Drops the sounds played so far, so the error sound checked next must come from the press.
    ForgetSounds();
    wheel.PressedGoldenButton();
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    // Mode 2 with text 8 is the offer to visit the store, where mode 1 with text 6 is the
    // purchase.
    EXPECT_EQ(wheel.confirmationMode, 2);
    EXPECT_EQ(wheel.confirmationLabel->text(), GameStrings::Get("ui/wheel", 8));
    wheel.BuyYesPressed();
    RunSeconds(2.0f); // the store shows the diamond packs from 1.1 s after it was opened
    EXPECT_EQ(save().GetDiamonds(), 319) << "nothing bought";
    engine::GameObject* store = engine::GameObject::Find("VelkPremium");
    ASSERT_NE(store, nullptr);
    VelkPremium& premium = *store->GetComponent<VelkPremium>();
    EXPECT_TRUE(premium.startWithDiamonds);
    // The balance changes while the store is open and the wheel is not told by hand. The new
    // wallet text and the green price below therefore show that leaving the store refreshed the
    // labels.
    save().SetDiamonds(1000);
    premium.ExitButtonPressed(); // back to the category buttons
    EXPECT_TRUE(premium.wheelToNotify);
    premium.ExitButtonPressed();
    EXPECT_EQ(wheel.walletLabel->text(), "1000");
    EXPECT_EQ(wheel.goldLabel->text(), "<color=#03f703>320</color>");
    EXPECT_FALSE(premium.wheelToNotify) << "told once";

    // With boxes in stock the label shows their number in place of the price, and the price
    // diamond goes away. The count is set straight in the save, so the labels are refreshed by
    // hand.
    save().SetGoldenBoxes(2);
    wheel.RefreshLabels();
    EXPECT_EQ(wheel.goldLabel->text(),
              "<color=#03f703>" + ItemScreenUi::WithValue(GameStrings::Get("ui/wheel", 5), "2") + "</color>");
    EXPECT_FALSE(Shown(wheel.goldDiamond));
}

} // namespace
