// The older backpack on the field's menu device: using an item on a unit of the live party, the run-up of
// the slots' hp and mp, the list after a last piece, the message for an item a unit does not need, and the
// inert slots of a small party.
#include "core/model/Inventory.h"
#include "core/model/StatusEffect.h"
#include "legacy/screens/BackpackScreenController.h"
#include "tests/legacy/LegacyMenuFixture.h"

#include <gtest/gtest.h>

namespace {

// The helpers call the screen's own click handlers instead of sending taps, so a test sets up
// units and pieces first, opens the backpack, and then chooses.
class LegacyBackpackScreenTest : public LegacyMenuFixture {
protected:
    // A unit at `hp` of 100 and `mp` of 50.
    std::shared_ptr<Unit> Wounded(int hp, int mp = 50) {
        std::shared_ptr<Unit> unit = AddUnit("SEAGUARD");
        unit->maxHP = 100;
        unit->hp = hp;
        unit->maxMP = 50;
        unit->mp = mp;
        return unit;
    }

    BackpackScreenController& OpenBackpack() {
        return Open<BackpackScreenController>(&PLinkerController::BackpackPressed);
    }

    // Relies on displayedItems and itemSlots running in parallel: the entry at index i is drawn by
    // the slot at index i.
    engine::GameObject* ItemSlot(BackpackScreenController& backpack, const char* id) {
        for (std::size_t i = 0; i < backpack.displayedItems.size(); ++i) {
            if (backpack.displayedItems[i]->id == id) {
                return backpack.itemSlots[i].get();
            }
        }
        // Null means the item is not listed. Callers use the result unchecked, so they must ask
        // for an item that is in stock.
        return nullptr;
    }

    // Chooses item `id` and party slot `slot`.
    void Choose(BackpackScreenController& backpack, const char* id, int slot = 0) {
        // The item comes first: the click on the party slot applies to the item already picked.
        backpack.BackpackSlotClicked(ItemSlot(backpack, id));
        backpack.TeamSlotClicked(backpack.partySlots.Slot(slot));
    }

    // Frames until the run-up ends.
    int RunUpFrames(BackpackScreenController& backpack) {
        int frames = 0;
        // The cap turns a run-up that never ends into a wrong frame count of 1000 instead of a
        // hanging test.
        while (backpack.synchronizingPartySlots && frames < 1000) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }

    // The first slot stands for the whole list, and an empty list counts as taking no touches.
    static bool ListTakesTouches(BackpackScreenController& backpack) {
        return !backpack.itemSlots.empty() && Touchable(backpack.itemSlots.front().get());
    }
};

// A step is 100 / 90, about 1.11 hp. From 10 to 90 that is 80 / 1.11 = 72 frames; from 1 to 100 it
// is 89.1, so a 90th frame covers the rest and the label must still stop at exactly 100.
TEST_F(LegacyBackpackScreenTest, AHealingItemTakesOnePieceAndTheSlotRunsUpAtAFullBarIn90Frames) {
    struct Case {
        const char* item;
        int hp;
        int endHp;
        int movingFrames;
    };
    // hp climbs maxHP / 90 a frame: 80 of 100 take 72 frames, 99 of 100 take 90.
    for (const Case& c : {Case{"POTION", 10, 90, 72}, Case{"MAX_POTION", 1, 100, 90}}) {
        SCOPED_TRACE(c.item);
        // Each case starts with an empty party, so that its new unit is the one in slot 0.
        VelkSaveData::current->playerParty.units.clear();
        const std::shared_ptr<Unit> unit = Wounded(c.hp);
        Inventory::Get(c.item)->setAmount(3);
        BackpackScreenController& backpack = OpenBackpack();
        Choose(backpack, c.item);
        ASSERT_TRUE(Shown(backpack.useDialogBox));
        EXPECT_EQ(backpack.bottomLabel->text(), Core::getLine("BACKPACK", 2));
        backpack.UseDialogYesPressed();
        // The piece and the unit's hp change at once on Yes; only the slot's display lags behind
        // and catches up during the run-up.
        EXPECT_EQ(Inventory::amount(c.item), 2);
        EXPECT_EQ(unit->hp, c.endHp);
        engine::GameObject& slot = *backpack.partySlots.Slot(0);
        EXPECT_EQ(TextIn(slot, "HP"), std::to_string(c.hp) + " / 100") << "the slot still shows the old value";
        EXPECT_FALSE(ListTakesTouches(backpack));
        // The last moving frame and then the one that finds nothing to move.
        EXPECT_EQ(RunUpFrames(backpack), c.movingFrames + 1);
        EXPECT_EQ(TextIn(slot, "HP"), std::to_string(c.endHp) + " / 100");
        EXPECT_FLOAT_EQ(slot.transform().Find("HPBar")->gameObject().GetComponent<engine::WidgetSprite>()->fillAmount(),
                        static_cast<float>(c.endHp) / 100.0f);
        EXPECT_EQ(TextIn(*ItemSlot(backpack, c.item), "Amount"), "x 2");
        // One second more before the list takes touches again.
        RunFrames(59);
        // The frame that ended the run-up has already taken 1/60 s off the one-second wait. The
        // list is checked 59 and 61 frames later, which leaves the frame between them open to
        // float rounding.
        EXPECT_FALSE(ListTakesTouches(backpack));
        EXPECT_FALSE(Touchable(&backpack.exitButton->gameObject()));
        RunFrames(2);
        EXPECT_TRUE(ListTakesTouches(backpack));
        EXPECT_TRUE(Touchable(&backpack.exitButton->gameObject()));
    }
}

// Three different items are stocked and only POTION has a single piece, so exactly one row must
// go.
TEST_F(LegacyBackpackScreenTest, UsingTheLastPieceRemovesItsSlotAndKeepsTheOthersInOrder) {
    Wounded(10);
    Inventory::Get("POTION")->setAmount(1);
    Inventory::Get("ETHER")->setAmount(2);
    Inventory::Get("ANTI_BURN")->setAmount(4);
    BackpackScreenController& backpack = OpenBackpack();
    std::vector<std::string> before;
    for (InventoryEntry* entry : backpack.displayedItems) {
        before.push_back(entry->id);
    }
    ASSERT_EQ(before.size(), 3u);
    Choose(backpack, "POTION");
    backpack.UseDialogYesPressed();
    RunFrames(1);
    std::vector<std::string> after;
    for (std::size_t i = 0; i < backpack.itemSlots.size(); ++i) {
        after.push_back(backpack.displayedItems[i]->id);
        // The label is compared with the entry at the same index, which fails if slots and entries
        // are not removed together.
        EXPECT_EQ(TextIn(*backpack.itemSlots[i], "Name"), backpack.displayedItems[i]->name());
    }
    // The search has to succeed, since erasing end() is undefined; POTION was stocked before the
    // list was copied.
    before.erase(std::find(before.begin(), before.end(), "POTION"));
    EXPECT_EQ(after, before);
    EXPECT_EQ(backpack.scrollGrid->transform().childCount(), 2 + 2) << "two rows, and the hand and frame kept hidden";
    EXPECT_TRUE(backpack.scrollHandCursor) << "the hand was moved off the destroyed row";
}

// The unit has 100 of 100 hp, so a POTION has nothing to heal: no question is asked and no piece
// is taken. The two passes differ only in how the message is closed.
TEST_F(LegacyBackpackScreenTest, AnItemTheUnitDoesNotNeedShowsLine5UntilTwoSecondsPassOrATouch) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "a touch" : "two seconds");
        VelkSaveData::current->playerParty.units.clear();
        Wounded(100);
        Inventory::Get("POTION")->setAmount(2);
        BackpackScreenController& backpack = OpenBackpack();
        Choose(backpack, "POTION");
        ASSERT_TRUE(Shown(backpack.messageBox));
        EXPECT_FALSE(Shown(backpack.useDialogBox));
        EXPECT_EQ(backpack.messageBoxLabel->text(), Core::getLine("BACKPACK", 5));
        EXPECT_EQ(backpack.bottomLabel->text(), Core::getLine("BACKPACK", 5));
        EXPECT_EQ(Inventory::amount("POTION"), 2);
        if (touch) {
            RunFrames(10);
            // The tap is set for the coming frame, which the next call runs. Only 10 frames have
            // passed by then, far short of two seconds, so the touch must be what closes the box.
            input().Tap(frame() + 1, Screen(0, 0));
            RunFrames(1);
            EXPECT_FALSE(Shown(backpack.messageBox));
        } else {
            // At 60 frames a second, 119 frames are 1.98 s and the two more make 2.02 s, one on
            // each side of the limit.
            RunFrames(119);
            EXPECT_TRUE(Shown(backpack.messageBox));
            RunFrames(2);
            EXPECT_FALSE(Shown(backpack.messageBox));
        }
        EXPECT_TRUE(ListTakesTouches(backpack));
        // Line 5 stays and the next exit only steps back; the one after leaves.
        EXPECT_EQ(backpack.bottomLabel->text(), Core::getLine("BACKPACK", 5));
        // The Ref turns false once the screen is destroyed. The plain reference cannot tell, so
        // backpack must not be used after the second exit.
        const engine::Ref<engine::GameObject> screen(&backpack.gameObject());
        backpack.ExitButtonPressed();
        RunFrames(1);
        ASSERT_TRUE(screen);
        EXPECT_EQ(backpack.bottomLabel->text(), Core::getLine("BACKPACK", 0));
        backpack.ExitButtonPressed();
        RunFrames(1);
        EXPECT_FALSE(screen);
    }
}

// A cure changes neither hp nor mp, so the first frame of the run-up already finds nothing to move
// and ends it.
TEST_F(LegacyBackpackScreenTest, AStatusCureEndsTheRunUpAtOnceThenWaitsOneSecond) {
    const std::shared_ptr<Unit> unit = Wounded(40);
    unit->currentStatusEffect = StatusEffect{"BURN", 3};
    Inventory::Get("ANTI_BURN")->setAmount(1);
    BackpackScreenController& backpack = OpenBackpack();
    Choose(backpack, "ANTI_BURN");
    backpack.UseDialogYesPressed();
    EXPECT_FALSE(unit->HasEffect("BURN"));
    EXPECT_EQ(RunUpFrames(backpack), 1);
    // That same frame also starts the wait, so one step of 1/60 s is already gone from the full
    // second.
    EXPECT_FLOAT_EQ(backpack.afterSynchronizeTimer, 1.0f - 1.0f / 60.0f);
    EXPECT_TRUE(backpack.itemSlots.empty()) << "the one piece was used";
}

TEST_F(LegacyBackpackScreenTest, APartyOfOneShowsOneFilledSlotAndFiveThatReactToNothing) {
    Wounded(30);
    Inventory::Get("POTION")->setAmount(1);
    BackpackScreenController& backpack = OpenBackpack();
    EXPECT_EQ(TextIn(*backpack.partySlots.Slot(0), "Name"), "SEAGUARD");
    EXPECT_EQ(TextIn(*backpack.partySlots.Slot(0), "HP"), "30 / 100");
    // With an item picked, a click on a filled slot would bring up the question or the message, so
    // silence from the empty slots means something.
    backpack.BackpackSlotClicked(backpack.itemSlots[0].get());
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject& slot = *backpack.partySlots.Slot(i);
        for (const char* child : MenuPartySlots::kShownChildren) {
            EXPECT_FALSE(slot.transform().Find(child)->gameObject().activeSelf()) << child;
        }
        EXPECT_EQ(slot.GetComponent<engine::WidgetButton>()->onClick().listenerCount(), 0);
        // Raises the click directly, so that the slot's lack of reaction does not depend on
        // whether a touch could reach it.
        slot.GetComponent<engine::WidgetButton>()->onClick().Invoke();
        EXPECT_FALSE(Shown(backpack.useDialogBox));
        EXPECT_FALSE(Shown(backpack.messageBox));
    }
    // The item is still waiting for a unit: none of the five clicks ended the choice.
    EXPECT_TRUE(backpack.pickingPartyMember);
}

} // namespace
