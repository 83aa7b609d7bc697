// The templates "Velk/ENGINE/VelkInventory" and its tablet twin: the backpack's inside with its header, the
// five category buttons, the item list, the party column, the wallet and the exit, the flap with its zipper
// that opens over it, the use question and the apply prompt.
#include "battle/BattleBackpack.h"
#include "battle/VelkBattle.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiBuilder.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkInventory.h"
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

constexpr const char* kTexts = VelkInventory::kTexts;

// Fills the button list and both sprite lists in step, so that one index means the same category
// in each. Key navigation takes the number of categories from the size of the active sprites.
void BuildCategories(VelkInventory& backpack, Transform& top, float half) {
    engine::Image& row =
        Panel("CategoryHeaderBG", top, {-330, half - 130}, {600, 96}, Color::FromBytes(60, 40, 24, 230));
    // The row is only a backdrop and must not catch presses.
    row.SetRaycastTarget(false);
    backpack.categoryheaderBG = RefTo(row.gameObject());
    for (int i = 0; i < VelkInventory::kCategories; ++i) {
        const std::string name = "ItemScreens/BackpackCategory" + std::to_string(i);
        // The five buttons are centred on the row: x runs -236, -118, 0, 118, 236. At 100 wide,
        // that leaves gaps of 18.
        engine::Image& button = Panel("Category" + std::to_string(i), row.transform(),
                                      {-236.0f + 118.0f * static_cast<float>(i), 0}, {100, 84}, Color::White());
        auto* press = button.gameObject().AddComponent<engine::Button>();
        press->SetTargetGraphic(&button);
        // The index is captured by value, so each button keeps its own category number after the
        // loop has moved on.
        press->onClick().AddListener([&backpack, i] { backpack.CategoryPressed(i); });
        backpack.categoryButtons.push_back(RefTo(button));
        backpack.categorySpritesActive.push_back(VelkCache::GetPictureSprite(name + "On"));
        backpack.categorySpritesInactive.push_back(VelkCache::GetPictureSprite(name));
        // All buttons start with the inactive picture, matching the initial selectedCategoryIndex
        // of -1.
        button.SetSprite(backpack.categorySpritesInactive.back());
    }
    engine::Image& cursor = Picture("CategoryCursor", row.transform(), {}, {48, 40}, "ItemScreens/Pointer");
    cursor.gameObject().SetActive(false);
    backpack.categoryCursor = RefTo(cursor.gameObject());
}

// Builds the scrolling list with one hidden slot to copy, and the label and pointer that belong to
// it but stay outside its content.
void BuildItemList(VelkInventory& backpack, Transform& top, float half) {
    // The height leaves room for the header and categories. For a half height of 375 the list is
    // 420 high and reaches from 130 down to -290, which is 67 below the category row and 85 above
    // the bottom edge.
    const ItemScreenUi::ScrollList list =
        ItemScreenUi::MakeScrollList("ItemList", top, {-330, -80}, {600, half * 2 - 330}, {580, 72}, 1, {0, 8});
    backpack.itemScroll = RefTo(*list.scroll);
    engine::Image& slot =
        Box("ItemSlotTemplate", list.content->transform(), {}, {580, 72}, Color::FromBytes(52, 44, 30));
    slot.gameObject().AddComponent<engine::Button>()->SetTargetGraphic(&slot);
    // The pointer is placed from the slot's top-left corner.
    slot.GetComponent<engine::RectTransform>()->SetPivot({0, 1});
    Label("NameLabel", slot.transform(), {-60, 0}, {420, 60}, "", 26, Color::White(), engine::TextAnchor::MiddleLeft);
    Label("AmountLabel", slot.transform(), {225, 0}, {90, 60}, "", 26, ItemScreenUi::kGold,
          engine::TextAnchor::MiddleRight);
    engine::Image& equipped = Picture("Equipped", slot.transform(), {140, 0}, {40, 40}, "ItemScreens/Equipped");
    equipped.gameObject().SetActive(false);
    // The template stays inactive inside the content, so it is never seen as an item itself. A
    // copy has to be switched on.
    slot.gameObject().SetActive(false);
    backpack.itemSlotTemplate = RefTo(slot.gameObject());
    // Placed on the screen at the list's centre and not in the scroll content, so it neither
    // scrolls nor takes a place among the slots.
    engine::Text& empty =
        Label("EmptyPocketLabel", top, {-330, -80}, {560, 120}, GameStrings::Get(kTexts, 8), 28, ItemScreenUi::kGold);
    empty.gameObject().SetActive(false);
    backpack.emptyPocketLabel = RefTo(empty.gameObject());
    engine::Image& cursor = Picture("ItemCursorTemplate", top, {}, {48, 40}, "ItemScreens/Pointer");
    cursor.gameObject().SetActive(false);
    backpack.itemCursorTemplate = RefTo(cursor.gameObject());
}

// Builds the column of units as a grid around one hidden slot template, plus the label for an
// empty party.
void BuildPartyColumn(VelkInventory& backpack, Transform& top, float half) {
    // Room for six units: each takes a cell of 92 and a gap of 6, so 98 each and 588 in all.
    engine::RectTransform& column = Node("PartySlots", top, {290, -40}, {310, 6 * 98});
    auto* grid = column.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({310, 92});
    grid->SetSpacing({0, 6});
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount, 1);
    engine::Image& slot = Box("PartySlotTemplate", column.transform(), {}, {310, 92}, Color::FromBytes(30, 44, 70));
    // Lets a whole slot be faded as one, with its pictures, labels and bar.
    slot.gameObject().AddComponent<engine::CanvasGroup>();
    slot.gameObject().AddComponent<engine::Button>()->SetTargetGraphic(&slot);
    Transform& t = slot.transform();
    Display("MonsterDisplay", t, {-112, 4}, {96, 96});
    Display("ElementDisplay", t, {-60, -28}, {26, 26});
    Display("StatusEffectDisplay", t, {130, 26}, {28, 28});
    Label("NameLabel", t, {30, 26}, {190, 30}, "", 20, Color::White(), engine::TextAnchor::MiddleLeft);
    Label("LevelLabel", t, {30, 2}, {190, 26}, "", 18, Color::White(), engine::TextAnchor::MiddleLeft);
    engine::Image& back = Panel("HPBarBack", t, {50, -18}, {180, 12}, Color::FromBytes(20, 20, 20));
    back.SetRaycastTarget(false);
    engine::Image& bar = Panel("HPBar", back.transform(), {}, {180, 12}, Color::White());
    bar.SetRaycastTarget(false);
    // The bar hangs from its left edge, at -90, which is half the back's width of 180. A bar cut
    // to half its width then covers -90 to 0 and empties towards the left; with a centred pivot it
    // would shrink from both ends.
    bar.GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    bar.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-90, 0});
    Label("HPLabel", t, {20, -36}, {110, 24}, "", 16, Color::White(), engine::TextAnchor::MiddleLeft);
    Label("StaminaLabel", t, {110, -36}, {100, 24}, "", 16, Color::FromBytes(150, 200, 255),
          engine::TextAnchor::MiddleLeft);
    slot.gameObject().SetActive(false);
    backpack.partySlotTemplate = RefTo(slot.gameObject());
    // Shares the column's x of 290, so it appears where the units would stand.
    engine::Text& empty = Label("EmptyPartyLabel", top, {290, 0}, {320, 120}, GameStrings::Get(kTexts, 2), 26);
    empty.gameObject().SetActive(false);
    backpack.emptyPartyLabel = RefTo(empty.gameObject());
    (void)half;
}

// The flap is built after the header, the categories, the list and the party column, so that it
// lies over them while the backpack is shut.
void BuildFlap(VelkInventory& backpack, Transform& top, float half) {
    // The extra 40 lets the picture reach 20 past the screen at the top and at the bottom.
    engine::Image& cover = Picture("Cover", top, {}, {1334, half * 2 + 40}, "ItemScreens/Flap");
    // The closed flap has to catch presses, or they would reach the slots and buttons beneath it.
    cover.SetRaycastTarget(true);
    auto& rect = *cover.GetComponent<engine::RectTransform>();
    // The pivot is on the left edge, so a scale or turn of the flap works from that side. The
    // position -667 is half the width of 1334 and brings that edge to the left of the screen.
    rect.SetPivot({0, 0.5f});
    cover.transform().SetLocalPosition({-667, 0, 0});
    backpack.cover = RefTo(cover.gameObject());
    // A child of the flap, so it moves along with it. At 120 high and 60 above the lower screen
    // edge, its foot stands exactly on that edge.
    engine::Image& zipper = Display("Zipper", cover.transform(), {}, {60, 120});
    zipper.transform().SetLocalPosition({0, -half + 60, 10});
    backpack.zipper = RefTo(zipper.gameObject());
    backpack.zipperDisplay = RefTo(zipper);
    // Loaded in playing order, since ShowZipperFrame picks a frame by its index.
    for (int i = 0; i < 7; ++i) {
        backpack.zipperFrames.push_back(VelkCache::GetPictureSprite("ItemScreens/Zipper" + std::to_string(i)));
    }
}

// Builds the use question and the apply prompt, both hidden. Their covers reach from -667 to 13,
// and the party column begins at 135, so units stay visible and can be pressed.
void BuildBoxes(VelkInventory& backpack, Transform& top, float half) {
    engine::RectTransform& use = Node("UseBox", top, {}, {1334, half * 2});
    // Covers the list and categories; the party column shows which units need the item.
    Panel("Cover", use.transform(), {-327, 0}, {680, half * 2 + 100}, Color{0, 0, 0, 0.45f});
    engine::Image& window = Box("Window", use.transform(), {-330, -half + 200}, {600, 340});
    Display("IconDisplay", window.transform(), {0, 120}, {64, 64});
    Label("Label", window.transform(), {0, 20}, {520, 130}, "", 22);
    // KeysOnUseYes and SteamNavigation find the two answers by the object names YesButton and
    // NoButton. Renaming one here cuts it off from the keys.
    CaptionButton("YesButton", window.transform(), {-120, -120}, {190, 66}, ItemScreenUi::kGo, kTexts, 4)
        .onClick()
        .AddListener(backpack, &VelkInventory::UseYes);
    CaptionButton("NoButton", window.transform(), {120, -120}, {190, 66}, ItemScreenUi::kStop, kTexts, 5)
        .onClick()
        .AddListener(backpack, &VelkInventory::UseNo);
    // Has to start hidden, because key navigation gives all input to this box while it is shown.
    use.gameObject().SetActive(false);
    backpack.useBox = RefTo(use.gameObject());

    engine::RectTransform& apply = Node("ApplyBox", top, {}, {1334, half * 2});
    // Covers the list and categories; the party column stays free to choose from.
    Panel("Cover", apply.transform(), {-327, 0}, {680, half * 2 + 100}, Color{0, 0, 0, 0.45f});
    // This window has no buttons of its own: the answer is a press on a party slot, and the way
    // out is the exit button.
    engine::Image& prompt = Box("Window", apply.transform(), {-330, -half + 160}, {560, 220});
    Display("IconDisplay", prompt.transform(), {0, 55}, {64, 64});
    Label("Label", prompt.transform(), {0, -40}, {520, 100}, "", 24);
    apply.gameObject().SetActive(false);
    backpack.applyBox = RefTo(apply.gameObject());

    // An empty layer over the whole screen, added last so that what is put in it lies above the
    // other parts.
    engine::RectTransform& highlight = Node("HighlightContainer", top, {}, {1334, half * 2});
    backpack.highlightContainer = RefTo(highlight.gameObject());
}

// Puts the screen together from back to front, so the order of these calls decides what covers
// what. The tablet flag enters only through the half height, from which the vertical positions are
// worked out.
void Build(engine::GameObject& root, bool tablet) {
    const float half = ItemScreenUi::HalfHeight(tablet);
    Transform& top = ItemScreenUi::ScreenCanvas(root, 30, half, "ItemScreens/BackpackInside");
    // Added before the parts are built, since the builders store their references in it and bind
    // their buttons to it.
    auto* backpack = root.AddComponent<VelkInventory>();

    engine::Image& header = Panel("HeaderBG", top, {-330, half - 45}, {660, 80}, Color::FromBytes(110, 64, 30));
    header.SetRaycastTarget(false);
    backpack->headerBG = RefTo(header.gameObject());
    engine::Text& title =
        Label("HeaderTitle", top, {-330, half - 45}, {620, 70}, GameStrings::Get(kTexts, 1), 40, ItemScreenUi::kGold);
    backpack->headerTitle = RefTo(title.gameObject());

    BuildCategories(*backpack, top, half);
    BuildItemList(*backpack, top, half);
    BuildPartyColumn(*backpack, top, half);
    BuildFlap(*backpack, top, half);

    engine::Text& wallet =
        ItemScreenUi::Wallet(top, {520, half - 50}, 260, *backpack, &VelkInventory::WalletButtonPressed);
    backpack->walletLabel = RefTo(wallet);
    // The Wallet helper hands back the label. Its parent is kept as well, so the wallet can be
    // moved or hidden as a whole.
    backpack->wallet = engine::Ref<engine::GameObject>(&wallet.transform().parent()->gameObject());
    engine::Button& exit = CaptionButton("ExitButton", top, {560, ItemScreenUi::ExitRow(half, 70)}, {190, 70},
                                         ItemScreenUi::kStop, kTexts, 6);
    exit.onClick().AddListener(*backpack, &VelkInventory::ExitButtonPressed);
    backpack->exitButton = RefTo(exit.gameObject());

    // Comes last because the covers must lie over the list and the category buttons.
    BuildBoxes(*backpack, top, half);
}

} // namespace

namespace {
// The backpack as the battle opens it over itself.
class InventoryForBattle : public BattleBackpack {
public:
    // Picks the tablet twin by its path suffix and ties the backpack to the battle before handing
    // it over. With battleScene left unset, the backpack would behave as if opened from the map. A
    // failed instantiation is passed on as null.
    engine::GameObject* Open(VelkBattle& battle, engine::Transform& parent) override {
        const std::string path =
            std::string(VelkInventory::kTemplate) + (VelkSaveData::RunningIPad() ? VelkBattle::kTabletSuffix : "");
        engine::GameObject* backpack = engine::Templates::Instantiate(path, &parent);
        if (backpack) {
            // The argument true includes inactive objects in the search.
            if (auto* component = backpack->GetComponentInChildren<VelkInventory>(true)) {
                component->battleScene = engine::Ref<VelkBattle>(&battle);
            }
        }
        return backpack;
    }
};

// Lives as long as the program, because Register hands out its address.
InventoryForBattle inventoryForBattle;
} // namespace

// Has to run before a battle or the map asks for the backpack: it installs the battle's opener and
// registers the Build function for both templates.
void VelkInventory::Register() {
    BattleBackpack::Install(&inventoryForBattle);
    ItemScreenUi::RegisterTemplates(kTemplate, Build);
}
