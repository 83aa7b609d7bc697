// The older shop on its own (no map): selection, quantity and purchase rules against the live save's coins,
// the slot backgrounds and labels of the rows, its labels in every language, and the content that reaches it (a built
// map runs BEGIN-SHOP).
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/Json.h"
#include "engine/core/Templates.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "legacy/screens/ShopScreenController.h"
#include "legacy/state/Core.h"
#include "services/text/GameStrings.h"
#include "tests/legacy/LegacyTestWorld.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Drives the shop controller by calling its button handlers directly, then reads back its fields,
// labels and sprites along with the save's coins and the inventory. Tests that need the shop get
// it from Open, which fills the purse before the screen is created. The current save, the item
// catalogue and the language are static state shared by the whole process, so SetUp builds them
// afresh and a test that edits the catalogue puts it back. Prompt values can be checked straight
// after a handler, while slot sprites are checked after a further frame.
class LegacyShopTest : public LegacyTestWorld {
protected:
    void SetUp() override {
        LegacyTestWorld::SetUp();
        // The content hook loads just the item catalogue; the explicit load below fills it whether
        // or not the hook has run.
        VelkSaveData::contentLoad = [] { Inventory::load(); };
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        Inventory::load();
        GameStrings::SetupLanguage("ENGLISH");
        ShopScreenController::Register();
    }
    // The save is static and would otherwise outlive the test, so it is dropped before the base
    // world is taken down.
    void TearDown() override {
        VelkSaveData::current = nullptr;
        LegacyTestWorld::TearDown();
    }

    // The coins go in first because the header label is expected to be right without any later
    // refresh. The returned reference belongs to the instantiated object, so it must not be used
    // once that object is destroyed.
    ShopScreenController& Open(int coins) {
        VelkSaveData::current->SetGold(coins);
        engine::GameObject* root = engine::Templates::Instantiate(ShopScreenController::kTemplate);
        // The shop starts, then its slots show their pictures.
        RunFrames(2);
        return *root->GetComponent<ShopScreenController>();
    }

    static std::string Owned(ShopScreenController& shop, int index) {
        engine::GameObject& slot = shop.slots.at(static_cast<std::size_t>(index))->gameObject();
        return slot.transform().Find("OWNED")->gameObject().GetComponent<engine::WidgetLabel>()->text();
    }

    // The id must be one the catalogue holds, since the lookup's result is dereferenced at once.
    static int Price(const char* id) { return Inventory::Get(id)->price(); }
};

TEST_F(LegacyShopTest, EveryItemOnSaleHasItsRowWithAlternatingBackgrounds) {
    ShopScreenController& shop = Open(0);
    // Asserted rather than expected, because the loop uses the same index for the entries and
    // their slots.
    ASSERT_EQ(shop.entriesForSale.size(), 16u) << "the catalogue keeps all sixteen";
    for (std::size_t i = 0; i < shop.entriesForSale.size(); ++i) {
        SCOPED_TRACE(shop.entriesForSale[i]->id);
        engine::GameObject& slot = shop.slots[i]->gameObject();
        const auto text = [&](const char* child) {
            return slot.transform().Find(child)->gameObject().GetComponent<engine::WidgetLabel>()->text();
        };
        EXPECT_EQ(text("NAME"), shop.entriesForSale[i]->name());
        EXPECT_EQ(text("PRICE"), "[FFFF00]" + std::to_string(shop.entriesForSale[i]->price()) + "[-] COINS");
        EXPECT_EQ(text("OWNED"), "[0E8DCF]OWNED:[-] 0");
        // Odd rows (first, third, ...) and even rows have their own backgrounds.
        const auto& expected = i % 2 == 0 ? shop.normalSlotSprite : shop.normalSlotSpriteExtra;
        // The index starts at 0, so the first row (i = 0) takes the normal sprite and the second
        // (i = 1) the extra one.
        EXPECT_EQ(shop.slots[i]->target()->sprite(), expected);
    }
    // Without this the alternation above would also pass if both fields held the same sprite.
    EXPECT_NE(shop.normalSlotSprite, shop.normalSlotSpriteExtra);
    EXPECT_EQ(shop.bottomLabel->text(), Core::getLine("SHOP", 2));
}

// The prompt starts at one piece, so five presses would reach 6; coins for exactly three pieces
// stop it at 3, and buying them leaves 0.
TEST_F(LegacyShopTest, ThePlusButtonStopsAtWhatTheCoinsCoverAndBuyingLeavesTheRest) {
    const int price = Price("POTION");
    ShopScreenController& shop = Open(3 * price);
    EXPECT_EQ(shop.coinsLabel->text(), std::to_string(3 * price)) << "the header shows the coins";
    shop.SlotPressed(shop.slots[0].get());
    // The slot takes its selected sprite during a frame, not within the press itself.
    RunFrames(1);
    EXPECT_EQ(shop.slots[0]->target()->sprite(), shop.selectedSlotSprite);
    ASSERT_TRUE(shop.promptRoot->activeSelf());
    EXPECT_EQ(shop.promptTitleLabel->text(),
              "How many ([FF7200]" + Inventory::Get("POTION")->name() + "[-]) would you like?");
    for (int press = 0; press < 5; ++press) {
        shop.PlusButtonPressed();
    }
    EXPECT_EQ(shop.promptAmount, 3);
    EXPECT_EQ(shop.promptAmountLabel->text(), "3");
    EXPECT_EQ(shop.promptPriceLabel->text(), "[EB0677]TOTAL:[-] " + std::to_string(3 * price) + " [FFFF00]COINS[-]");
    // Fetched before the purchase, so the later check reads the label that was already on the row
    // and would not pass on a replacement.
    engine::WidgetLabel* owned =
        shop.slots[0]->gameObject().transform().Find("OWNED")->gameObject().GetComponent<engine::WidgetLabel>();
    shop.PromptBuyButtonPressed();
    EXPECT_EQ(VelkSaveData::current->GetGold(), 0);
    EXPECT_EQ(shop.coinsLabel->text(), "0");
    EXPECT_EQ(Inventory::amount("POTION"), 3);
    EXPECT_EQ(owned->text(), "[0E8DCF]OWNED:[-] 3") << "the slot's own label, changed in place";
    EXPECT_FALSE(shop.promptRoot->activeSelf());
    // An index of -1 means that no row is selected; the hand is hidden with it, and the row gets
    // its normal background back on the next frame.
    EXPECT_EQ(shop.selectedIndex, -1);
    EXPECT_FALSE(shop.handCursor->gameObject().activeSelf());
    RunFrames(1);
    EXPECT_EQ(shop.slots[0]->target()->sprite(), shop.normalSlotSprite);
}

// The purse is one coin short of a MAX_REVIVE, so slot 8 has to be that item's row for the notice
// to appear. The refused press must not leave the row selected either, or a later buy could act on
// it.
TEST_F(LegacyShopTest, FewerCoinsThanOnePieceShowTheNoticeInsteadOfThePrompt) {
    ShopScreenController& shop = Open(Price("MAX_REVIVE") - 1);
    shop.SlotPressed(shop.slots[8].get());
    EXPECT_FALSE(shop.promptRoot->activeSelf());
    ASSERT_TRUE(shop.notEnoughGoldPromptRoot->activeSelf());
    EXPECT_EQ(shop.notEnoughGoldPromptLabel->text(), Core::getLine("SHOP", 7));
    EXPECT_EQ(shop.selectedIndex, -1);
    shop.NotEnoughGoldPromptButtonPressed();
    EXPECT_FALSE(shop.notEnoughGoldPromptRoot->activeSelf());
    // A buy without a selection does nothing.
    shop.PromptBuyButtonPressed();
    EXPECT_EQ(VelkSaveData::current->GetGold(), Price("MAX_REVIVE") - 1);
}

TEST_F(LegacyShopTest, TheQuantityStaysWithinOneAndNinetyNine) {
    const int price = Price("POTION");
    // Coins for 500 pieces keep the purse from being the limit: 120 presses from 1 would reach
    // 121, so stopping at 99 shows the fixed cap.
    ShopScreenController& shop = Open(500 * price);
    shop.SlotPressed(shop.slots[0].get());
    shop.MinusButtonPressed();
    EXPECT_EQ(shop.promptAmount, 1);
    for (int press = 0; press < 120; ++press) {
        shop.PlusButtonPressed();
    }
    EXPECT_EQ(shop.promptAmount, 99);
    for (int press = 0; press < 120; ++press) {
        shop.MinusButtonPressed();
    }
    EXPECT_EQ(shop.promptAmount, 1);
    // The coins dropping below the prompt's total (spent elsewhere) leave the buy button doing nothing.
    shop.PlusButtonPressed();
    // The prompt stands at 2, a total of twice the price, while the save now holds one price. The
    // purchase is refused whole, not cut down to the one piece that the coins would cover.
    VelkSaveData::current->SetGold(price);
    shop.PromptBuyButtonPressed();
    EXPECT_EQ(VelkSaveData::current->GetGold(), price);
    EXPECT_EQ(Inventory::amount("POTION"), 0);
}

TEST_F(LegacyShopTest, AnotherSlotMovesTheHandAndResetsTheQuantityTheSelectedOneChangesNothing) {
    ShopScreenController& shop = Open(100000);
    shop.SlotPressed(shop.slots[1].get());
    shop.PlusButtonPressed();
    shop.PlusButtonPressed();
    // These frames give the hand time to sway, so that a second press which restarted it would
    // show in the comparison below.
    RunFrames(5);
    const float swayed = shop.handCursor->transform().localPosition().x;
    shop.SlotPressed(shop.slots[1].get());
    EXPECT_EQ(shop.promptAmount, 3) << "a press on the selected slot does nothing";
    // No frame runs between the two readings, so the sway itself cannot change the value.
    EXPECT_FLOAT_EQ(shop.handCursor->transform().localPosition().x, swayed);
    shop.SlotPressed(shop.slots[4].get());
    EXPECT_EQ(shop.selectedIndex, 4);
    EXPECT_EQ(shop.promptAmount, 1);
    EXPECT_EQ(shop.promptAmountLabel->text(), "1");
    // The hand becomes a child of the selected slot, so its position is relative to that row and
    // the same offset fits each one.
    EXPECT_EQ(shop.handCursor->transform().parent(), &shop.slots[4]->transform());
    EXPECT_EQ(shop.handCursor->transform().localPosition(), (engine::Vector3{-460, 35, 0}));
    RunFrames(1);
    EXPECT_EQ(shop.slots[4]->target()->sprite(), shop.selectedSlotSprite);
    // Slot 1 is an odd index and goes back to the extra background, while slot 4, an even one,
    // goes back to the normal one after the cancel.
    EXPECT_EQ(shop.slots[1]->target()->sprite(), shop.normalSlotSpriteExtra);
    shop.PromptCancelButtonPressed();
    EXPECT_FALSE(shop.promptRoot->activeSelf());
    RunFrames(1);
    EXPECT_EQ(shop.slots[4]->target()->sprite(), shop.normalSlotSprite);
    EXPECT_EQ(VelkSaveData::current->GetGold(), 100000);
}

TEST_F(LegacyShopTest, AnItemTheCatalogueLacksIsLeftOutWithALogLine) {
    // This is a copy, whereas the next line takes a reference to the live catalogue; the copy is
    // what restores it at the end.
    const std::deque<InventoryEntry> catalogue = Inventory::items();
    std::deque<InventoryEntry>& items = Inventory::items();
    items.erase(std::find_if(items.begin(), items.end(), [](const InventoryEntry& e) { return e.id == "ETHER"; }));
    // Capturing has to start before the shop opens, because the missing item is logged while the
    // shop builds its list.
    engine::LogCapture log;
    ShopScreenController& shop = Open(1000);
    ASSERT_EQ(shop.entriesForSale.size(), 15u);
    EXPECT_EQ(shop.entriesForSale[3]->id, "SUPER_ETHER");
    // The missing item leaves no blank row: fifteen entries get fifteen slots.
    EXPECT_EQ(shop.slots.size(), 15u);
    EXPECT_TRUE(log.Contains("no item ETHER"));
    // The shop goes first, with a frame for the destruction to take effect, so that it no longer
    // uses its entries when the assignment below rewrites the catalogue.
    engine::GameObject::Destroy(&shop.gameObject());
    RunFrames(1);
    Inventory::items() = catalogue;
}

TEST_F(LegacyShopTest, ScrollHintsFollowTheListAndItsMovementTicks) {
    ShopScreenController& shop = Open(0);
    // The list starts at its top, so only the downward hint shows; raising its local y scrolls it
    // and brings up the other arrow.
    EXPECT_FALSE(shop.upArrow->gameObject().activeSelf());
    EXPECT_TRUE(shop.downArrow->gameObject().activeSelf());
    EXPECT_FALSE(shop.cursorAudioSource->isPlaying());
    engine::Transform& list = shop.scrollGrid->transform();
    list.SetLocalPosition(list.localPosition() + engine::Vector3{0, 100, 0});
    RunFrames(1);
    EXPECT_TRUE(shop.upArrow->gameObject().activeSelf());
    EXPECT_FALSE(shop.cursorAudioSource->isPlaying()) << "100 units is less than one tick";
    // Movement adds up across frames: 100 units gave no tick, and 60 more make 160, which passes
    // the threshold.
    list.SetLocalPosition(list.localPosition() + engine::Vector3{0, 60, 0});
    RunFrames(1);
    EXPECT_TRUE(shop.cursorAudioSource->isPlaying());
    // A tick sets the distance back to zero instead of carrying over what lay beyond the
    // threshold.
    EXPECT_FLOAT_EQ(shop.movedDistance, 0.0f);
}

TEST_F(LegacyShopTest, EveryShopLineIsWrittenInEveryLanguage) {
    for (std::string_view language : GameStrings::kLanguages) {
        SCOPED_TRACE(std::string(language));
        Core::loadLanguage(std::string(language));
        for (int line = 0; line <= 7; ++line) {
            EXPECT_FALSE(Core::getLine("SHOP", line).empty()) << "line " << line;
        }
        EXPECT_NE(Core::getLine("SHOP", 3, {"X"}).find('X'), std::string::npos) << "the title names the item";
    }
    Core::loadLanguage("GERMAN");
    const std::string german = Core::getLine("SHOP", 4);
    // Besides the comparison, this leaves English selected for whatever runs next.
    Core::loadLanguage("ENGLISH");
    EXPECT_NE(Core::getLine("SHOP", 4), german) << "a new language reads its own table";
    // A table name from a script names no path outside the legacy folder.
    EXPECT_EQ(Core::getLine("../english/legacy/shop", 0), "");
}

TEST_F(LegacyShopTest, ABuiltFirstWorldMapRunsTheShopCommand) {
    int shops = 0;
    for (int map = 1; map <= 30; ++map) {
        const auto text = engine::Resources::Text("Velk/PROJECT/resources/maps/" + std::to_string(map) + "/EVENTS");
        // Maps without an events text are skipped. The quotes belong to the search, so a longer
        // command that merely contains the name does not count.
        if (text && text->find("\"BEGIN-SHOP\"") != std::string::npos) {
            ++shops;
        }
    }
    EXPECT_GE(shops, 1);
}

} // namespace
