// The older storage box on Core's screen stack: deposit, send to party and release on Core's party and the
// storage list, the refusals, the selection after a removal, the rebuild when a received unit goes to
// storage, and the exit.
#include "engine/core/Templates.h"
#include "legacy/screens/HatcheryScreenController.h"
#include "legacy/state/Hatchery.h"
#include "tests/legacy/LegacyMenuFixture.h"

#include <gtest/gtest.h>

namespace {

// The party, the storage list, the screen stack and the waiting interior are static, so they
// outlive a test; the fixture empties them to keep one test's units and screens out of the next.
// Each test fills the party and storage first and calls Push afterwards, because the box builds
// its grid from what is stored when it opens.
class LegacyHatcheryScreenTest : public LegacyMenuFixture {
protected:
    void SetUp() override {
        LegacyMenuFixture::SetUp();
        Hatchery::Clear();
        Core::playerParty.units.clear();
        Core::ClearContainers();
    }
    // The waiting interior is a plain pointer to a component of the test's own, so it has to be
    // dropped before a later test could exit a box and call through it.
    void TearDown() override {
        Hatchery::Clear();
        HatcheryScreenController::interiorWaitingForHatchery = nullptr;
        LegacyMenuFixture::TearDown();
    }

    static std::shared_ptr<Unit> Make(const char* species, int level = 10) { return Core::createUnit(species, level); }
    // Appends to the party and does not replace it, so a test that needs an exact size in a loop
    // has to clear the list first.
    void Party(std::initializer_list<const char*> species) {
        for (const char* name : species) {
            Core::playerParty.units.push_back(Make(name));
        }
    }
    void Stored(std::initializer_list<const char*> species) {
        for (const char* name : species) {
            Hatchery::units.push_back(Make(name));
        }
    }
    // Runs one frame so that the grid and its selection can be read at once. The returned
    // reference lasts only as long as this screen does; after a rebuild the component has to be
    // fetched from the stack again.
    HatcheryScreenController& Push() {
        Core::PushContainer(engine::Templates::Instantiate(HatcheryScreenController::kTemplate));
        RunFrames(1);
        return *Core::containerStack.back()->GetComponent<HatcheryScreenController>();
    }
    // A hidden panel may still hold an earlier text, so its label counts only while it is shown.
    // The placeholder makes a missing notice fail the comparison with a readable message.
    static std::string Notice(HatcheryScreenController& box) {
        return Shown(box.sendToPartyConfirmationContainer) ? box.sendToPartyConfirmationLabel->text() : "<no notice>";
    }
    // Unit names appear in the box's texts between colour tags: ACCA becomes [FFFF00]ACCA[-].
    static std::string Named(const std::string& name) { return "[FFFF00]" + name + "[-]"; }
};

TEST_F(LegacyHatcheryScreenTest, DepositFromAPartyOfOneAndWithdrawIntoSixAreRefused) {
    struct Case {
        const char* what;
        int partySize;
        void (HatcheryScreenController::*press)();
        int line;
        bool gridOff;
    };
    const Case cases[] = {{"deposit", 1, &HatcheryScreenController::DepositPressed, 5, true},
                          {"withdraw", 6, &HatcheryScreenController::WithdrawPressed, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run inside one test, so SetUp does not come between them and the state has to
        // be emptied by hand.
        Core::ClearContainers();
        Core::playerParty.units.clear();
        Hatchery::Clear();
        for (int i = 0; i < c.partySize; ++i) {
            Party({"SEAGUARD"});
        }
        Stored({"ACCA"});
        HatcheryScreenController& box = Push();
        (box.*c.press)();
        EXPECT_EQ(Notice(box), Core::getLine("HATCHERY", c.line));
        EXPECT_FALSE(Shown(box.partyDepositContainer));
        EXPECT_FALSE(Shown(box.sendToPartyContainer));
        EXPECT_EQ(Touchable(box.backButton.get()), !c.gridOff);
        EXPECT_EQ(static_cast<int>(Core::playerParty.units.size()), c.partySize);
        EXPECT_EQ(Hatchery::Count(), 1);
        // Closing the notice must leave the back button usable in both cases, whether or not the
        // refusal had switched it off.
        box.SendToPartyConfirmationOKPressed();
        EXPECT_TRUE(Touchable(box.backButton.get()));
    }
}

TEST_F(LegacyHatcheryScreenTest, ADepositedUnitIsHealedAndLastInTheGrid) {
    Party({"SEAGUARD", "ABADDOG", "ACCA"});
    Stored({"ALPANIA"});
    const std::shared_ptr<Unit> unit = Core::playerParty.units[1];
    // Hit points, magic and status are all spoiled beforehand, so that the healing shows in each
    // of them.
    unit->hp = 1;
    unit->mp = 0;
    unit->currentStatusEffect = StatusEffect{"POISON", 2};
    HatcheryScreenController& box = Push();
    box.DepositPressed();
    ASSERT_TRUE(Shown(box.partyDepositContainer));
    EXPECT_FALSE(box.grid.selector) << "the grid's highlight goes while the panel is up";
    // Pressing a slot only picks the unit and fills in the question; nothing moves until the yes
    // press below.
    box.PartySlotPressed(box.partyDepositSlots.Slot(1));
    EXPECT_EQ(box.depositAskLabel->text(), Core::getLine("HATCHERY", 1, {Named(unit->name)}));
    box.PartyDepositYesPressed();
    EXPECT_EQ(unit->hp, unit->maxHP);
    EXPECT_EQ(unit->mp, unit->maxMP);
    EXPECT_FALSE(unit->currentStatusEffect);
    ASSERT_EQ(Hatchery::Count(), 2);
    // Comparing pointers shows that the same unit moved into storage and not a copy of it.
    EXPECT_EQ(Hatchery::units.back(), unit);
    EXPECT_EQ(Core::playerParty.units.size(), 2u);
    ASSERT_EQ(box.grid.slots.size(), 2u);
    EXPECT_EQ(TextIn(*box.grid.slots.back(), "LVLLabel"), std::to_string(unit->level));
    // The slot list and the order of the children on screen are separate, so the new slot is
    // checked in both: last of two, hence sibling index 1.
    EXPECT_EQ(box.grid.slots.back()->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(Notice(box), Core::getLine("HATCHERY", 4, {Named(unit->name)}));
    EXPECT_FALSE(Shown(box.partyDepositContainer));
    EXPECT_EQ(box.grid.selectedIndex, 0);
    EXPECT_TRUE(box.grid.selector) << "the chosen slot is highlighted again";
}

TEST_F(LegacyHatcheryScreenTest, DepositingIntoAnEmptyStorageSelectsTheNewSlot) {
    Party({"SEAGUARD", "ABADDOG"});
    HatcheryScreenController& box = Push();
    // An index of -1 stands for no selection, which is the state of an empty grid. The first
    // deposit has to raise it to 0 by itself, as no slot was ever pressed.
    EXPECT_EQ(box.grid.selectedIndex, -1);
    box.DepositPressed();
    box.PartySlotPressed(box.partyDepositSlots.Slot(0));
    box.PartyDepositYesPressed();
    EXPECT_EQ(box.grid.selectedIndex, 0);
    ASSERT_TRUE(box.grid.selector);
    EXPECT_TRUE(box.grid.selector->transform().IsChildOf(box.grid.slots[0]->transform()));
}

// Unlike a deposit, a withdrawal does not heal: the 3 hit points set here are still 3 in the
// party.
TEST_F(LegacyHatcheryScreenTest, AWithdrawnUnitKeepsItsHpAndJoinsTheEndOfTheParty) {
    Party({"SEAGUARD"});
    Stored({"ACCA", "ALPANIA", "ALPOCA"});
    const std::shared_ptr<Unit> unit = Hatchery::units[0];
    unit->hp = 3;
    HatcheryScreenController& box = Push();
    EXPECT_EQ(box.grid.selectedIndex, 0);
    box.WithdrawPressed();
    ASSERT_TRUE(Shown(box.sendToPartyContainer));
    EXPECT_FALSE(Touchable(box.grid.slots[0].get()));
    box.SendToPartyYesPressed();
    ASSERT_EQ(Core::playerParty.units.size(), 2u);
    EXPECT_EQ(Core::playerParty.units.back(), unit);
    EXPECT_EQ(unit->hp, 3);
    // Of three stored units two remain, and the grid has to shrink with the list, or a slot would
    // point at a unit that has left.
    EXPECT_EQ(Hatchery::Count(), 2);
    EXPECT_EQ(box.grid.slots.size(), 2u);
    EXPECT_EQ(box.grid.selectedIndex, 0) << "taking the first of several leaves slot 0 selected";
    EXPECT_EQ(Notice(box), Core::getLine("HATCHERY", 7, {Named(unit->name)}));
}

TEST_F(LegacyHatcheryScreenTest, ReleasingTheOnlyStoredUnitLeavesNothingSelectedAndNothingToActOn) {
    Party({"SEAGUARD", "ABADDOG"});
    Stored({"ACCA"});
    HatcheryScreenController& box = Push();
    box.ReleasePressed();
    ASSERT_TRUE(Shown(box.releaseBoxContainer));
    EXPECT_EQ(box.releaseBoxLabel->text(),
              Core::getLine("HATCHERY", 9, {Named("ACCA")}) + "\n[FF0000]" + Core::getLine("HATCHERY", 11) + "[-]");
    box.ReleaseYesPressed();
    EXPECT_EQ(Hatchery::Count(), 0);
    EXPECT_TRUE(box.grid.slots.empty());
    EXPECT_EQ(box.grid.selectedIndex, -1);
    EXPECT_FALSE(box.grid.selector);
    EXPECT_EQ(Notice(box), Core::getLine("HATCHERY", 10, {Named("ACCA")}));
    // The notice is closed first, so that the three presses below are ignored for want of a
    // selection and not because a panel is in the way.
    box.SendToPartyConfirmationOKPressed();
    box.WithdrawPressed();
    box.ReleasePressed();
    box.InfoPressed();
    EXPECT_FALSE(Shown(box.sendToPartyContainer));
    EXPECT_FALSE(Shown(box.releaseBoxContainer));
    EXPECT_FALSE(box.infoRoot->gameObject().activeSelf());
    EXPECT_EQ(Core::playerParty.units.size(), 2u);
}

TEST_F(LegacyHatcheryScreenTest, AUnitSentToStorageWhileTheBoxIsOpenRebuildsIt) {
    // Six units fill the party, which is what sends the received unit to storage.
    Party({"SEAGUARD", "ABADDOG", "ACCA", "ALGAMAID", "ALPANIA", "ALPOCA"});
    Stored({"ARNUT"});
    HatcheryScreenController& box = Push();
    // The Ref turns false once its object is destroyed, which a plain reference could not show;
    // box must not be used after the frames below.
    const engine::Ref<engine::GameObject> old(&box.gameObject());
    Core::ReceiveUnit(Make("AZITE"));
    // Receiving a unit only raises the flag. The rebuild happens in the frames that follow, and
    // lowers the flag again.
    ASSERT_TRUE(HatcheryScreenController::hatcheryChanged);
    RunFrames(2);
    EXPECT_FALSE(old);
    EXPECT_FALSE(HatcheryScreenController::hatcheryChanged);
    // The new box takes the place of the old one on the stack and is not laid on top of it.
    ASSERT_EQ(Core::containerStack.size(), 1u);
    auto* fresh = Core::containerStack.back()->GetComponent<HatcheryScreenController>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->grid.slots.size(), 2u);
    EXPECT_EQ(fresh->grid.selectedIndex, 0);
}

TEST_F(LegacyHatcheryScreenTest, ASecondExitPressDoesNothingAndAWaitingInteriorIsCalledBackOnce) {
    // Counts the calls, so that a second one from the repeated press would show.
    struct Waiter : engine::Behaviour<Waiter>, HatcheryWaiter {
        int calls = 0;
        void returnedFromHatchery() override { ++calls; }
    };
    Party({"SEAGUARD"});
    engine::GameObject* below = engine::GameObject::Create("Below");
    Core::PushContainer(below);
    auto* waiter = below->AddComponent<Waiter>();
    HatcheryScreenController::interiorWaitingForHatchery = waiter;
    HatcheryScreenController& box = Push();
    EXPECT_FALSE(below->activeSelf());
    // Both presses come before any frame runs, while the closing box still exists. If the second
    // one counted, it would take the screen below off the stack as well.
    box.ExitButtonPressed();
    box.ExitButtonPressed();
    RunFrames(1);
    EXPECT_EQ(Core::containerStack.size(), 1u);
    EXPECT_TRUE(below->activeSelf());
    EXPECT_EQ(waiter->calls, 1);
    // The exit of the last screen leaves the stack empty.
    Core::containerStack.back()->AddComponent<HatcheryScreenController>()->ExitButtonPressed();
    EXPECT_TRUE(Core::containerStack.empty());
}

} // namespace
