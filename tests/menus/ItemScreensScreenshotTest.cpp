// Screenshots of the item screens on the phone and the tablet screen, for a person to look at: the shop
// with its details and its buy box, the storage grid, its party picker and information page, and the
// backpack with its use question and apply prompt, its EXIT clear of the game-saved notice. Files go to
// build/<preset>/screenshots/item-screens/.
#include "core/save/GameSavedContainer.h"
#include "engine/core/Templates.h"
#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"
#include "tests/menus/ItemScreensWorld.h"

#include <gtest/gtest.h>

namespace {

// The parameter is a screen size, width first and height second, handed to the base class so the
// whole world is built at that size. Each test brings a screen into a state, lets it settle, saves
// a picture and checks that the important elements are visible, so part of the layout is verified
// without anyone looking at the files.
class ItemScreensScreenshotTest : public ItemScreensWorld, public ::testing::WithParamInterface<ScreenSize> {
protected:
    ItemScreensScreenshotTest() : ItemScreensWorld(GetParam().first, GetParam().second) {}

    void SetUp() override {
        ItemScreensWorld::SetUp();
        StartOnPlainMap();
        // Set before a test opens its item screen, so that the screen is built for the right kind
        // of device.
        VelkSaveData::ipad = tablet();
    }
    // An empty result means that no picture was saved, which fails the test without stopping it.
    void Shot(const std::string& name) { EXPECT_FALSE(SaveScreenshot("item-screens", name).empty()); }
    // A save's notice, as the map's autosave shows it, before it fades; its box on screen.
    engine::Rect ShowSavedNotice() {
        engine::GameObject* notice = engine::Templates::Instantiate(GameSavedContainer::kTemplate);
        // The notice gets two frames before its box is measured.
        RunFrames(2);
        return BoxOf(notice->GetComponent<GameSavedContainer>()->box->gameObject());
    }
    engine::Rect BoxOf(engine::GameObject& element) const {
        // PixelBounds is given the screen's height, the second half of the parameter. Rectangles
        // are comparable only when they are measured with the same height, as both are in the
        // Backpack test.
        return element.GetComponent<engine::RectTransform>()->PixelBounds(static_cast<float>(GetParam().second));
    }
    void FillParty() {
        save().playerParty.units = {MakeUnit("GNOB", 12), MakeUnit("IGNIA", 9, 1), MakeUnit("HOBYN", 7)};
        // The three units differ on purpose in what a slot has to draw: full health, half health,
        // and 3 hit points with poison.
        save().playerParty.units[1]->hp = save().playerParty.units[1]->maxHP / 2;
        save().playerParty.units[2]->hp = 3;
        save().playerParty.units[2]->currentStatusEffect = StatusEffect{"POISON", 3};
    }
};

TEST_P(ItemScreensScreenshotTest, Shop) {
    save().SetGold(550);
    Inventory::Get("POTION")->setAmount(3);
    VelkShop& shop = OpenShop();
    std::vector<engine::GameObject*> slots = shop.ItemSlots();
    ASSERT_FALSE(slots.empty());
    shop.ItemSlotPressed(*slots[0], "POTION");
    RunSeconds(0.5f);
    Shot("shop-details");
    ExpectShown(shop.infoNameLabel.get(), "the item's name");
    ExpectShown(shop.exitButtonTransform.get(), "the shop's EXIT");
    ExpectShown(slots[0], "the first item");
    // A second press on the slot already selected opens the buy box; the first press only showed
    // the details.
    shop.ItemSlotPressed(*slots[0], "POTION");
    shop.UpArrowPressed();
    RunSeconds(0.5f);
    Shot("shop-buy-box");
    ExpectShown(shop.buyBox.get(), "the buy box");
}

TEST_P(ItemScreensScreenshotTest, StorageBox) {
    FillParty();
    const char* species[] = {"PLATYFOO", "GNOB",   "HOBYN", "MUSTINO",  "FROPIP",
                             "TOXIPORE", "FLEXEL", "IGNIA", "PANDICUB", "GORGONITA"};
    for (int i = 0; i < 10; ++i) {
        // Ten units with second arguments from 5 to 14; the third argument is 1 for i = 0, 3, 6
        // and 9, so the grid mixes both values.
        save().playerHatchery.push_back(MakeUnit(species[i], 5 + i, i % 3 == 0 ? 1 : 0));
    }
    save().mapID = 306;
    VelkHatchery& box = OpenStorage();
    box.SlotPressed(*box.hatcherySlots[2]);
    RunSeconds(0.3f);
    Shot("storage-grid");
    ExpectShown(box.hatcherySlots[2].get(), "a storage slot");
    for (const auto* button : {&box.depositButton, &box.withdrawButton, &box.infoButton, &box.releaseButton}) {
        ExpectShown(button->get(), (*button)->gameObject().name());
    }
    box.DepositPressed();
    box.PartySlotPressed(1, false);
    // Answering no takes the deposit question away and leaves the picker on screen for the
    // picture.
    box.DepositNo();
    RunSeconds(0.3f);
    Shot("storage-picker");
    ExpectShown(box.partySlots[0].get(), "the picker's first slot");
    // Back leaves the picker for the grid, where a stored unit has to be selected before its
    // information can be opened.
    box.BackButtonPressed();
    box.SlotPressed(*box.hatcherySlots[0]);
    box.InfoPressed();
    RunSeconds(0.6f);
    Shot("storage-info");
    ExpectShown(box.infoNameLabel.get(), "the info box's name");
}

TEST_P(ItemScreensScreenshotTest, Backpack) {
    FillParty();
    save().SetGold(1234);
    Inventory::Get("POTION")->setAmount(4);
    Inventory::Get("REVIVE")->setAmount(1);
    Inventory::Get("ELIXIR")->setAmount(2);
    VelkInventory& backpack = OpenBackpack();
    RunSeconds(0.2f);
    // The notice is brought up before the picture and before the EXIT is measured, so both boxes
    // belong to the same moment.
    const engine::Rect notice = ShowSavedNotice();
    Shot("backpack");
    ExpectShown(backpack.exitButton.get(), "the backpack's EXIT");
    const engine::Rect exit = BoxOf(*backpack.exitButton);
    // Two boxes are apart when one ends above, below, left or right of the other, and touching
    // edges count as apart. An EXIT with y 10 and height 40 ends at 50 and is clear of a notice
    // that starts at y 50.
    EXPECT_TRUE(exit.y + exit.height <= notice.y || exit.y >= notice.y + notice.height ||
                exit.x + exit.width <= notice.x || exit.x >= notice.x + notice.width)
        << "the game-saved notice covers the backpack's EXIT";
    ExpectInside(backpack.exitButton.get(), "the backpack's EXIT");
    ExpectShown(backpack.wallet.get(), "the wallet");
    ExpectShown(backpack.partySlots[0].get(), "the first party slot");
    for (const auto& category : backpack.categoryButtons) {
        ExpectShown(category.get(), "a category button");
    }
    // Ends the test before the lookup by [] below if the potion has no slot.
    ASSERT_TRUE(backpack.itemToSlot.count("POTION"));
    backpack.ItemSlotPressed(*backpack.itemToSlot["POTION"], "POTION");
    RunSeconds(0.3f);
    Shot("backpack-use-box");
    ExpectShown(backpack.useBox.get(), "the use box");
    // Yes does not use the potion yet; it leads to the prompt that asks for a party unit, and no
    // unit is chosen here.
    backpack.UseYes();
    RunSeconds(0.3f);
    Shot("backpack-apply-box");
    ExpectShown(backpack.applyBox.get(), "the apply box");
}

// No item amount is set here, so the backpack opens on a pocket with nothing in it. The message
// must be visible and also lie wholly inside the screen.
TEST_P(ItemScreensScreenshotTest, EmptyBackpack) {
    FillParty();
    VelkInventory& backpack = OpenBackpack();
    RunSeconds(0.2f);
    Shot("backpack-empty");
    ExpectShown(backpack.emptyPocketLabel.get(), "what an empty pocket says");
    ExpectInside(backpack.emptyPocketLabel.get(), "what an empty pocket says");
}

// Runs every test above once for each entry of kScreenSizes, with ScreenSizeName supplying the
// suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Screens, ItemScreensScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
