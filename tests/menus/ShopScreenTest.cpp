// The gold shop opened by the map: the buy box's quantity within the coins and 1 to 99, buying, the first
// and second press, items priced 0, the exit order, the shopkeeper away on maps 388 to 394, and the wallet.
#include "engine/codec/Utf8.h"
#include "engine/ui/Text.h"
#include "menus/ItemScreenUi.h"
#include "platform/VelkSteam.h"
#include "platform/premium/VelkPremium.h"
#include "tests/menus/ItemScreensWorld.h"
#include "tests/support/DesktopCursorHolder.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>

namespace {

// Opens the shop over a plain map for each test and drives it through the handlers its buttons
// would call, then reads back labels, coins, inventory, recorded sounds and reports. Slots are
// found again by item name before each press, because a category change can replace the list. A
// press either chooses an item or, on the item already chosen, tries to open the buy box, so the
// order of presses decides what a test sees. Coins live in the save and the shop reads them from
// there, which lets a test change them while the shop is open.
class ShopScreenTest : public ItemScreensWorld {
protected:
    void SetUp() override {
        ItemScreensWorld::SetUp();
        StartOnPlainMap();
    }
    // The slot of item `id` in the shown list.
    static engine::GameObject* Slot(VelkShop& shop, const std::string& id) {
        const std::string name = engine::Utf8::ToUpper(Inventory::Get(id)->name());
        for (engine::GameObject* slot : shop.ItemSlots()) {
            if (slot->name() == name) {
                return slot;
            }
        }
        return nullptr;
    }
    // The assertion ends only this helper when the slot is missing; the calling test carries on,
    // with the item id in the failure message.
    static void Press(VelkShop& shop, const std::string& id) {
        engine::GameObject* slot = Slot(shop, id);
        ASSERT_NE(slot, nullptr) << id;
        slot->GetComponent<engine::Button>()->Press();
    }
    // The edition and the cursor location outlive a single test, so both are put back before the
    // base class tears down the world.
    void TearDown() override {
        edition.Select(false);
        VelkSteam::currentCursorLocation.reset();
        ItemScreensWorld::TearDown();
    }
    static bool BoxShown(VelkShop& shop) { return ItemScreenUi::Shown(shop.buyBox); }
    static std::string BoxLabel(VelkShop& shop, const char* name) {
        return ItemScreenUi::Child<engine::Text>(*shop.buyBox, name)->text();
    }
};

TEST_F(ShopScreenTest, TheQuantityStaysWithinTheCoinsAndOneToNinetyNineAndBuyingTakesItsPrice) {
    VelkShop& shop = OpenShop();
    // Cells of a row: coins at the start, quantity reached going up, quantity reached going down,
    // coins left after buying. All rows run in one open shop, so the coins, the stock of 2 and the
    // reports are set again for each.
    for (const TranscriptionRow& row : ReadTranscription("shop-quantity.tsv")) {
        SCOPED_TRACE(row.text());
        const int coins = std::stoi(row.cells[0]);
        save().SetGold(coins);
        Inventory::Get("POTION")->setAmount(2);
        reports.clear();
        Press(shop, "POTION");
        // In the first row this press just chooses the potion. In later rows it may still be
        // chosen from the purchase before, and then one press is enough; a second would land on an
        // open box.
        if (!BoxShown(shop)) {
            Press(shop, "POTION");
        }
        ASSERT_TRUE(BoxShown(shop));
        EXPECT_EQ(shop.quantityToBuy, 1) << "the box opens at 1";
        // 120 steps go past the ceiling of 99, so the loop ends on whichever limit comes first. At
        // 200 a potion, 1000 coins stop it at 5 and the price label reads 1000.
        for (int i = 0; i < 120; ++i) {
            shop.UpArrowPressed();
        }
        const int reached = shop.quantityToBuy;
        EXPECT_EQ(reached, std::stoi(row.cells[1]));
        EXPECT_EQ(BoxLabel(shop, "AmountLabel"), std::to_string(reached));
        EXPECT_EQ(BoxLabel(shop, "PriceLabel"), std::to_string(reached * 200));
        for (int i = 0; i < 120; ++i) {
            shop.DownArrowPressed();
        }
        EXPECT_EQ(shop.quantityToBuy, std::stoi(row.cells[2]));
        // The way down moved the quantity, so it climbs back to the reached value; the coins left
        // and the amount owned are worked out for that many. Reaching 5 means owning 2 + 5 = 7.
        while (shop.quantityToBuy < reached) {
            shop.UpArrowPressed();
        }
        shop.BuyButtonPressed();
        EXPECT_FALSE(BoxShown(shop));
        EXPECT_EQ(save().GetGold(), std::stoi(row.cells[3]));
        EXPECT_EQ(Inventory::amount("POTION"), 2 + reached);
        // Exactly one report per purchase: the list was emptied at the start of the row, so the
        // 240 or more arrow presses must not have added any.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].name, "SHOP_BUY");
        EXPECT_EQ(reports[0].data,
                  (std::map<std::string, std::string>{{"AMOUNT", std::to_string(reached)}, {"ID", "POTION"}}));
        EXPECT_EQ(shop.infoOwnedLabel->text(), "You now own " + std::to_string(2 + reached) + ".");
        EXPECT_EQ(shop.walletLabel->text(), row.cells[3]);
    }
}

TEST_F(ShopScreenTest, APurchaseNoLongerAffordableClosesTheBoxWithoutBuying) {
    save().SetGold(1000);
    VelkShop& shop = OpenShop();
    // The first press chooses the potion and the second opens the box at 1. Two steps up make it
    // 3, which costs 600 and fits the 1000 coins.
    Press(shop, "POTION");
    Press(shop, "POTION");
    shop.UpArrowPressed();
    shop.UpArrowPressed();
    // The coins drop behind the open box, so the price has to be compared with the save again at
    // the moment of buying: 600 is more than 500.
    save().SetGold(500);
    ForgetSounds();
    shop.BuyButtonPressed();
    // The button's sound plays even though the purchase is dropped, so it is no sign of success;
    // the unchanged coins, stock and reports are.
    EXPECT_TRUE(SoundPlayed("Buy"));
    EXPECT_FALSE(BoxShown(shop));
    EXPECT_EQ(save().GetGold(), 500);
    EXPECT_EQ(Inventory::amount("POTION"), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ShopScreenTest, OnlyASecondPressOnTheSameItemOpensTheBoxAgainAfterACategoryChange) {
    save().SetGold(5000);
    VelkShop& shop = OpenShop();
    ForgetSounds();
    Press(shop, "POTION");
    EXPECT_FALSE(BoxShown(shop));
    EXPECT_EQ(shop.infoNameLabel->text(), engine::Utf8::ToUpper(Inventory::Get("POTION")->name()));
    EXPECT_EQ(shop.infoOwnedLabel->text(), "You own 0.");
    EXPECT_TRUE(shop.itemCursor->activeSelf());
    // The cursor is moved under the chosen slot in the hierarchy, so its parent tells which item
    // is chosen.
    EXPECT_EQ(shop.itemCursor->transform().parent(), &Slot(shop, "POTION")->transform());
    // Choosing ether replaces the potion as the chosen item, so the earlier press on the potion
    // does not count towards opening the box.
    Press(shop, "ETHER");
    EXPECT_FALSE(BoxShown(shop)) << "another item's first press only shows its details";
    Press(shop, "ETHER");
    EXPECT_TRUE(BoxShown(shop));
    EXPECT_TRUE(SoundPlayed("Open"));
    EXPECT_TRUE(shop.bubble->activeSelf());
    EXPECT_EQ(shop.bubbleLabel->text(), "How many would you like?");

    // With the box open, exit takes back one step: box and bubble go, while the shop stays on the
    // map and is not yet closing.
    shop.ExitButtonPressed();
    EXPECT_FALSE(BoxShown(shop)) << "the exit closes the box first";
    EXPECT_FALSE(shop.bubble->activeSelf());
    EXPECT_FALSE(shop.closing);
    EXPECT_TRUE(map().ShopContainer);

    // The slot's address is compared, not its name: a rebuilt list would hold an equal name in a
    // new object.
    engine::GameObject* before = Slot(shop, "ETHER");
    shop.CategoryButtonPressed(0);
    EXPECT_EQ(Slot(shop, "ETHER"), before) << "the category shown is not listed again";
    // A real change of category drops the choice, which hides the cursor and brings back the
    // prompt text. Returning to category 0 does not restore ether as chosen, so its next press
    // counts as a first one.
    shop.CategoryButtonPressed(1);
    EXPECT_FALSE(shop.itemCursor->activeSelf());
    EXPECT_EQ(shop.infoDescriptionLabel->text(), "Choose an item to see what it does.");
    shop.CategoryButtonPressed(0);
    Press(shop, "ETHER");
    EXPECT_FALSE(BoxShown(shop)) << "after a category change one press shows details only";
}

TEST_F(ShopScreenTest, EveryItemOfACategoryIsListedAndOnlyPricedOnesCanBeBought) {
    save().SetGold(5000);
    VelkShop& shop = OpenShop();
    // This category holds five items, each priced 0. They are listed with that price rather than
    // left out.
    shop.CategoryButtonPressed(4);
    std::vector<std::string> listed;
    for (engine::GameObject* slot : shop.ItemSlots()) {
        listed.push_back(slot->name());
        EXPECT_EQ(ItemScreenUi::Child<engine::Text>(*slot, "PriceLabel")->text(), "0");
    }
    EXPECT_EQ(listed.size(), 5u);
    ForgetSounds();
    Press(shop, "CHARM");
    // The second press on an item priced 0 is silent: no opening sound and no error sound, unlike
    // the refusal for missing coins below. 5000 coins rule out lack of money as the cause.
    Press(shop, "CHARM");
    EXPECT_FALSE(BoxShown(shop));
    EXPECT_FALSE(SoundPlayed("Open"));
    EXPECT_FALSE(SoundPlayed("OLD-ERROR"));
    EXPECT_FALSE(shop.infoNameLabel->text().empty()) << "its details still show";

    // One coin short of the potion's 200, the closest amount that must still be refused.
    save().SetGold(199);
    shop.CategoryButtonPressed(0);
    Press(shop, "POTION");
    // Sounds are forgotten between the two presses, so the error is tied to the second one; the
    // first still shows the details.
    ForgetSounds();
    Press(shop, "POTION");
    EXPECT_FALSE(BoxShown(shop));
    EXPECT_TRUE(SoundPlayed("OLD-ERROR")) << "not enough coins for one";
}

TEST_F(ShopScreenTest, TheShopkeeperIsAwayOnMaps388To394AndBuyingStillWorks) {
    // Both ends of the range with the map just outside each: 388 and 394 are inside, 387 and 395
    // are not.
    const std::pair<int, bool> cases[] = {{387, true}, {388, false}, {394, false}, {395, true}};
    for (const auto& [mapId, present] : cases) {
        SCOPED_TRACE(mapId);
        StartOnPlainMap();
        // The map number is written after the restart and before the shop opens, so the shop
        // starts with the number under test.
        save().mapID = mapId;
        save().SetGold(400);
        VelkShop& shop = OpenShop();
        EXPECT_EQ(shop.netherworld, !present);
        // The display object exists in both cases and is merely switched off when the shopkeeper
        // is away. His speech bubble follows the same rule, at the question and at the thanks.
        ASSERT_TRUE(shop.ronDisplay);
        EXPECT_EQ(shop.ronDisplay->gameObject().activeSelf(), present);
        Press(shop, "POTION");
        Press(shop, "POTION");
        EXPECT_EQ(shop.bubble->activeSelf(), present);
        shop.BuyButtonPressed();
        // 400 - 200 leaves 200, with or without the shopkeeper.
        EXPECT_EQ(save().GetGold(), 200);
        EXPECT_EQ(shop.bubble->activeSelf(), present) << "the thanks bubble";
        // Buying already closed the box, so a single exit leaves the shop. The second that follows
        // lets it go before the next case starts a new map.
        shop.ExitButtonPressed();
        RunSeconds(1);
    }
}

TEST_F(ShopScreenTest, TheWalletFollowsTheCoinsWithinFourTenthsOfASecond) {
    save().SetGold(100);
    VelkShop& shop = OpenShop();
    ASSERT_EQ(shop.walletLabel->text(), "100");
    save().SetGold(777);
    const int frames = FramesUntil([&] { return shop.walletLabel->text() == "777"; }, 1);
    // A negative result would slip through the upper bound alone, so it is ruled out first. The
    // upper bound allows one frame beyond 0.4 s for rounding.
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, Frames(0.4f) + 1);

    shop.WalletButtonPressed();
    engine::GameObject* store = engine::GameObject::Find("VelkPremium");
    ASSERT_NE(store, nullptr) << "the wallet opens the diamond store over the shop";
    EXPECT_TRUE(store->GetComponent<VelkPremium>()->modalScene);
    // The shop is still held by the map while the store lies over it.
    EXPECT_TRUE(map().ShopContainer);
}

TEST_F(ShopScreenTest, TheSecondExitLeavesThroughTheMapAndNothingActsOnTheWayOut) {
    save().SetGold(1000);
    VelkShop& shop = OpenShop();
    Press(shop, "POTION");
    Press(shop, "POTION");
    shop.ExitButtonPressed();
    ASSERT_FALSE(BoxShown(shop));
    shop.ExitButtonPressed();
    EXPECT_TRUE(shop.closing);
    // Two presses on one item would normally open the box, so this pair shows that closing blocks
    // them during the way out.
    Press(shop, "POTION");
    Press(shop, "POTION");
    EXPECT_FALSE(BoxShown(shop)) << "presses are ignored once the shop closes";
    // Leaving takes time: the shop is released and the map's loop resumes within this second, not
    // at the exit press.
    RunSeconds(1);
    EXPECT_FALSE(map().ShopContainer);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(LoopRunsNextFrame());
}

TEST_F(ShopScreenTest, OnTheDesktopTheFirstItemIsChosenAndTheCursorWaitsOnTheBuyButton) {
    // The desktop switch and the cursor holder have to be in place before the shop opens, since
    // the first item is chosen as part of opening.
    edition.Select(true);
    MakeDesktopCursorHolder();
    save().SetGold(1000);
    VelkShop& shop = OpenShop();
    EXPECT_EQ(shop.selectedItemName, std::optional<std::string>("POTION")) << "the first item is chosen";
    EXPECT_FALSE(BoxShown(shop));
    // The new category's first item is chosen at once, so the single press below acts as the
    // second press and opens the box.
    shop.CategoryButtonPressed(1);
    EXPECT_EQ(shop.selectedItemName, std::optional<std::string>("ANTI_BURN"));
    Press(shop, "ANTI_BURN");
    ASSERT_TRUE(BoxShown(shop));
    EXPECT_TRUE(VelkSteam::IsCursor("shop_buy_button"));
    shop.BuyButtonPressed();
    // Buying closes the box, and the cursor must not stay behind on its hidden button.
    EXPECT_FALSE(VelkSteam::IsCursor("shop_buy_button"));
    EXPECT_EQ(Inventory::amount("ANTI_BURN"), 1);
    ForgetSounds();
    shop.WalletButtonPressed();
    EXPECT_FALSE(SoundPlayed("OLD-SELECT")) << "the desktop wallet opens nothing";
}

} // namespace
