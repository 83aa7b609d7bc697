// The menu device's party page driven through its own buttons: the slots and their bars, the swap with its
// crossing and its block, the skills box from the species' tree, the release box, and the exit backing out
// through the page's layers one per press.
#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/Party.h"
#include "engine/codec/Utf8.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "tests/menus/ZarnPadWorld.h"

#include <gtest/gtest.h>

namespace {

// Fills the saved party by hand, opens the device's party page and works it through its own
// buttons, then compares three things: the units in the save, the page's index fields, and what
// the slots and boxes show. The save changes at once when a button acts, while the picture may
// take some time to follow, so the waits matter for positions and not for data. Presses go through
// the buttons' own state, which lets a test see that a disabled one does nothing.
class ZarnPadPartyTest : public ZarnPadWorld {
protected:
    void TearDown() override {
        // Some tests put a small skill tree in place of the game's. Loading without arguments
        // takes it out again, so it does not reach the tests that follow.
        SkillTreeDatabase::load();
        ZarnPadWorld::TearDown();
    }
    static std::string Species(int i) { return VelkMonstersMetadata::GetMonsterList()[static_cast<std::size_t>(i)]; }
    static std::shared_ptr<Unit> MakeUnit(int species, int level = 10, int hp = 50, int maxHP = 100) {
        return PartyUnit(Species(species), level, hp, maxHP);
    }
    // A game whose party holds `n` units of the first n species, with the party page open and settled.
    void OpenParty(int n) {
        StartOnPlainMap();
        // The party is filled before the device opens, and the second at the end lets the page
        // settle so that slot positions can be measured.
        auto& units = VelkSaveData::current->playerParty.units;
        units.clear();
        for (int i = 0; i < n; ++i) {
            units.push_back(MakeUnit(i));
        }
        OpenDevice();
        Press(pad()->teamButton);
        RunSeconds(1);
    }
    // Refers to the party of the current save, so it is called after the map has been started.
    std::vector<std::shared_ptr<Unit>>& Units() { return VelkSaveData::current->playerParty.units; }
    // Which sidebar buttons take a press: "swap skills info release" as 1 or 0.
    std::string Pressable() {
        // One digit per button in sidebar order, so "0110" means that skills and info take a press
        // while swap and release do not.
        std::string states;
        for (const auto& button : pad()->partySidebarButtons) {
            states += button->interactable() ? "1" : "0";
        }
        return states;
    }
    std::string SlotName(int i) {
        engine::Transform* label = pad()->partySlots[static_cast<std::size_t>(i)]->transform().Find("Name");
        return label->gameObject().GetComponent<engine::Text>()->text();
    }
    engine::Color BarColour(int i) {
        engine::Transform* bar = pad()->partySlots[static_cast<std::size_t>(i)]->transform().Find("HPBar");
        return bar->gameObject().GetComponent<engine::Image>()->color();
    }
    // The bar is drawn by scaling it sideways, so its x scale is the filled share, from 0 to 1.
    float BarScale(int i) {
        return pad()->partySlots[static_cast<std::size_t>(i)]->transform().Find("HPBar")->localScale().x;
    }
    void PressSlot(int i) { Press(pad()->partySlots[static_cast<std::size_t>(i)]); }
    void PressSidebar(int i) { Press(pad()->partySidebarButtons[static_cast<std::size_t>(i)]); }
};

TEST_F(ZarnPadPartyTest, SwappingTheFirstAndTheLastSlotCrossesThemAndBlocksThePageUntilItEnds) {
    OpenParty(6);
    VelkZarnPad& d = *pad();
    EXPECT_EQ(Pressable(), "1111");
    EXPECT_EQ(d.partySelectedSlotIndex, 0);
    const std::string first = Units()[0]->name;
    const std::string last = Units()[5]->name;
    // Both places are taken before the swap, as the reference for where the slots should be
    // half-way, at the end and after the reset.
    const engine::Vector3 placeA = d.partySlots[0]->transform().localPosition();
    const engine::Vector3 placeB = d.partySlots[5]->transform().localPosition();

    PressSidebar(VelkZarnPad::kSwap);
    EXPECT_EQ(d.partySwappingIndex, 0);
    // While a slot waits for its partner, swap stays the one live button.
    EXPECT_EQ(Pressable(), "1000");
    PressSlot(5);
    EXPECT_TRUE(d.swapBlock);
    // The units change places at once, before the slots have moved at all. The movement is for the
    // eye, and the block lasts until it ends.
    EXPECT_EQ(Units()[0]->name, last);
    EXPECT_EQ(Units()[5]->name, first);
    EXPECT_FALSE(ShownObject(d.partySlotCursor));
    RunSeconds(0.15f);
    // Half-way the two slots pass each other along the same line.
    const float middle = (placeA.x + placeB.x) / 2;
    EXPECT_NEAR(d.partySlots[0]->transform().localPosition().x, middle, 20);
    EXPECT_NEAR(d.partySlots[5]->transform().localPosition().x, middle, 20);
    // After 0.32 s in all each slot stands in the other's place, though the block is still on.
    RunSeconds(0.17f);
    EXPECT_NEAR(d.partySlots[0]->transform().localPosition().x, placeB.x, 0.5f);
    EXPECT_NEAR(d.partySlots[5]->transform().localPosition().y, placeA.y, 0.5f);
    // Still blocked: slot presses and the exit take nothing.
    PressSlot(2);
    d.ExitButtonPressed();
    EXPECT_EQ(d.partySelectedSlotIndex, -1);
    EXPECT_TRUE(Shown(d.partySubMenu));
    // The rest of the wait ends the swap. Each slot object goes back to its own place and now
    // shows the other unit, so the index of a slot and its position keep belonging together.
    RunSeconds(0.1f);
    EXPECT_FALSE(d.swapBlock);
    EXPECT_EQ(d.partySelectedSlotIndex, -1);
    EXPECT_EQ(d.partySwappingIndex, -1);
    EXPECT_EQ(Pressable(), "1111");
    EXPECT_NEAR(d.partySlots[0]->transform().localPosition().x, placeA.x, 0.5f);
    EXPECT_EQ(SlotName(0), engine::Utf8::ToUpper(last));
    EXPECT_EQ(SlotName(5), engine::Utf8::ToUpper(first));
}

TEST_F(ZarnPadPartyTest, PressingTheWaitingSlotAgainCancelsTheSwap) {
    OpenParty(3);
    VelkZarnPad& d = *pad();
    PressSlot(1);
    PressSidebar(VelkZarnPad::kSwap);
    // The waiting slot is dimmed to half brightness, and cancelling has to bring it back to full.
    EXPECT_EQ(d.partySlots[1]->color().r, 0.5f);
    PressSlot(1);
    EXPECT_EQ(d.partySwappingIndex, -1);
    EXPECT_EQ(d.partySlots[1]->color().r, 1.0f);
    EXPECT_EQ(Pressable(), "1111");
    EXPECT_FALSE(d.swapBlock);
    EXPECT_EQ(Units()[1]->name, Species(1));
}

TEST_F(ZarnPadPartyTest, HealthBarsTakeTheirColourFromTheWholePercent) {
    StartOnPlainMap();
    Units().clear();
    // The colour goes by the percent with its fraction dropped: 67 and up is green, 34 to 66
    // yellow, 33 and below red. Two of three health is 66.67 percent, counted as 66 and so yellow,
    // although the bar keeps its exact length.
    Units().push_back(MakeUnit(0, 10, 66, 100));
    Units().push_back(MakeUnit(1, 10, 67, 100));
    Units().push_back(MakeUnit(2, 10, 33, 100));
    Units().push_back(MakeUnit(3, 10, 2, 3));
    // Absurd values draw without failing: no health at all, more than the most, no experience to reach.
    Units().push_back(MakeUnit(4, 10, 40, 0));
    Units().push_back(MakeUnit(5, 10, 500, 100));
    Units()[5]->nextEXP = 0;
    OpenDevice();
    Press(pad()->teamButton);
    RunSeconds(1);
    const engine::Color yellow{1, 1, 0, 1};
    const engine::Color green{0, 1, 0, 1};
    const engine::Color red{1, 0, 0, 1};
    const engine::Color expected[] = {yellow, green, red, yellow, red, green};
    // A maximum of 0 gives an empty bar instead of a division by zero, and 500 of 100 is held to a
    // full one.
    const float scales[] = {0.66f, 0.67f, 0.33f, 2.0f / 3, 0, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(BarColour(i), expected[i]) << "slot " << i;
        EXPECT_NEAR(BarScale(i), scales[i], 0.001f) << "slot " << i;
    }
    PressSlot(5);
    PressSidebar(VelkZarnPad::kInfo);
    EXPECT_TRUE(Shown(pad()->partyInfoBox));
    // With no experience to reach, the bar is empty rather than a division by zero.
    EXPECT_EQ(pad()->partyInfoExpBar->transform().localScale().x, 0);
}

TEST_F(ZarnPadPartyTest, TheSkillsBoxLocksTheSkillsAboveTheUnitsLevelAndKeepsOneToFourEquipped) {
    StartOnPlainMap();
    // At level 9 the skills of levels 1 and 4 are learned, while those of 10 and 12 are locked.
    // The fifth slot has no skill at all, so the loop below sees each kind of slot.
    ASSERT_TRUE(SkillTreeDatabase::load({{Species(0), {{1, {1}}, {4, {2}}, {10, {3}}, {12, {4}}}}}));
    Units().clear();
    Units().push_back(MakeUnit(0, 9));
    Units().push_back(MakeUnit(1));
    OpenDevice();
    Press(pad()->teamButton);
    RunSeconds(1);
    VelkZarnPad& d = *pad();
    PressSidebar(VelkZarnPad::kSkills);
    ASSERT_TRUE(Shown(d.partySkillsBox));
    EXPECT_EQ(Pressable(), "0100");
    // The box takes the room of the other slots, so they are hidden for as long as it is open.
    EXPECT_FALSE(Shown(d.partySlots[1]));
    std::string slots;
    for (int i = 0; i < 5; ++i) {
        engine::Image& slot = *d.skillSlots[static_cast<std::size_t>(i)];
        // The first child of a slot is its level text, which is active on locked slots and shows
        // the level they need.
        engine::Text& requirement = *slot.transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
        slots += slot.GetComponent<engine::Button>()->interactable() ? "pressable" : "off";
        slots += requirement.gameObject().activeSelf() ? " " + requirement.text() : "";
        slots += slot.sprite() == d.partySkillSlotEquippedSprite ? " equipped" : "";
        slots += slot.sprite() == d.partySkillSlotLockedSprite ? " locked" : "";
        slots += ";";
    }
    EXPECT_EQ(slots, "pressable equipped;pressable;off 10 locked;off 12 locked;off;");
    // The learned skills show their icons, lit when equipped; the locked ones show none.
    for (int i = 0; i < 3; ++i) {
        engine::Transform* icon = d.skillSlots[static_cast<std::size_t>(i)]->transform().Find("ICON");
        // The two learned slots must have an icon and the locked third must not; looking further
        // makes sense just where one was found.
        ASSERT_EQ(icon != nullptr, i < 2) << "slot " << i;
        if (icon) {
            EXPECT_TRUE(icon->gameObject().GetComponent<engine::RectTransform>()) << "drawn on the canvas";
            engine::Image& image = *icon->gameObject().GetComponent<engine::Image>();
            // The tree gives skill 1 to slot 0 and skill 2 to slot 1, hence the offset of one.
            EXPECT_EQ(image.sprite(), VelkCache::GetSkillIconSprite(i + 1));
            EXPECT_EQ(image.color().r, i == 0 ? 1.0f : 0.5f);
        }
    }
    EXPECT_EQ(d.partySkillDescriptionLabel->text(), "\n" + GameStrings::Get(VelkZarnPad::kTexts, 43));

    Unit& unit = *Units()[0];
    // The last equipped skill stays.
    ForgetSounds();
    Press(d.skillSlots[0]);
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_EQ(unit.skills, (std::array<std::int32_t, 4>{1, 0, 0, 0}));
    // A refused press still shows the skill's name, so tapping serves for reading as well as for
    // equipping.
    EXPECT_FALSE(d.partySkillNameLabel->text().empty());
    // Equipping the second, then taking the first off: the order is the order of equipping.
    Press(d.skillSlots[1]);
    // The list goes from 1 to 1, 2 and then to 2: taking out the first closes the gap, so the
    // equipped skills stay at the front with zeros behind them.
    Press(d.skillSlots[0]);
    EXPECT_EQ(unit.skills, (std::array<std::int32_t, 4>{2, 0, 0, 0}));
    EXPECT_EQ(d.skillSlots[0]->sprite(), d.partySkillSlotEmptySprite);
    // A locked slot takes no press.
    Press(d.skillSlots[2]);
    EXPECT_EQ(unit.skills, (std::array<std::int32_t, 4>{2, 0, 0, 0}));
    // A fifth skill is refused.
    unit.skills = {5, 6, 7, 8};
    ForgetSounds();
    // Slot 1 holds skill 2, which is not among the four equipped, so this is an attempt to add a
    // fifth. The list must come back unchanged.
    Press(d.skillSlots[1]);
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_EQ(unit.skills, (std::array<std::int32_t, 4>{5, 6, 7, 8}));

    // The exit closes the box, brings the other slots back and makes the sidebar pressable.
    d.ExitButtonPressed();
    EXPECT_FALSE(Shown(d.partySkillsBox));
    EXPECT_TRUE(Shown(d.partySlots[1]));
    EXPECT_EQ(Pressable(), "1111");
    EXPECT_TRUE(Shown(d.partySubMenu));
}

TEST_F(ZarnPadPartyTest, ReleasingSlotTwoOfThreeLeavesTwoAndSelectsTheFirst) {
    OpenParty(3);
    VelkZarnPad& d = *pad();
    // The names are copied, so that the two remaining units can be recognised after the list has
    // shrunk.
    const std::string kept[] = {Units()[0]->name, Units()[1]->name};
    PressSlot(2);
    PressSidebar(VelkZarnPad::kRelease);
    ASSERT_TRUE(Shown(d.partyReleaseBox));
    // With the release box open, the release button alone stays pressable.
    EXPECT_EQ(Pressable(), "0001");
    // Slot presses wait while a box is open.
    PressSlot(0);
    EXPECT_EQ(d.partySelectedSlotIndex, 2);
    PressObject(&d.partyReleaseBox->transform().Find("BlackWindow/Yes")->gameObject());
    ASSERT_EQ(Units().size(), 2u);
    EXPECT_EQ(Units()[0]->name, kept[0]);
    EXPECT_EQ(Units()[1]->name, kept[1]);
    // The released slot was the selected one, so its index is past the end of the party now and
    // the selection returns to the first slot.
    EXPECT_EQ(d.partySelectedSlotIndex, 0);
    EXPECT_EQ(Pressable(), "1111");
    EXPECT_FALSE(Shown(d.partySlots[2]));
    EXPECT_FALSE(Shown(d.partyReleaseBox));
}

TEST_F(ZarnPadPartyTest, APartyOfOneCanNeitherSwapNorRelease) {
    OpenParty(1);
    VelkZarnPad& d = *pad();
    EXPECT_EQ(Pressable(), "0110");
    PressSidebar(VelkZarnPad::kInfo);
    EXPECT_TRUE(Shown(d.partyInfoBox));
    EXPECT_EQ(d.partyInfoNameLabel->text(), engine::Utf8::ToUpper(Species(0)));
    EXPECT_EQ(d.partyInfoExpLabel->text(), "<color=#1fd7ff>EXP</color> 5/10");
    d.ExitButtonPressed();
    // Closing the info box turns all four buttons on, even for a party of one. The swap and
    // release presses below therefore reach their handlers, which have to refuse on their own:
    // swap leaves no slot waiting, and release plays the error sound and opens no box.
    EXPECT_EQ(Pressable(), "1111");
    PressSidebar(VelkZarnPad::kSwap);
    EXPECT_EQ(d.partySwappingIndex, -1);
    ForgetSounds();
    PressSidebar(VelkZarnPad::kRelease);
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_FALSE(Shown(d.partyReleaseBox));
    EXPECT_EQ(Units().size(), 1u);
}

TEST_F(ZarnPadPartyTest, AnEmptyPartyShowsTheLabelAndNoSlot) {
    OpenParty(0);
    VelkZarnPad& d = *pad();
    EXPECT_TRUE(Shown(d.emptyPartyLabel));
    // Without a unit there is nothing to act on, so all four buttons are off and no arrow is
    // drawn.
    EXPECT_EQ(Pressable(), "0000");
    for (const auto& slot : d.partySlots) {
        EXPECT_FALSE(Shown(slot));
    }
    EXPECT_FALSE(ShownObject(d.partySlotCursor));
}

TEST_F(ZarnPadPartyTest, TheExitBacksOutOfThePartysLayersOnePerPressThenCloses) {
    OpenParty(3);
    VelkZarnPad& d = *pad();
    // The frame after each exit lets the closing take effect before the next button is pressed.
    const auto press = [&] {
        d.ExitButtonPressed();
        RunFrames(1);
    };
    PressSidebar(VelkZarnPad::kSwap);
    // A waiting swap counts as a layer of its own: the first exit drops it and the page stays.
    press();
    EXPECT_EQ(d.partySwappingIndex, -1);
    EXPECT_TRUE(Shown(d.partySubMenu));
    PressSidebar(VelkZarnPad::kInfo);
    press();
    EXPECT_FALSE(Shown(d.partyInfoBox));
    EXPECT_TRUE(Shown(d.partySubMenu));
    PressSidebar(VelkZarnPad::kSkills);
    press();
    EXPECT_FALSE(Shown(d.partySkillsBox));
    PressSidebar(VelkZarnPad::kRelease);
    press();
    EXPECT_FALSE(Shown(d.partyReleaseBox));
    // Leaving the release box by the exit counts as No, so the party is still complete.
    EXPECT_EQ(Units().size(), 3u);
    EXPECT_TRUE(Shown(d.partySubMenu));
    press();
    EXPECT_FALSE(Shown(d.partySubMenu));
    ASSERT_TRUE(map().ZarnPadContainer);
    // The save box is a layer over the main screen too, so one exit closes it and the next one
    // closes the device.
    Press(d.saveButton);
    EXPECT_TRUE(Shown(d.saveBox));
    press();
    EXPECT_FALSE(Shown(d.saveBox));
    ASSERT_TRUE(map().ZarnPadContainer);
    press();
    // The device is gone after this press, so the check asks the map and no longer touches d.
    EXPECT_FALSE(map().ZarnPadContainer);
}

} // namespace
