// The prize-box screen opened from the map's button: the input gate, buying with diamonds or going to the
// diamond store, opening a box and placing the creature (each exactly once), the reset after OK and the way
// back to the map.
#include "engine/codec/Utf8.h"
#include "engine/ui/Text.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkWheel.h"
#include "platform/premium/VelkPremium.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/ItemScreensWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class PrizeBoxScreenTest : public ItemScreensWorld {
protected:
    // A null object counts as hidden, and so does an active one whose parent is switched off.
    static bool Shown(const VelkWheel::Object& object) { return object && object->activeInHierarchy(); }
    // Replaces the party with six units of the first listed species, so the won creature can join
    // only by swapping with a member.
    void FullParty() {
        save().playerParty.units.clear();
        const std::string species = VelkMonstersMetadata::Data().front().name;
        for (int i = 0; i < 6; ++i) {
            save().playerParty.units.push_back(MakeUnit(species, 10 + i));
        }
    }
};

TEST_F(PrizeBoxScreenTest, BuyingOpeningAndSwappingGiveOneBoxAndOneCreature) {
    StartOnPlainMap();
    // 320 is the price of one golden box, so the wallet just covers it and the label takes its
    // affordable colour.
    save().SetDiamonds(320);
    FullParty();
    // Hurting member 2 gives the healing check after the swap something to prove.
    save().playerParty.units[2]->hp = 1;
    VelkWheel& wheel = OpenWheel();
    wheel.PressedGoldenButton();
    RunSeconds(1.0f);
    EXPECT_FALSE(Shown(wheel.confirmationScreen)) << "presses in the first 1.5 s do nothing";
    RunSeconds(0.6f);
    EXPECT_EQ(wheel.goldLabel->text(), "<color=#03f703>320</color>");
    EXPECT_TRUE(Shown(wheel.goldDiamond));
    wheel.PressedGoldenButton();
    EXPECT_EQ(wheel.confirmationMode, 1);
    EXPECT_EQ(wheel.confirmationLabel->text(), GameStrings::Get("ui/wheel", 6));
    // With money for two boxes, a second accepted answer would leave 0 instead of 320.
    save().SetDiamonds(640);
    wheel.BuyYesPressed();
    wheel.BuyYesPressed();
    RunSeconds(2.0f); // the store shows the diamond packs from 1.1 s after it was opened
    EXPECT_EQ(save().GetDiamonds(), 320) << "one answer buys one box";
    EXPECT_EQ(save().GetGoldenBoxes(), 1);
    EXPECT_TRUE(wheel.goldenScene);
    RunSeconds(1.0f);

    wheel.PressedOpenButton();
    wheel.PressedOpenButton();
    // The third press comes while the opening is already running, to show that it is ignored then
    // too.
    RunSeconds(0.3f);
    wheel.PressedOpenButton();
    EXPECT_EQ(save().GetGoldenBoxes(), 0);
    EXPECT_EQ(save().zarnboxGoldenTurns, 2) << "one box opened";
    ASSERT_TRUE(wheel.lastResult);
    const std::shared_ptr<Unit> won = wheel.lastResult->unit;
    // 0.3 s of the 5.6 s have already run since the first press, which leaves 5.3 s, give or take
    // two frames.
    const int placeIn = FramesUntil([&] { return Shown(wheel.postActionScreen); });
    EXPECT_NEAR(placeIn, Frames(5.3f), 2) << "the choice shows 5.6 s after the press";

    // Kept before the swap, because slot 2 holds the won creature afterwards and the old member
    // has to be found again in the hatchery.
    const std::shared_ptr<Unit> member = save().playerParty.units[2];
    wheel.ToPartyButtonPressed();
    EXPECT_TRUE(Shown(wheel.partyScreen));
    wheel.PartySlotPressed(2);
    EXPECT_TRUE(Shown(wheel.partySwapBox));
    const std::size_t stored = save().playerHatchery.size();
    wheel.PartySwapYesPressed();
    // The repeated yes and both destination buttons come after the creature is placed; another
    // placement would make the hatchery grow by more than one.
    wheel.PartySwapYesPressed();
    wheel.ToStorageButtonPressed();
    wheel.ToPartyButtonPressed();
    EXPECT_EQ(save().playerParty.units[2], won);
    ASSERT_EQ(save().playerHatchery.size(), stored + 1) << "the creature is placed once";
    EXPECT_EQ(save().playerHatchery.back(), member);
    EXPECT_EQ(member->hp, member->maxHP);
    // Text that equals its own upper-case form is already in capitals, whatever the language's
    // wording.
    EXPECT_EQ(wheel.resultLabel->text(), engine::Utf8::ToUpper(wheel.resultLabel->text()));
    EXPECT_TRUE(Shown(wheel.okButton));
    EXPECT_EQ(save().scheduledPremiumZarnlingStrings.size(), 1u);

    wheel.OKPressed();
    // 2.4 s is just inside the 2.5 s lock after OK; the 0.2 s run further down brings it to 2.6 s,
    // when exit works.
    RunSeconds(2.4f);
    wheel.ExitButtonPressed();
    wheel.PressedGoldenButton();
    EXPECT_FALSE(wheel.closingScene) << "presses are ignored until 2.5 s after OK";
    EXPECT_FALSE(Shown(wheel.confirmationScreen));
    RunSeconds(0.2f);
    wheel.ExitButtonPressed();
    EXPECT_TRUE(wheel.closingScene);
    RunSeconds(1.0f);
    EXPECT_FALSE(map().WheelContainer);
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(PrizeBoxScreenTest, WithoutEnoughDiamondsYesOpensTheStoreWhoseExitRefreshesTheWalletOnce) {
    StartOnPlainMap();
    // One diamond short of the price, the closest case that must be refused.
    save().SetDiamonds(319);
    VelkWheel& wheel = OpenWheel();
    RunSeconds(1.6f);
    EXPECT_EQ(wheel.goldLabel->text(), "<color=#ff2602>320</color>");
    // Clears earlier sounds so that the error sound can only come from the press that follows.
    ForgetSounds();
    wheel.PressedGoldenButton();
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    // Mode 1 asks whether to buy a box, while in mode 2 the same yes button leads to the diamond
    // store.
    EXPECT_EQ(wheel.confirmationMode, 2);
    EXPECT_EQ(wheel.confirmationLabel->text(), GameStrings::Get("ui/wheel", 8));
    wheel.BuyYesPressed();
    RunSeconds(2.0f); // the store shows the diamond packs from 1.1 s after it was opened
    EXPECT_EQ(save().GetDiamonds(), 319) << "nothing bought";
    engine::GameObject* store = engine::GameObject::Find("VelkPremium");
    ASSERT_NE(store, nullptr);
    VelkPremium& premium = *store->GetComponent<VelkPremium>();
    EXPECT_TRUE(premium.startWithDiamonds);
    // Changed while the store is open, so the new wallet text shows that leaving the store
    // refreshed the wheel.
    save().SetDiamonds(1000);
    premium.ExitButtonPressed(); // back to the category buttons
    EXPECT_TRUE(premium.wheelToNotify);
    // The first exit keeps the link to the wheel; this second one leaves the store, refreshes the
    // wheel's labels and clears the link.
    premium.ExitButtonPressed();
    EXPECT_EQ(wheel.walletLabel->text(), "1000");
    EXPECT_EQ(wheel.goldLabel->text(), "<color=#03f703>320</color>");
    EXPECT_FALSE(premium.wheelToNotify) << "told once";

    save().SetGoldenBoxes(2);
    // With boxes in hand the label gives their number instead of a price, so the diamond beside it
    // goes away.
    wheel.RefreshLabels();
    EXPECT_EQ(wheel.goldLabel->text(),
              "<color=#03f703>" + ItemScreenUi::WithValue(GameStrings::Get("ui/wheel", 5), "2") + "</color>");
    EXPECT_FALSE(Shown(wheel.goldDiamond));
}

} // namespace
