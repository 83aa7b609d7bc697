// The starter choice over a game in progress: the opening, the information page, "no" and "yes", what the
// chosen starter adds to the game and how the screen closes.
#include "content/species/VelkMonstersMetadata.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "frontend/starter/VelkStarter.h"
#include "services/text/GameStrings.h"
#include "tests/app/startup/FrontendFixture.h"

namespace {

// Plays the starter screen against the clock over a game held only in memory. A test opens the
// screen, waits out the opening, taps a slot, waits for the information page and answers, then
// looks at the current game for the result. Each opening replaces the current game, so the party
// and the storage box start empty. The waits matter: a touch before the slots have popped in is
// ignored, so tests let 5.5 s pass before choosing and 1.5 s before answering.
class StarterTest : public FrontendFixture {
protected:
    // A new game and the screen opened over it (no map: the screen closes itself).
    VelkStarter& Open(bool tablet = false) {
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        GameStrings::SetupLanguage("ENGLISH");
        engine::GameObject* screen =
            engine::Templates::Instantiate(tablet ? VelkStarter::kTemplateIPad : VelkStarter::kTemplate);
        RunFrames(1);
        return *screen->GetComponent<VelkStarter>();
    }
    engine::Component& Slot(VelkStarter& starter, int index) { return *starter.slots[static_cast<std::size_t>(index)]; }
};

TEST_F(StarterTest, SlotsPopInAt4Point2SecondsAndOnlyThenTakeATouch) {
    VelkStarter& starter = Open();
    // Just short of the 4.2 s at which the slots appear; the 1.5 s added below brings the total to
    // 5.5 s, when they have reached full size.
    RunSeconds(4.0f);
    for (int i = 0; i < VelkStarter::kSlotCount; ++i) {
        EXPECT_FALSE(Shown(starter.slots[static_cast<std::size_t>(i)])) << i;
    }
    Tap(Slot(starter, 1));
    // -1 means that no slot has been chosen, so the early tap left no trace.
    EXPECT_EQ(starter.selectedIndex, -1);
    RunSeconds(1.5f);
    for (int i = 0; i < VelkStarter::kSlotCount; ++i) {
        ASSERT_TRUE(Shown(starter.slots[static_cast<std::size_t>(i)])) << i;
        EXPECT_FLOAT_EQ(starter.slots[static_cast<std::size_t>(i)]->transform().localScale().x, 1.0f);
        const engine::Transform* label = starter.slots[static_cast<std::size_t>(i)]->transform().Find("NameLabel");
        EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text(),
                  engine::Utf8::ToUpper(VelkStarter::kStarters[static_cast<std::size_t>(i)]));
    }
    EXPECT_FLOAT_EQ(starter.box->transform().localScale().x, 1.0f);
    Tap(Slot(starter, 1));
    EXPECT_EQ(starter.selectedIndex, 1);
    EXPECT_TRUE(Shown(starter.infoPage));
}

TEST_F(StarterTest, InformationPageShowsTheTouchedSpecies) {
    VelkStarter& starter = Open();
    RunSeconds(5.5f);
    Tap(Slot(starter, 1));
    RunSeconds(1.5f);
    EXPECT_EQ(starter.databaseInfoNameLabel->text(), "BLIZO");
    const VelkMonstersMetadata::Entry* blizo = VelkMonstersMetadata::Get("BLIZO");
    ASSERT_NE(blizo, nullptr);
    EXPECT_EQ(starter.databaseInfoElementLabel->text(), engine::Utf8::ToUpper(blizo->element));
    EXPECT_EQ(starter.databaseInfoRarenessLabel->text(), "6");
    EXPECT_EQ(starter.databaseInfoSTALabel->text(), "100");
    EXPECT_FLOAT_EQ(starter.infoWindow->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(starter.yesButton->transform().localScale().x, 1.0f);
    ASSERT_TRUE(starter.databaseInfoElementIcon->sprite());
    EXPECT_TRUE(starter.databaseInfoMonsterDisplay->sprite());
}

TEST_F(StarterTest, NoReturnsToTheSlotsAndYesOnAnotherTakesThatOne) {
    VelkStarter& starter = Open();
    RunSeconds(5.5f);
    Tap(Slot(starter, 0));
    RunSeconds(1.5f);
    Tap(starter.noButton);
    EXPECT_TRUE(starter.locked);
    // A second answer while the page closes counts for nothing.
    starter.YesPressed();
    EXPECT_TRUE(VelkSaveData::current->playerParty.units.empty());
    RunSeconds(0.5f);
    EXPECT_FALSE(Shown(starter.infoPage));
    EXPECT_FALSE(starter.locked);
    // Answering no unlocks the screen but keeps the old index. The tap on slot 6 has to replace
    // it, which PETRIL in the party confirms.
    EXPECT_EQ(starter.selectedIndex, 0);
    Tap(Slot(starter, 6));
    RunSeconds(1.5f);
    Tap(starter.yesButton);
    ASSERT_EQ(VelkSaveData::current->playerParty.units.size(), 1u);
    EXPECT_EQ(VelkSaveData::current->playerParty.units[0]->name, "PETRIL");
}

TEST_F(StarterTest, YesOnBlizoGivesALevelSixBlizoSeenCapturedAndReportedThenClosesAt4Point5Seconds) {
    VelkStarter& starter = Open();
    engine::GameObject* screen = &starter.gameObject();
    // This reference turns false once the screen object is destroyed, which lets the test watch
    // the closing without touching the starter itself after it is gone.
    const engine::Ref<engine::GameObject> alive(screen);
    ChooseBlizo(starter);
    // A fatal failure inside the helper only leaves the helper. This wrapper ends the test too,
    // before the first party member is read below.
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyBlizoTaken());
    const VelkSaveData& game = *VelkSaveData::current;
    EXPECT_EQ(game.playerParty.units[0]->level, 6);
    EXPECT_EQ(game.playerParty.units[0]->hp, game.playerParty.units[0]->maxHP);
    EXPECT_GT(game.playerParty.units[0]->countRealSkills(), 0);
    // Locked for good: nothing more is chosen.
    starter.YesPressed();
    starter.SlotPressed(2, "Fethra");
    EXPECT_EQ(game.playerParty.units.size(), 1u);
    EXPECT_EQ(reports.size(), 1u);
    // The screen does not save.
    EXPECT_FALSE(VelkSaveData::CheckSaveDataExists());
    // 4.4 s falls just short of the closing time and the next 0.2 s goes just past it, so the two
    // checks bracket 4.5 s.
    RunSeconds(4.4f);
    EXPECT_TRUE(alive);
    RunSeconds(0.2f);
    EXPECT_FALSE(alive);
}

TEST_F(StarterTest, AFullPartySendsTheStarterToTheStorageBox) {
    VelkStarter& starter = Open();
    // Six creatures fill the party. It must stay at six after the answer, with the chosen BEVY as
    // the only creature in the storage box.
    for (int i = 0; i < 6; ++i) {
        VelkSaveData::current->playerParty.units.push_back(VelkSaveData::CreateUnit("GNOB", 3));
    }
    RunSeconds(5.5f);
    Tap(Slot(starter, 3));
    RunSeconds(1.5f);
    Tap(starter.yesButton);
    EXPECT_EQ(VelkSaveData::current->playerParty.units.size(), 6u);
    ASSERT_EQ(VelkSaveData::current->playerHatchery.size(), 1u);
    EXPECT_EQ(VelkSaveData::current->playerHatchery[0]->name, "BEVY");
}

TEST_F(StarterTest, TabletBoxAndInformationWindowSettleLarger) {
    // The tablet shape is set before the tablet template is opened. There the box settles at 1.2
    // and the information window at 1.25, where the phone has 1.0 for both.
    engine::Screen::SetSize(1024, 768, false);
    VelkStarter& starter = Open(true);
    RunSeconds(5.5f);
    EXPECT_FLOAT_EQ(starter.box->transform().localScale().x, 1.2f);
    Tap(Slot(starter, 2));
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(starter.infoWindow->transform().localScale().x, 1.25f);
}

} // namespace
