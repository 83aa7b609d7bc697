// The older party screen on the field's menu device: the swap glide, the partner rule, release and the
// info panel, on the live save's party.
#include "legacy/screens/PartyScreenController.h"
#include "tests/legacy/LegacyMenuFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Drives the screen by calling its press handlers directly and reads the result from its status,
// its labels and the live party.
class LegacyPartyScreenTest : public LegacyMenuFixture {
protected:
    // The species at index i goes to party slot i, so a name on a slot tells which unit it shows.
    // With six names, OpenParty takes at most 6.
    static constexpr const char* kSpecies[] = {"SEAGUARD", "ABADDOG", "ACCA", "ALGAMAID", "ALPANIA", "ALPOCA"};

    // The units are added before the screen opens, at levels 5, 6 and so on. With 0 the party
    // stays as the fixture left it.
    PartyScreenController& OpenParty(int units) {
        for (int i = 0; i < units; ++i) {
            AddUnit(kSpecies[i], 5 + i);
        }
        return Open<PartyScreenController>(&PLinkerController::PartyPressed);
    }
    static std::string NameOn(PartyScreenController& party, int slot) {
        return TextIn(*party.partySlots.Slot(slot), "Name");
    }
    // The selection is visible as the button's normal sprite, so this checks what is drawn and not
    // just selectedSlotIndex.
    static bool Marked(PartyScreenController& party, int slot) {
        return party.partySlots.Button(slot)->normalSprite() == party.partySlots.selectedSlotSprite;
    }
};

TEST_F(LegacyPartyScreenTest, SwappingTheFirstAndLastOfSixGlidesAndEndsWithThePartnerSelected) {
    PartyScreenController& party = OpenParty(6);
    const std::shared_ptr<Unit> first = LiveParty().units[0];
    const std::shared_ptr<Unit> last = LiveParty().units[5];
    engine::GameObject& slot0 = *party.partySlots.Slot(0);
    engine::GameObject& slot5 = *party.partySlots.Slot(5);
    // Both places are noted before the swap, as each is the start of one glide and the end of the
    // other.
    const engine::Vector3 from0 = slot0.transform().localPosition();
    const engine::Vector3 from5 = slot5.transform().localPosition();
    party.SwapPressed();
    EXPECT_EQ(party.status, PartyScreenController::Status::ChoosingSwapTarget);
    EXPECT_EQ(party.bottomLabel->text(), Core::getLine("PARTY", 4));
    // The first unit needs no press of its own, since slot 0 is already selected; this press names
    // the partner.
    party.SlotPressed(&slot5);
    EXPECT_EQ(party.status, PartyScreenController::Status::SwappingSlots);
    EXPECT_EQ(LiveParty().units[0], last) << "the list changes when the partner is chosen";
    EXPECT_EQ(LiveParty().units[5], first);
    RunFrames(1);
    // One step covers 0.12 of the way left.
    EXPECT_NEAR(slot0.transform().localPosition().y, from0.y + (from5.y - from0.y) * 0.12f, 1e-3f);
    EXPECT_NEAR(slot5.transform().localPosition().y, from5.y + (from0.y - from5.y) * 0.12f, 1e-3f);
    // Starts at 1 because one frame has already run. The limit of 500 keeps a glide that never
    // ends from hanging the test.
    int frames = 1;
    while (party.status == PartyScreenController::Status::SwappingSlots && frames < 500) {
        RunFrames(1);
        ++frames;
    }
    // 510 units apart, within 3 after n steps: 510 x 0.88^n <= 3.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(std::log(3.0 / 510.0) / std::log(0.88))));
    EXPECT_EQ(party.status, PartyScreenController::Status::Idle);
    // Exact equality holds because the slots are set back to their own places at the end. The
    // glide is for show; it is the reloaded contents that have changed places.
    EXPECT_EQ(slot0.transform().localPosition().y, from0.y);
    EXPECT_EQ(slot5.transform().localPosition().y, from5.y);
    EXPECT_EQ(party.selectedSlotIndex, 5);
    EXPECT_TRUE(Marked(party, 5));
    EXPECT_FALSE(Marked(party, 0));
    EXPECT_EQ(NameOn(party, 5), "SEAGUARD") << "the partner's slot shows the unit chosen first";
    EXPECT_EQ(NameOn(party, 0), "ALPOCA");
    EXPECT_EQ(party.whatToDoLabel->text(), Core::getLine("PARTY", 0));
    EXPECT_EQ(party.partySlots.Button(5)->onClick().listenerCount(), 1) << "a reload wires a slot once";
}

TEST_F(LegacyPartyScreenTest, TheSelectedSlotAsPartnerDoesNothing) {
    PartyScreenController& party = OpenParty(3);
    party.SlotPressed(party.partySlots.Slot(1));
    party.SwapPressed();
    // Choosing the selected slot as its own partner is ignored, and the screen goes on waiting for
    // a different one.
    party.SlotPressed(party.partySlots.Slot(1));
    RunFrames(5);
    EXPECT_EQ(party.status, PartyScreenController::Status::ChoosingSwapTarget);
    EXPECT_EQ(NameOn(party, 1), "ABADDOG");
    // While a partner is being chosen, Back cancels the choice and returns to Idle with the first
    // help line.
    party.BackPressed();
    EXPECT_EQ(party.status, PartyScreenController::Status::Idle);
    EXPECT_EQ(party.bottomLabel->text(), Core::getLine("PARTY", 0));
}

TEST_F(LegacyPartyScreenTest, ReleasingTheLastFilledSlotSelectsSlotZero) {
    PartyScreenController& party = OpenParty(4);
    party.SlotPressed(party.partySlots.Slot(3));
    party.ReleasePressed();
    ASSERT_EQ(party.status, PartyScreenController::Status::ConsideringRelease);
    EXPECT_EQ(party.releaseBoxLabel->text(), Core::getLine("PARTY", 5, {"ALGAMAID"}));
    // The slots cannot be touched while the release question is open, so the selection cannot
    // change under it.
    EXPECT_FALSE(Touchable(party.partySlots.Slot(0)));
    party.ReleaseYesPressed();
    ASSERT_EQ(LiveParty().units.size(), 3u);
    // Index 3 is past the end of the three units left, so the selection falls back to 0.
    EXPECT_EQ(party.selectedSlotIndex, 0);
    EXPECT_TRUE(Marked(party, 0));
    // The emptied slot hides its name and stops taking touches, while slot 2, now the last filled
    // one, still takes them.
    EXPECT_FALSE(party.partySlots.Slot(3)->transform().Find("Name")->gameObject().activeSelf());
    EXPECT_FALSE(Touchable(party.partySlots.Slot(3)));
    EXPECT_TRUE(Touchable(party.partySlots.Slot(2)));
    party.InfoPressed();
    EXPECT_EQ(party.infoBox->infoNameLabel->text(), "SEAGUARD") << "info shows unit 0";
}

TEST_F(LegacyPartyScreenTest, AnEmptyPartyMarksNoSlot) {
    PartyScreenController& party = OpenParty(0);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_FALSE(Marked(party, slot)) << slot;
    }
    // Passes both when there is no cursor object and when there is one that is inactive.
    EXPECT_FALSE(party.partySlots.partyHandCursor && party.partySlots.partyHandCursor->activeSelf()) << "no hand";
}

TEST_F(LegacyPartyScreenTest, WithOneUnitSwapAndReleaseDoNothing) {
    PartyScreenController& party = OpenParty(1);
    party.SwapPressed();
    EXPECT_EQ(party.status, PartyScreenController::Status::Idle);
    party.ReleasePressed();
    EXPECT_EQ(party.status, PartyScreenController::Status::Idle);
    EXPECT_FALSE(Shown(party.releaseBoxContainer));
    // A release confirmed while the party has one unit removes nothing.
    party.status = PartyScreenController::Status::ConsideringRelease;
    party.ReleaseYesPressed();
    EXPECT_EQ(LiveParty().units.size(), 1u);
    EXPECT_EQ(party.status, PartyScreenController::Status::Idle);
}

TEST_F(LegacyPartyScreenTest, InfoShowsTheChosenUnitAndItsBackButtonGivesTheScreenBack) {
    PartyScreenController& party = OpenParty(2);
    const std::shared_ptr<Unit> unit = LiveParty().units[1];
    // A skill number of 0 means an empty slot, so the first slot must show the active sprite and
    // the second the empty one.
    unit->skills = {3, 0, 0, 0};
    party.SlotPressed(party.partySlots.Slot(1));
    party.InfoPressed();
    ASSERT_EQ(party.status, PartyScreenController::Status::ShowingInfo);
    MenuInfoPanel& info = *party.infoBox;
    EXPECT_TRUE(info.gameObject().activeInHierarchy());
    EXPECT_EQ(info.infoLevelLabel->text(), "[FFFF00]LV[-] " + std::to_string(unit->level));
    EXPECT_EQ(info.infoHPLabel->text(), std::to_string(unit->hp) + " / " + std::to_string(unit->maxHP));
    EXPECT_EQ(info.infoSkillSlots[0]->sprite(), info.infoActiveSkillSlotSprite);
    EXPECT_EQ(info.infoSkillSlots[1]->sprite(), info.infoEmptySkillSlotSprite);
    // The panel lies over the screen, so the buttons behind it are both untouchable and drawn in
    // the disabled colour.
    EXPECT_FALSE(Touchable(&party.swapButton->gameObject()));
    EXPECT_EQ(party.swapButton->GetComponent<engine::WidgetSprite>()->color().r, MenuScreen::kDisabledColor.r);
    // Goes through the button's click event, not a direct call, so the link between the panel and
    // the screen is tested too.
    info.infoBackButton->onClick().Invoke();
    EXPECT_EQ(party.status, PartyScreenController::Status::Idle);
    EXPECT_FALSE(info.gameObject().activeSelf());
    // Closing the panel also lets go of the species record it had loaded.
    EXPECT_EQ(info.loadedMonsterData, nullptr);
    EXPECT_TRUE(Touchable(&party.swapButton->gameObject()));
    EXPECT_TRUE(Touchable(&party.backButton->gameObject()));
}

} // namespace
