// The wardens: the claim and repair rules kept with the save, and the wardens menu opened over the map
// (claims when it starts, one label per warden, the map stopped while it is open).
#include "core/save/VelkSaveData.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "overworld/wardens/VelkWardens.h"
#include "overworld/wardens/WardenRules.h"
#include "services/text/GameStrings.h"
#include "tests/menus/MenuHostingWorld.h"
#include "tests/support/LightContentLoad.h"

#include <gtest/gtest.h>

namespace {

// Checks how beaten shadows turn into a claimed warden, once through the menu on a running map and
// once through the rules on a bare save. Global switches carry the state: one per shadow, one per
// claim. The menu tests set switches, open the menu through the map and run a frame so that it can
// claim and fill its labels, then read the labels and the hatchery. The rule tests call
// WardenRules directly and need no map.
class WardensMenuTest : public MenuHostingWorld {
protected:
    VelkSaveData& save() { return *VelkSaveData::current; }
    // Gives null while no menu is open, so tests assert on it before using it.
    VelkWardens* menu() {
        return map().WardensMenuContainer ? map().WardensMenuContainer->GetComponent<VelkWardens>() : nullptr;
    }
    std::string SlotLabel(const engine::Ref<engine::RectTransform>& slot) {
        return slot->transform().Find("LABEL")->gameObject().GetComponent<engine::Text>()->text();
    }
    // Counts by name across the hatchery, which shows a double claim that a lookup of one unit
    // would hide.
    int Wardens(const std::string& name) {
        int count = 0;
        for (const auto& unit : save().playerHatchery) {
            count += unit->name == name ? 1 : 0;
        }
        return count;
    }
};

TEST_F(WardensMenuTest, ZieglerIsClaimedOnceAfterItsFiveShadows) {
    StartOnPlainMap();
    // The range includes both ends: 561 to 565 are the five shadows ZIEGLER needs.
    save().SetGlobalSwitches(561, 565, true);
    // Later checks compare with this size, so they hold whatever units the save starts with.
    const std::size_t before = save().playerHatchery.size();
    map().WardensMenuButtonPressed();
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(map().enabled()) << "the map stops while the menu is open";
    EXPECT_FALSE(TopMenuShown());
    EXPECT_TRUE(SoundPlayed("OLD-SELECT"));
    RunFrames(1);
    ASSERT_EQ(save().playerHatchery.size(), before + 1);
    const Unit& ziegler = *save().playerHatchery.back();
    EXPECT_EQ(ziegler.name, "ZIEGLER");
    EXPECT_EQ(ziegler.level, 60);
    EXPECT_EQ(ziegler.rebirths, 1);
    // 607 is ZIEGLER's claim switch, as 603 is TITAN's in the next test.
    EXPECT_TRUE(save().GetGlobalSwitch(607));
    EXPECT_EQ(SlotLabel(menu()->zieglerSlot), GameStrings::Get("wardens/menu", 3));
    EXPECT_EQ(SlotLabel(menu()->darineSlot), "0 / 10");

    ForgetSounds();
    // Taken before the exit because menu() finds the component through the container, which the
    // exit empties. The second exit comes in the same frame and must be ignored, hence a single
    // "Back".
    VelkWardens& open = *menu();
    open.ExitButtonPressed();
    open.ExitButtonPressed();
    EXPECT_EQ(TimesPlayed("Back"), 1);
    EXPECT_FALSE(map().WardensMenuContainer);
    EXPECT_TRUE(map().enabled());
    EXPECT_TRUE(TopMenuShown());

    map().WardensMenuButtonPressed();
    RunFrames(1);
    EXPECT_EQ(save().playerHatchery.size(), before + 1) << "a second opening adds nothing";
    EXPECT_EQ(Wardens("ZIEGLER"), 1);
    map().CloseWardensMenu();
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(WardensMenuTest, SlotsShowBeatenShadowsOrTheClaimedLine) {
    StartOnPlainMap();
    save().SetGlobalSwitches(501, 503, true);
    save().SetGlobalSwitch(548, true);
    save().SetGlobalSwitches(521, 530, true);
    save().SetGlobalSwitch(603, true);
    // Leaves TITAN with nine of ten shadows but with the claim switch on. The slot must still show
    // the claimed line, so the claim takes precedence over the count.
    save().SetGlobalSwitch(521, false);
    map().WardensMenuButtonPressed();
    RunFrames(1);
    VelkWardens& m = *menu();
    // Holds pointers to the menu's own references, so a failing row can name its slot object.
    const std::pair<const engine::Ref<engine::RectTransform>*, std::string> rows[] = {
        {&m.darineSlot, "3 / 10"}, {&m.krowrSlot, "1 / 10"}, {&m.tikalaSlot, "0 / 10"},
        {&m.ogoonSlot, "0 / 10"},  {&m.hexiaSlot, "0 / 10"}, {&m.titanSlot, GameStrings::Get("wardens/menu", 3)},
        {&m.zieglerSlot, "0 / 5"},
    };
    for (const auto& [slot, text] : rows) {
        EXPECT_EQ(SlotLabel(*slot), text) << (*slot)->gameObject().name();
    }
    EXPECT_EQ(Wardens("TITAN"), 0) << "a claim switch set by other means gives no unit";
    std::string info = GameStrings::Get("wardens/menu", 1);
    // The text carries "<n>" where the label breaks the line. The marker has to be present, as
    // replace throws when find comes back empty-handed.
    info.replace(info.find("<n>"), 3, "\n");
    EXPECT_EQ(m.infoLabel->text(), info);
}

TEST_F(WardensMenuTest, APendingWardenSwitchIsAppliedEvenWhenTheMenuCannotOpen) {
    StartOnPlainMap();
    save().temporaryWardenSwitch = 505;
    map().pixelsToMovePlayer = 12;
    map().WardensMenuButtonPressed();
    EXPECT_TRUE(save().GetGlobalSwitch(505));
    // The value 1 lies below the accepted range, so it means that nothing is pending.
    EXPECT_EQ(save().temporaryWardenSwitch, 1);
    EXPECT_FALSE(map().WardensMenuContainer) << "not while the player glides";

    // Ends the glide first, so that the open hatchery menu is the one thing left to block the
    // opening.
    map().pixelsToMovePlayer = 0;
    // One above the highest accepted switch, so it must be neither applied nor reset.
    save().temporaryWardenSwitch = 991;
    map().ShowHatcheryMenu();
    map().WardensMenuButtonPressed();
    EXPECT_FALSE(map().WardensMenuContainer) << "not over another menu";
    EXPECT_EQ(save().temporaryWardenSwitch, 991);
    EXPECT_FALSE(save().GetGlobalSwitch(991));
}

// Works on a save of its own instead of the current one. The asset roots are set before the
// content load is chosen, and the log capture lets a test read what the repair reports.
class WardenRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR});
        UseLightContentLoad();
        save_ = std::make_shared<VelkSaveData>();
    }
    std::shared_ptr<VelkSaveData> save_;
    engine::LogCapture log_;
};

TEST_F(WardenRulesTest, ClaimNeedsEveryShadowAndHappensOnce) {
    VelkSaveData& save = *save_;
    // Nine of DARINE's ten shadows, one short, so the first claim must change nothing.
    save.SetGlobalSwitches(501, 509, true);
    WardenRules::ClaimWardenIfPossible(save, "DARINE");
    EXPECT_FALSE(WardenRules::IsWardenClaimed(save, "DARINE"));
    EXPECT_TRUE(save.playerHatchery.empty());
    save.SetGlobalSwitch(510, true);
    // Names are matched without regard to case or surrounding spaces. The second call finds the
    // warden claimed and adds no second unit.
    WardenRules::ClaimWardenIfPossible(save, "  darine ");
    WardenRules::ClaimWardenIfPossible(save, "DARINE");
    EXPECT_TRUE(WardenRules::IsWardenClaimed(save, "Darine"));
    ASSERT_EQ(save.playerHatchery.size(), 1u);
    EXPECT_EQ(save.playerHatchery[0]->name, "DARINE");
    EXPECT_EQ(WardenRules::GetDefeatedShadowsForWarden(save, "darine"), 10);
    EXPECT_EQ(WardenRules::GetTotalShadowsForWarden(" ZIEGLER"), 5);

    // An unknown name has a total of 0 shadows; "0 of 0 beaten" must not pass for a finished set.
    WardenRules::ClaimWardenIfPossible(save, "NOBODY");
    EXPECT_FALSE(WardenRules::IsWardenClaimed(save, "NOBODY"));
    EXPECT_EQ(WardenRules::GetTotalShadowsForWarden("NOBODY"), 0);
    EXPECT_EQ(save.playerHatchery.size(), 1u);
}

TEST_F(WardenRulesTest, RepairSetsTheSwitchOfARemovedCharacterOnce) {
    VelkSaveData& save = *save_;
    // TITAN's first shadow stands on maps 26 and 179; removing either one counts.
    save.KillEventPermanently(179, 12);
    // This character's switch, 562, is turned on beforehand, so the repair has nothing to do for
    // it. Event 99 on map 13 must not turn on 502.
    save.KillEventPermanently(29, 8);
    save.SetGlobalSwitch(562, true);
    save.KillEventPermanently(13, 99);
    WardenRules::RefreshWardenNPCSwitchesForKilledNPCs(save);
    EXPECT_TRUE(save.GetGlobalSwitch(521));
    EXPECT_TRUE(log_.Contains("Warden Name: TITAN / Warden Number: 1 / Map: 179 / Event: 12 / SwitchID: 521"));
    EXPECT_FALSE(log_.Contains("Map: 29 / Event: 8")) << "a switch already on is left alone";
    EXPECT_FALSE(save.GetGlobalSwitch(502));
    EXPECT_TRUE(WardenRules::IsEventPermanentlyKilled(save, 179, 12));
    // A removal is recorded for an exact pair of map and event, so other pairs and a map with no
    // removals answer false.
    EXPECT_FALSE(WardenRules::IsEventPermanentlyKilled(save, 26, 13));
    EXPECT_FALSE(WardenRules::IsEventPermanentlyKilled(save, 5000, 1));
}

TEST_F(WardenRulesTest, WardenCharactersAndTheirSecondPlaces) {
    EXPECT_TRUE(WardenRules::IsEventAWardenNPC(402, 11));
    // The map and the event decide together: on map 204, event 12 is a warden character and event
    // 11 is not.
    EXPECT_TRUE(WardenRules::IsEventAWardenNPC(204, 12));
    EXPECT_FALSE(WardenRules::IsEventAWardenNPC(204, 11));
    EXPECT_TRUE(WardenRules::IsEventADuplicatedWardenNPC(298, 6));
    EXPECT_FALSE(WardenRules::IsEventADuplicatedWardenNPC(85, 16));
}

TEST_F(WardenRulesTest, OnlyAPendingSwitchInRangeIsApplied) {
    VelkSaveData& save = *save_;
    // Accepted values run from 100 to 990, both included. 100 is applied and the field becomes 1;
    // 99 is not applied and stays 99.
    for (const auto& [pending, applied] : {std::pair{99, false}, std::pair{100, true}, std::pair{990, true},
                                           std::pair{991, false}, std::pair{-5, false}}) {
        save.temporaryWardenSwitch = pending;
        WardenRules::ApplyPendingWardenSwitch(save);
        EXPECT_EQ(save.temporaryWardenSwitch, applied ? 1 : pending) << pending;
        // The negative value is no switch number, so it is not looked up.
        if (pending > 0) {
            EXPECT_EQ(save.GetGlobalSwitch(pending), applied) << pending;
        }
    }
}

} // namespace
