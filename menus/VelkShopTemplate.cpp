// The templates "Velk/ENGINE/VelkShop" and its tablet twin: the shop's wall and header, the shopkeeper
// behind its counter with the speech bubble, the details window, the item panel with its category buttons
// and list, the wallet, the exit and the buy box.
#include "core/model/Inventory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkShop.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <string>

namespace {

using engine::Color;
using engine::Transform;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;
using ItemScreenUi::Box;
using ItemScreenUi::CaptionButton;
using ItemScreenUi::Display;
using ItemScreenUi::Picture;
using ItemScreenUi::RefTo;

constexpr const char* kTexts = VelkShop::kTexts;
// Items of these categories are sold: recovery, status cures and traps.
constexpr int kCategories = 3;

// Loads the eight sprites in index order, because their roles go by position in ronSprites: the
// body starts on frame 0 and the mouth on frame 6. Changing the order of the pictures would give
// the shopkeeper the wrong pose without any error.
void BuildShopkeeper(VelkShop& shop, Transform& top) {
    for (int i = 0; i < 8; ++i) {
        shop.ronSprites.push_back(VelkCache::GetPictureSprite("ItemScreens/Shopkeeper" + std::to_string(i)));
    }
    engine::Image& body = Display("RonDisplay", top, {-400, 10}, {300, 340});
    body.SetSprite(shop.ronSprites[0]);
    shop.ronDisplay = RefTo(body);
    // The mouth is a child of the body, so it follows wherever the body is moved and its offset of
    // 52 is measured from the body, not from the screen.
    engine::Image& mouth = Display("MouthDisplay", body.transform(), {0, 52}, {60, 30});
    mouth.SetSprite(shop.ronSprites[6]);
    shop.mouthDisplay = RefTo(mouth);
    shop.ronObjects.push_back(RefTo(body.gameObject()));

    engine::Image& bubble = Box("Bubble", top, {-220, 230}, {360, 110}, Color::White());
    bubble.SetRaycastTarget(false);
    shop.bubbleLabel =
        RefTo(Label("BubbleLabel", bubble.transform(), {}, {330, 96}, "", 24, Color::FromBytes(30, 30, 40)));
    // The bubble starts hidden. It is kept twice, as shop.bubble for showing and hiding it alone
    // and in ronObjects as part of the shopkeeper's group, together with the body.
    bubble.gameObject().SetActive(false);
    shop.bubble = RefTo(bubble.gameObject());
    shop.ronObjects.push_back(shop.bubble);
}

// `half` is half the screen's height, so -half + 120 keeps the window 120 above the bottom edge on
// phones and tablets alike. The three labels are built empty, to be filled once an item is chosen.
void BuildDetails(VelkShop& shop, Transform& top, float half) {
    engine::Image& window = Box("BlackWindow", top, {-400, -half + 120}, {560, 200}, Color{0, 0, 0, 0.85f});
    window.SetRaycastTarget(false);
    shop.blackWindow = RefTo(window.gameObject());
    shop.infoNameLabel =
        RefTo(Label("InfoNameLabel", window.transform(), {0, 66}, {520, 40}, "", 28, ItemScreenUi::kGold));
    shop.infoDescriptionLabel = RefTo(Label("InfoDescriptionLabel", window.transform(), {0, 4}, {520, 84}, "", 21));
    shop.infoOwnedLabel = RefTo(
        Label("InfoOwnedLabel", window.transform(), {0, -68}, {520, 36}, "", 21, Color::FromBytes(170, 220, 255)));
}

// Builds the pattern for one row of the list. Its size of 640 by 84 repeats the one BuildPanel
// hands to MakeScrollList, so the two have to change together. The icon, name and price children
// bear the same names as those in the buy box's slot.
void BuildItemSlot(VelkShop& shop, Transform& list) {
    engine::Image& slot = Box("ItemSlotTemplate", list, {}, {640, 84}, Color::FromBytes(40, 52, 86));
    slot.gameObject().AddComponent<engine::Button>()->SetTargetGraphic(&slot);
    // The pointer is placed from the slot's top-left corner.
    slot.GetComponent<engine::RectTransform>()->SetPivot({0, 1});
    Display("IconDisplay", slot.transform(), {-236, 0}, {64, 64});
    Label("NameLabel", slot.transform(), {-10, 0}, {340, 60}, "", 26, Color::White(), engine::TextAnchor::MiddleLeft);
    Picture("Coin", slot.transform(), {170, 0}, {36, 36}, "ItemScreens/Coin");
    Label("PriceLabel", slot.transform(), {250, 0}, {120, 60}, "", 26, ItemScreenUi::kGold,
          engine::TextAnchor::MiddleRight);
    // The pattern sits inside the list's content, so it has to be inactive or it would show as an
    // empty row of its own.
    slot.gameObject().SetActive(false);
    shop.itemSlotTemplate = RefTo(slot.gameObject());
}

void BuildPanel(VelkShop& shop, Transform& top) {
    engine::Image& panel = Box("Panel", top, {290, -40}, {720, 560}, Color::FromBytes(28, 36, 64, 245));
    shop.panel = RefTo(panel.gameObject());
    for (int i = 0; i < kCategories; ++i) {
        // The buttons stand 135 apart, at x = -250, -115 and 20. With a width of 107 that leaves a
        // gap of 28 between neighbours.
        engine::Image& button = Panel("Category" + std::to_string(i), panel.transform(),
                                      {-250.0f + 135.0f * static_cast<float>(i), 212}, {107, 93}, Color::White());
        auto* press = button.gameObject().AddComponent<engine::Button>();
        press->SetTargetGraphic(&button);
        // `i` is captured by value, as the loop variable is gone by the time of a press. `shop` is
        // captured by reference, so the component has to live as long as the buttons do.
        press->onClick().AddListener([&shop, i] { shop.CategoryButtonPressed(i); });
        // The button and its two sprites are appended in the same pass, which keeps index i
        // meaning the same category in all three vectors.
        shop.categoryButtons.push_back(RefTo(button));
        shop.categorySpritesActive.push_back(
            VelkCache::GetPictureSprite("ItemScreens/ShopCategory" + std::to_string(i) + "On"));
        shop.categorySpritesInactive.push_back(
            VelkCache::GetPictureSprite("ItemScreens/ShopCategory" + std::to_string(i)));
        // Every button begins with its inactive picture, in step with selectedCategoryIndex, which
        // starts at -1 for no category.
        button.SetSprite(shop.categorySpritesInactive.back());
    }
    const ItemScreenUi::ScrollList list =
        ItemScreenUi::MakeScrollList("ItemList", panel.transform(), {0, -60}, {660, 400}, {640, 84}, 1, {0, 8});
    shop.itemScroll = RefTo(*list.scroll);
    BuildItemSlot(shop, list.content->transform());
    // The pointer hangs on the screen and not on the list's content, so it is not among the rows
    // and its position has to be worked out in the screen's space.
    engine::Image& cursor = Picture("ItemCursor", top, {}, {48, 40}, "ItemScreens/Pointer");
    cursor.gameObject().SetActive(false);
    shop.itemCursor = RefTo(cursor.gameObject());
}

// Makes a picture that can be pressed and returns its button, so that the caller adds the handler.
// The raycast target is switched on by hand, because a button gets no press through a graphic that
// ignores raycasts.
engine::Button& Arrow(const std::string& name, Transform& parent, engine::Vector2 at, const std::string& picture) {
    engine::Image& face = Picture(name, parent, at, {70, 60}, picture);
    face.SetRaycastTarget(true);
    auto* button = face.gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(&face);
    return *button;
}

// The box node spans the whole screen and holds both the cover and the window, so switching this
// one object on or off shows or hides them together. The cover is 100 taller than the screen, 50
// to spare at the top and at the bottom.
void BuildBuyBox(VelkShop& shop, Transform& top, float half) {
    engine::RectTransform& box = Node("BuyBox", top, {}, {1334, half * 2});
    // The dark cover takes every press around the box.
    Panel("Cover", box.transform(), {}, {1334, half * 2 + 100}, Color{0, 0, 0, 0.55f});
    engine::Image& window = Box("Window", box.transform(), {0, 10}, {620, 420});
    Label("Title", window.transform(), {0, 170}, {580, 50}, GameStrings::Get(kTexts, 5), 30, ItemScreenUi::kGold);
    engine::Image& slot = Panel("Slot", window.transform(), {0, 30}, {560, 200}, Color::FromBytes(40, 52, 86));
    slot.SetRaycastTarget(false);
    Display("IconDisplay", slot.transform(), {-220, 40}, {64, 64});
    Label("NameLabel", slot.transform(), {40, 40}, {420, 50}, "", 28, Color::White(), engine::TextAnchor::MiddleLeft);
    Label("AmountCaption", slot.transform(), {-150, -45}, {200, 50}, GameStrings::Get(kTexts, 7), 24);
    // The amount starts as "1" to agree with the initial value of quantityToBuy.
    Label("AmountLabel", slot.transform(), {0, -45}, {90, 56}, "1", 36);
    Picture("Coin", slot.transform(), {150, -45}, {36, 36}, "ItemScreens/Coin");
    Label("PriceLabel", slot.transform(), {235, -45}, {110, 56}, "", 30, ItemScreenUi::kGold,
          engine::TextAnchor::MiddleLeft);
    // The arrows stand 55 above and 55 below the amount at y = -45, which gives y = 10 for up and
    // y = -100 for down.
    Arrow("UpArrow", slot.transform(), {0, 10}, "ItemScreens/ArrowUp")
        .onClick()
        .AddListener(shop, &VelkShop::UpArrowPressed);
    Arrow("DownArrow", slot.transform(), {0, -100}, "ItemScreens/ArrowDown")
        .onClick()
        .AddListener(shop, &VelkShop::DownArrowPressed);
    CaptionButton("BuyButton", window.transform(), {-120, -150}, {200, 70}, ItemScreenUi::kGo, kTexts, 2)
        .onClick()
        .AddListener(shop, &VelkShop::BuyButtonPressed);
    // Cancel shares its handler with the screen's exit button, so that handler has to tell from
    // the state of the buy box which of the two closes.
    CaptionButton("CancelButton", window.transform(), {120, -150}, {200, 70}, ItemScreenUi::kStop, kTexts, 8)
        .onClick()
        .AddListener(shop, &VelkShop::ExitButtonPressed);
    box.gameObject().SetActive(false);
    shop.buyBox = RefTo(box.gameObject());
}

// Builds either edition from the same code; `tablet` only changes the height, and whatever hangs
// on the top or bottom edge follows from `half`. The order of the calls is the stacking order: the
// counter comes after the shopkeeper it hides in part, and the buy box comes last so that its
// cover lies over everything else.
void Build(engine::GameObject& root, bool tablet) {
    const float half = ItemScreenUi::HalfHeight(tablet);
    Transform& top = ItemScreenUi::ScreenCanvas(root, 35, half, "ItemScreens/ShopWall");
    auto* shop = root.AddComponent<VelkShop>();

    engine::Image& header = Panel("Header", top, {-300, half - 50}, {700, 80}, Color::FromBytes(120, 60, 30));
    Label("Title", header.transform(), {}, {660, 70}, GameStrings::Get(kTexts, 1), 40, ItemScreenUi::kGold);
    shop->header = RefTo(header.gameObject());

    BuildShopkeeper(*shop, top);
    engine::Image& counter = Picture("Counter", top, {-400, -half + 150}, {620, 260}, "ItemScreens/Counter");
    shop->counter = RefTo(counter.gameObject());
    BuildDetails(*shop, top, half);
    BuildPanel(*shop, top);

    engine::Text& wallet = ItemScreenUi::Wallet(top, {480, half - 50}, 300, *shop, &VelkShop::WalletButtonPressed);
    shop->walletLabel = RefTo(wallet);
    // ItemScreenUi::Wallet returns the label inside the wallet, so the wallet object itself is
    // reached through the label's parent.
    shop->wallet = engine::Ref<engine::GameObject>(&wallet.transform().parent()->gameObject());

    engine::Button& exit =
        CaptionButton("ExitButton", top, {560, -half + 50}, {200, 70}, ItemScreenUi::kStop, kTexts, 9);
    exit.onClick().AddListener(*shop, &VelkShop::ExitButtonPressed);
    shop->exitButtonTransform = RefTo(exit.gameObject());

    BuildBuyBox(*shop, top, half);
}

} // namespace

void VelkShop::Register() {
    ItemScreenUi::RegisterTemplates(kTemplate, Build);
}
