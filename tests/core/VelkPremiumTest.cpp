// The diamond store screen over the headless engine: its opening timelines frame by frame, the presses it
// refuses until it is ready, the offers paid with diamonds, the slots of what the player owns, and its exits
// by opener.
#include "core/model/Inventory.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/premium/PremiumHost.h"
#include "platform/premium/PremiumReturn.h"
#include "platform/premium/PremiumText.h"
#include "tests/core/PremiumFixture.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Both a component and a PremiumReturn, because the store's wheelToNotify holds a plain component
// reference. Counting the calls, instead of setting a flag, lets a test tell one notice from two.
class CountingReturn : public engine::Behaviour<CountingReturn>, public PremiumReturn {
public:
    int returns = 0;
    void ReturnFromPremium() override { ++returns; }
};

// Counts close requests without closing anything, so the store stays alive after its exit and a
// second press can be tried on it.
class RecordingHost : public PremiumHost {
public:
    int closes = 0;
    void ClosePremium() override { ++closes; }
};

class VelkPremiumTest : public PremiumFixture {
protected:
    // Reads the text through the screen's child named "MainLabel"; renaming that child breaks the
    // lookup here, and the null result would be dereferenced.
    std::string MainLabel(VelkPremium& store) {
        return store.purchaseScreen->transform().Find("MainLabel")->gameObject().GetComponent<engine::Text>()->text();
    }
    static std::vector<std::string> ShownEvents(const VelkPremium& store) {
        std::vector<std::string> events;
        for (const auto& offer : store.shownOffers()) {
            events.push_back(offer.eventName);
        }
        return events;
    }
    // Gives the offer's index in the open category's list, the same index SlotPressed takes. It
    // returns -1 when the offer has no slot, which the ownership tests use as their sign that
    // something is no longer for sale.
    static int SlotOf(const VelkPremium& store, const std::string& eventName) {
        const auto& offers = store.shownOffers();
        for (std::size_t i = 0; i < offers.size(); ++i) {
            if (offers[i].eventName == eventName) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Presses the slot of the offer and says yes.
    void Buy(VelkPremium& store, const std::string& eventName) {
        // The offer's category has to be open already: for an offer that isn't shown, SlotOf's -1
        // would go straight into SlotPressed.
        store.SlotPressed(SlotOf(store, eventName));
        store.PurchaseScreenYesPressed();
        RunSeconds(0.5f);
    }
};

TEST_F(VelkPremiumTest, OpeningOnTheButtonsFollowsItsTimeline) {
    VelkPremium& store = OpenStore();
    // On opening, the header pieces stand 1000 units left of home, so home is worked out from the
    // first position seen, before any frame has run.
    const engine::Vector3 titleHome = store.headerTitle->localPosition() + engine::Vector3{1000, 0, 0};
    EXPECT_EQ(store.categoryButtons[0]->transform().localScale().x, 0.0f);
    struct Sample {
        float at;
        // A negative value means the background is still sliding at that moment, and its position
        // isn't checked for that row.
        float headerBGOffset; // how far left of home
        float button0Scale;
        float button4Scale;
        bool ready;
    };
    // Header background from 0.2 s over 0.6 s; button i from 0.3 + 0.15 i s: 1.07 after 0.3 s, 1 after 0.1 s.
    const Sample samples[] = {
        {0.15f, 1000, 0, 0, false},   {0.6f, -1, 1.07f, 0, false},   {0.7f, -1, 1.0f, 0, false},
        {0.85f, 0, 1.0f, 0, false},   {1.2f, 0, 1.0f, 1.07f, false}, {1.3f, 0, 1.0f, 1.0f, false},
        {1.55f, 0, 1.0f, 1.0f, true},
    };
    const engine::Vector3 bgHome = store.headerBG->localPosition() + engine::Vector3{1000, 0, 0};
    float now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // The sample times count from the opening, so only the difference is run: from 0.15 to 0.6
        // it is 0.45 s. Button 4 starts at 0.3 + 4 * 0.15 = 0.9 s, which puts its peak at 1.2 s
        // and its rest at 1.3 s.
        RunSeconds(s.at - now);
        now = s.at;
        if (s.headerBGOffset >= 0) {
            EXPECT_NEAR(bgHome.x - store.headerBG->localPosition().x, s.headerBGOffset, 0.5f);
        }
        EXPECT_NEAR(store.categoryButtons[0]->transform().localScale().x, s.button0Scale, 0.02f);
        EXPECT_NEAR(store.categoryButtons[4]->transform().localScale().x, s.button4Scale, 0.02f);
        EXPECT_EQ(store.sceneReady && store.cacheCleared, s.ready);
    }
    EXPECT_EQ(store.headerTitle->localPosition().x, titleHome.x);
    EXPECT_EQ(store.categorySelected, -1);
}

// Frame by frame: when each header piece leaves its offset place and when it is home, and when each category
// button starts to grow and when it has settled, for both openings.
TEST_F(VelkPremiumTest, BothOpeningTimelinesMoveEachPieceInItsOwnWindow) {
    struct Window {
        float start;
        float end;
    };
    // Times are in seconds from the opening. For the modal opener, header piece i starts at 0.2 +
    // 0.2 i and takes 0.6 s, and button i starts at 0.3 + 0.15 i and takes 0.4 s. The diamond
    // opener starts the first four pieces 0.1 s apart but keeps the exit button at 1.0 s, and its
    // buttons take 0.2 s each.
    struct Case {
        Opener opener;
        std::array<Window, 5> header; // background, title, icon, wallet, exit
        std::array<Window, 5> buttons;
    };
    const Case cases[] = {
        {Opener::Modal,
         {{{0.2f, 0.8f}, {0.4f, 1.0f}, {0.6f, 1.2f}, {0.8f, 1.4f}, {1.0f, 1.6f}}},
         {{{0.3f, 0.7f}, {0.45f, 0.85f}, {0.6f, 1.0f}, {0.75f, 1.15f}, {0.9f, 1.3f}}}},
        {Opener::Diamonds,
         {{{0.1f, 0.7f}, {0.2f, 0.8f}, {0.3f, 0.9f}, {0.4f, 1.0f}, {1.0f, 1.6f}}},
         {{{0.1f, 0.3f}, {0.2f, 0.4f}, {0.3f, 0.5f}, {0.4f, 0.6f}, {0.5f, 0.7f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.opener));
        VelkPremium& store = OpenStore(c.opener);
        const std::array<engine::Transform*, 5> pieces = {store.headerBG.get(), store.headerTitle.get(),
                                                          store.headerIcon.get(), store.wallet.get(),
                                                          store.exitButton.get()};
        std::array<engine::Vector3, 5> away{};
        std::array<int, 5> left{}, home{}, grew{}, settled{};
        // -1 stands for "not seen yet", so each event keeps the first frame it happened in; frames
        // are counted from 1. An event that never happens stays -1 and fails the comparison with
        // its window.
        left.fill(-1), home.fill(-1), grew.fill(-1), settled.fill(-1);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            away[i] = pieces[i]->localPosition();
        }
        engine::Vector3 bgHome = away[0] + engine::Vector3{1000, 0, 0};
        for (int frame = 1; frame <= Frames(1.8f); ++frame) {
            RunFrames(1);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const bool moved = pieces[i]->localPosition().x != away[i].x;
                const float scale = store.categoryButtons[i]->transform().localScale().x;
                if (moved && left[i] < 0) {
                    left[i] = frame;
                }
                // Home is recognised by distance covered, 1000 units from the starting place, so
                // the same test serves every piece wherever its home lies.
                if (home[i] < 0 && std::abs(pieces[i]->localPosition().x - away[i].x) >= 1000.0f) {
                    home[i] = frame;
                }
                if (scale > 0 && grew[i] < 0) {
                    grew[i] = frame;
                }
                // The scale goes past 1 to 1.07 before it comes back, so a 1 met right at the
                // start of the growth must not count as settled. Only frames from the second one
                // after the first visible growth are considered.
                if (settled[i] < 0 && scale == 1.0f && grew[i] > 0 && frame > grew[i] + 1) {
                    settled[i] = frame;
                }
            }
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(i);
            // A piece standing at its start value shows its first change one frame after its
            // window opens, hence the + 1 for starts and none for ends. The tolerance of one frame
            // takes up rounding of seconds to frames.
            EXPECT_NEAR(left[i], Frames(c.header[i].start) + 1, 1);
            EXPECT_NEAR(home[i], Frames(c.header[i].end), 1);
            EXPECT_NEAR(grew[i], Frames(c.buttons[i].start) + 1, 1);
            EXPECT_NEAR(settled[i], Frames(c.buttons[i].end), 1);
        }
        EXPECT_EQ(store.headerBG->localPosition().x, bgHome.x);
        engine::GameObject::Destroy(&store.gameObject());
        RunFrames(1);
    }
}

TEST_F(VelkPremiumTest, OpenersOnACategoryShowItAtPointEightSeconds) {
    struct Case {
        Opener opener;
        int category;
    };
    for (const Case c : {Case{Opener::ZarnTraps, 1}, Case{Opener::Diamonds, 0}}) {
        SCOPED_TRACE(c.category);
        VelkPremium& store = OpenStore(c.opener);
        // 0.78 s and then 0.83 s bracket the 0.8 s of the test's name: the store must not be ready
        // at the first and must have opened its category by the second.
        RunSeconds(0.78f);
        EXPECT_FALSE(store.sceneReady);
        EXPECT_EQ(store.categorySelected, -1);
        RunSeconds(0.05f);
        EXPECT_TRUE(store.sceneReady && store.cacheCleared);
        EXPECT_EQ(store.categorySelected, c.category);
        // Button 4 from 0.5 s: 1.07 after 0.15 s, 1 after 0.05 s; the category hides it again.
        RunSeconds(0.7f);
        EXPECT_TRUE(Shown(store.categoryViewer));
        engine::GameObject::Destroy(&store.gameObject());
        RunFrames(1);
    }
}

TEST_F(VelkPremiumTest, ACategoryOpensItsRowOverTheSlidingBackground) {
    struct Case {
        bool tablet;
        float blackWindowStart;
        float blackWindowEnd;
    };
    for (const Case c : {Case{false, 0, -365}, Case{true, -480, -485}}) {
        SCOPED_TRACE(c.tablet);
        // Set before the store opens, since the store's own tablet value is checked straight after
        // and decides the layout measured below.
        VelkSaveData::ipad = c.tablet;
        VelkPremium& store = OpenReadyStore();
        EXPECT_EQ(store.tablet, c.tablet);
        store.CategoryPressed(0);
        EXPECT_TRUE(SoundPlayed("OLD-SELECT"));
        // Checked in the same frame as the press: the window is put at its start and the list
        // background flattened at once, before any time runs. A phone's window then travels from 0
        // to -365, a tablet's only from -480 to -485.
        EXPECT_EQ(store.categoryBlackWindow->localPosition().y, c.blackWindowStart);
        EXPECT_EQ(store.listBG->localScale().y, 0.0f);
        // At 0.25 s the row is still hidden; by 0.7 s it is shown, the window has arrived and the
        // category buttons are gone. The background needs longer and is checked at 0.9 s.
        RunSeconds(0.25f);
        EXPECT_FALSE(Shown(store.categoryViewer));
        RunSeconds(0.45f);
        EXPECT_TRUE(Shown(store.categoryViewer));
        EXPECT_NEAR(store.categoryBlackWindow->localPosition().y, c.blackWindowEnd, 0.01f);
        EXPECT_NEAR(store.listBG->localScale().y, 1.0f, 0.001f);
        EXPECT_EQ(store.categoryButtons[2]->transform().localScale().x, 0.0f);
        EXPECT_EQ(store.categoryNameLabel->text(), PremiumText::Line(2));
        EXPECT_EQ(store.blackWindowText->text(), PremiumText::Line(9));
        RunSeconds(0.2f);
        EXPECT_EQ(store.bgX->localPosition().x, -260.0f);
        // The slots stand in table order from the row's left edge.
        engine::Transform* row = store.premiumSlotTemplate->transform().parent();
        // The template is itself a child of the row, so ten children mean nine slots. The first
        // slot shares child 0's x and the others follow 250 apart, which puts the ninth 2000 units
        // to the right.
        ASSERT_EQ(row->childCount(), 10);
        for (int i = 1; i < row->childCount(); ++i) {
            EXPECT_EQ(row->GetChild(i)->localPosition().x, row->GetChild(0)->localPosition().x + 250.0f * (i - 1));
        }
        engine::GameObject::Destroy(&store.gameObject());
        RunFrames(1);
    }
}

TEST_F(VelkPremiumTest, NoPressActsBeforeTheStoreIsReady) {
    VelkPremium& store = OpenStore();
    // The buttons have settled by now (the last at 1.3 s), but the store isn't ready yet, so a
    // button that looks finished must still refuse its press. The further 0.15 s reaches 1.55 s,
    // where the same press works.
    RunSeconds(1.4f);
    store.CategoryPressed(2);
    store.WalletPressed();
    store.ExitButtonPressed();
    EXPECT_EQ(store.categorySelected, -1);
    EXPECT_FALSE(store.exiting);
    RunSeconds(0.15f);
    store.CategoryPressed(2);
    EXPECT_EQ(store.categorySelected, 2);
}

TEST_F(VelkPremiumTest, AnAvatarForTheLastEightyDiamondsIsOwnedAndLeavesTheList) {
    // Exactly the price, to hold the boundary: a balance equal to the price is enough, and it ends
    // at 0.
    save().SetDiamonds(80);
    VelkPremium& store = OpenReadyStore();
    OpenCategory(store, 2);
    ASSERT_EQ(store.shownOffers().size(), 7u);
    store.SlotPressed(SlotOf(store, "AVATAR WIND"));
    EXPECT_TRUE(SoundPlayed("Open"));
    EXPECT_EQ(MainLabel(store), PremiumText::Line(85, 80));
    store.PurchaseScreenYesPressed();
    EXPECT_EQ(save().GetDiamonds(), 0);
    EXPECT_EQ(save().playerBodies.back(), "AVATARS/MALE-WIND");
    EXPECT_TRUE(SoundPlayed("Buy"));
    EXPECT_FALSE(Shown(store.purchaseScreen));
    EXPECT_TRUE(Shown(store.completeScreen));
    // The sale itself leaves the category, before OK is pressed on the complete screen. The next
    // look at the avatars therefore has to open the category again, which is when the list is seen
    // with six offers instead of seven.
    EXPECT_EQ(store.categorySelected, -1);
    RunSeconds(0.6f);
    EXPECT_EQ(store.completeWindow->localScale().y, 1.0f);
    store.CompleteWindowOK();
    RunSeconds(0.35f);
    EXPECT_FALSE(Shown(store.completeScreen));
    EXPECT_EQ(store.walletLabel->text(), "0");
    OpenCategory(store, 2);
    EXPECT_EQ(SlotOf(store, "AVATAR WIND"), -1);
    EXPECT_EQ(store.shownOffers().size(), 6u);
}

TEST_F(VelkPremiumTest, OwnedPetsAndItemsHaveNoSlot) {
    // These seven are the whole pet category, so owning them leaves no offer and the "no items"
    // notice appears in place of the row.
    for (const char* pet : {"ANGALO", "FANFROU", "FROPIT", "FUMOUS", "MANDRASS", "MUSTINO", "VELOKITTI"}) {
        save().petBodies.push_back(std::string("PETS/") + pet);
    }
    save().SetDiamonds(1000);
    // An item counts as owned by its amount, not by its entry existing: CHARM at 0 is for sale,
    // SKATES at 2 is not.
    Inventory::Get("CHARM")->setAmount(0);
    Inventory::Get("SKATES")->setAmount(2);
    VelkPremium& store = OpenReadyStore();
    OpenCategory(store, 3);
    EXPECT_TRUE(store.shownOffers().empty());
    EXPECT_TRUE(Shown(store.noItems));

    OpenCategory(store, 4);
    EXPECT_EQ(SlotOf(store, "ITEM SKATES"), -1);
    Buy(store, "ITEM CHARM");
    EXPECT_EQ(Inventory::Get("CHARM")->amount(), 1);
    // The charm costs 800, leaving 200 of the 1000.
    EXPECT_EQ(save().GetDiamonds(), 200);
    OpenCategory(store, 4);
    EXPECT_EQ(SlotOf(store, "ITEM CHARM"), -1);
    // Using up the item brings its offer back, although it was bought before; the offers are
    // worked out afresh when the category opens.
    Inventory::Get("CHARM")->setAmount(0);
    OpenCategory(store, 4);
    EXPECT_NE(SlotOf(store, "ITEM CHARM"), -1);
    EXPECT_FALSE(Shown(store.noItems));
}

// Near the integer limit the grants stop at it, as the battle's rewards do, instead of wrapping round.
TEST_F(VelkPremiumTest, CoinsAndTrapsSellAgainAndAgainWhileDiamondsLastAndStopAtTheIntegerLimit) {
    constexpr int kMost = std::numeric_limits<int>::max();
    struct Case {
        int gold;
        int traps;
        int goldAfter;
        int trapsAfter;
    };
    // In the second case 5000 more coins would pass the limit by 4990 and one more trap by 1, so
    // both stay at the maximum. The diamonds are still spent, as the balance of 0 shows.
    for (const Case& c : {Case{10, 0, 5010, 1}, Case{kMost - 10, kMost, kMost, kMost}}) {
        SCOPED_TRACE(c.gold);
        // Two purchases at 80 each use this up, so the final balance of 0 proves that both went
        // through.
        save().SetDiamonds(160);
        save().SetGold(c.gold);
        save().SetGoldenTraps(c.traps);
        VelkPremium& store = OpenReadyStore();
        OpenCategory(store, 0);
        Buy(store, "5000 COINS");
        store.CompleteWindowOK();
        OpenCategory(store, 1);
        Buy(store, "1 ZARNTRAP");
        EXPECT_EQ(save().GetGold(), c.goldAfter);
        EXPECT_EQ(save().GetGoldenTraps(), c.trapsAfter);
        EXPECT_EQ(save().GetDiamonds(), 0);
        engine::GameObject::Destroy(&store.gameObject());
        RunFrames(1);
    }
}

TEST_F(VelkPremiumTest, ShortOfDiamondsTheYesOpensTheDiamondPacksWithoutTheSlide) {
    // One diamond below the 80 that buys an avatar in the test above.
    save().SetDiamonds(79);
    VelkPremium& store = OpenReadyStore();
    OpenCategory(store, 2);
    RunSeconds(0.2f);
    // Taken after the first slide has ended. Yes moves to another category while one is already
    // open, and the background must stay at this place instead of sliding in anew.
    const float slidX = store.bgX->localPosition().x;
    const std::size_t bodies = save().playerBodies.size();
    // The same sound is expected at two separate presses, so the record is emptied before each;
    // otherwise the first sound would also satisfy the second check.
    ForgetSounds();
    store.SlotPressed(0);
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_EQ(MainLabel(store), PremiumText::Line(89));
    ForgetSounds();
    store.PurchaseScreenYesPressed();
    EXPECT_TRUE(SoundPlayed("OLD-ERROR"));
    EXPECT_EQ(store.categorySelected, 0);
    EXPECT_FALSE(Shown(store.purchaseScreen));
    RunSeconds(0.5f);
    EXPECT_EQ(store.bgX->localPosition().x, slidX);
    EXPECT_EQ(save().GetDiamonds(), 79);
    EXPECT_EQ(save().playerBodies.size(), bodies);
}

TEST_F(VelkPremiumTest, ADoublePressOfYesBuysOnce) {
    // Enough for ten purchases, so a second sale couldn't be hidden by a lack of diamonds: it
    // would leave 640 instead of 720. Both presses come without a frame between them, so the first
    // must shut the second out at once.
    save().SetDiamonds(800);
    VelkPremium& store = OpenReadyStore();
    OpenCategory(store, 0);
    store.SlotPressed(SlotOf(store, "5000 COINS"));
    store.PurchaseScreenYesPressed();
    store.PurchaseScreenYesPressed();
    EXPECT_EQ(save().GetDiamonds(), 720);
}

TEST_F(VelkPremiumTest, TheRowShowsScrollHintsWhereMoreSlotsAre) {
    VelkPremium& store = OpenReadyStore();
    OpenCategory(store, 0);
    RunFrames(1);
    EXPECT_FALSE(Shown(store.leftMore));
    EXPECT_TRUE(Shown(store.rightMore));
    // Moves the row to its far end by hand. The hints are read after a frame because they follow
    // the content's position as the store updates, not a scroll event.
    store.scrollContent->transform().SetLocalPosition({-2100, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(Shown(store.leftMore));
    EXPECT_FALSE(Shown(store.rightMore));
}

// Exit works in two steps: with a category open it goes back to the buttons, and from the buttons
// it leaves. Leaving depends on the opener: the map's store asks the installed host to close it,
// while the diamond store fades out and destroys itself. Either way the component in wheelToNotify
// is told once, however often exit is pressed.
TEST_F(VelkPremiumTest, ExitGoesBackToTheButtonsThenLeavesByItsOpener) {
    RecordingHost host;
    PremiumHost::Install(&host);
    engine::GameObject* wheel = engine::GameObject::Create("Wheel");
    auto* notified = wheel->AddComponent<CountingReturn>();

    VelkPremium& mapStore = OpenReadyStore(Opener::Map);
    mapStore.wheelToNotify = engine::Ref<engine::Component>(notified);
    OpenCategory(mapStore, 1);
    mapStore.ExitButtonPressed();
    EXPECT_FALSE(Shown(mapStore.categoryViewer));
    EXPECT_EQ(mapStore.categorySelected, -1);
    EXPECT_EQ(host.closes, 0);
    mapStore.ExitButtonPressed();
    mapStore.ExitButtonPressed();
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(notified->returns, 1);
    // The host is a local of this test and was installed by pointer, so it has to be taken out
    // before it goes out of scope. The second store manages its exit without one.
    PremiumHost::Uninstall(&host);

    VelkPremium& modal = OpenReadyStore(Opener::Diamonds);
    modal.wheelToNotify = engine::Ref<engine::Component>(notified);
    RunFrames(1);
    modal.ExitButtonPressed(); // back to the buttons
    modal.ExitButtonPressed();
    modal.ExitButtonPressed();
    EXPECT_EQ(notified->returns, 2) << "told at the press, once";
    // Tracks the store without keeping it alive: the reference turns false once the store is
    // destroyed, which makes it usable after the fade when the plain reference no longer is.
    engine::Ref<VelkPremium> fading(&modal);
    ForgetSounds();
    // Half-way through the fade the canvas must be partly visible; at 0.55 s in all, the store
    // must be gone.
    RunSeconds(0.25f);
    auto* group = modal.transform().Find("Canvas")->gameObject().GetComponent<engine::CanvasGroup>();
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    RunSeconds(0.3f);
    EXPECT_FALSE(fading);
}

TEST_F(VelkPremiumTest, TheWalletOpensTheDiamondPacksUnlessAWindowIsOver) {
    save().SetDiamonds(500);
    VelkPremium& store = OpenReadyStore();
    OpenCategory(store, 1);
    store.SlotPressed(0);
    store.WalletPressed();
    EXPECT_EQ(store.categorySelected, 1) << "the purchase screen is over the row";
    store.PurchaseScreenNoPressed();
    EXPECT_TRUE(SoundPlayed("Back"));
    // Saying no also drops the chosen offer, so a later yes has nothing left to buy. With the
    // window closed, the same wallet press that was refused above now opens category 0.
    EXPECT_FALSE(store.itemToBuy);
    store.WalletPressed();
    EXPECT_EQ(store.categorySelected, 0);
    EXPECT_EQ(store.walletLabel->text(), "500");
}

} // namespace
