// The templates "Velk/ENGINE/VelkHatchery" and its tablet twin: the storage grid with its deposit tile, the
// side panel with the four operations, the sort buttons and the back button, the party picker, the three
// confirmation boxes and the information page.
#include "effects/decorations/ElasticUI.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkHatchery.h"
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

// The table name is shared with VelkHatchery, so both read the same set of lines. The bare numbers
// handed to Line, CaptionButton and InfoRow below are line numbers in that table, and reordering
// it changes the captions here.
constexpr const char* kTexts = VelkHatchery::kTexts;
// The picker gets this many slots whatever the size of the party. They fill two columns and three
// rows; a seventh would open a fourth row at y -300.
constexpr int kPartySlots = 6;

// The text is looked up once, while the template is built. A label made here keeps that text
// unless later code sets it again.
engine::Text& Line(const std::string& name, Transform& parent, engine::Vector2 at, engine::Vector2 size, int line,
                   int fontSize, Color color = Color::White()) {
    return Label(name, parent, at, size, GameStrings::Get(kTexts, line), fontSize, color);
}

// Makes the pattern for one stored monster. Its labels start empty, and no press listener is
// added, unlike on the deposit tile, so a copy needs both supplied. Only the slot itself is stored
// in the box; its parts have to be reached through it.
void BuildStorageSlot(VelkHatchery& box, Transform& grid) {
    engine::Image& slot = Panel("SlotTemplate", grid, {}, {200, 124}, Color::White());
    // Build must have loaded this sprite into the box before BuildGrid runs, or the slot gets an
    // empty one.
    slot.SetSprite(box.hatcherySlotSpriteStyle1);
    slot.gameObject().AddComponent<engine::Button>()->SetTargetGraphic(&slot);
    Display("MonsterDisplay", slot.transform(), {-52, 12}, {80, 80});
    Display("ElementDisplay", slot.transform(), {72, 38}, {32, 32});
    Label("NameLabel", slot.transform(), {46, -34}, {108, 28}, "", 15);
    Label("LevelLabel", slot.transform(), {46, 0}, {100, 30}, "", 20);
    Picture("RebirthDisplay", slot.transform(), {18, 38}, {28, 28}, "ItemScreens/Rebirth");
    // The pattern stays inactive so that it does not show up as a tile of its own.
    slot.gameObject().SetActive(false);
    box.slotTemplate = RefTo(slot.gameObject());
}

// The deposit tile is created before the pattern, so it comes first in the list content and copies
// appended later follow both. Code that walks or clears the content has to leave these two
// children in place.
void BuildGrid(VelkHatchery& box, Transform& top, float half) {
    // Four tiles of 200 with three gaps of 12 come to 836, which fits the width of 880. The height
    // follows the screen's half height, so the tablet layout changes only the visible rows.
    const ItemScreenUi::ScrollList list =
        ItemScreenUi::MakeScrollList("SlotGrid", top, {-170, -40}, {880, half * 2 - 190}, {200, 124}, 4, {12, 12});
    box.slotScroll = RefTo(*list.scroll);
    Transform& grid = list.content->transform();
    engine::Image& add = Panel("AddSlot", grid, {}, {200, 124}, Color::White());
    add.SetSprite(VelkCache::GetPictureSprite("ItemScreens/DepositTile"));
    add.gameObject().AddComponent<engine::Button>()->onClick().AddListener(box, &VelkHatchery::AddSlotPressed);
    Line("Label", add.transform(), {0, -40}, {190, 30}, 3, 20, ItemScreenUi::kGold);
    box.addSlotObject = RefTo(add.gameObject());
    BuildStorageSlot(box, grid);
    // The pointer hangs on the screen and not on the list content, so it is not laid out or
    // counted as a tile.
    engine::Image& cursor = Picture("SlotCursor", top, {}, {48, 40}, "ItemScreens/Pointer");
    cursor.gameObject().SetActive(false);
    box.slotCursor = RefTo(cursor.gameObject());
}

engine::Button& SideButton(VelkHatchery& box, Transform& bar, const std::string& name, float y, int line, Color color,
                           void (VelkHatchery::*press)()) {
    engine::Button& button = CaptionButton(name, bar, {0, y}, {230, 66}, color, kTexts, line, 26);
    button.onClick().AddListener(box, press);
    return button;
}

// Heights are measured from the bar's own edges. The bar is half * 2 - 170 tall, so its top edge
// lies at half - 85 and the first button's centre 60 below that. Steps of 75 leave 9 between
// buttons 66 tall. The back button is measured from the bottom edge instead, so extra height opens
// up between it and the sort buttons.
void BuildSidebar(VelkHatchery& box, Transform& top, float half) {
    engine::Image& bar = Box("Sidebar", top, {535, -30}, {260, half * 2 - 170});
    Transform& t = bar.transform();
    box.sidebar = RefTo(bar.gameObject());
    box.depositButton =
        RefTo(SideButton(box, t, "DepositButton", half - 145, 3, ItemScreenUi::kGo, &VelkHatchery::DepositPressed));
    box.withdrawButton = RefTo(
        SideButton(box, t, "WithdrawButton", half - 220, 4, ItemScreenUi::kPlain, &VelkHatchery::WithdrawPressed));
    box.infoButton =
        RefTo(SideButton(box, t, "InfoButton", half - 295, 5, ItemScreenUi::kPlain, &VelkHatchery::InfoPressed));
    box.releaseButton =
        RefTo(SideButton(box, t, "ReleaseButton", half - 370, 6, ItemScreenUi::kStop, &VelkHatchery::ReleasePressed));
    engine::RectTransform& sorting = Node("SortingMenu", t, {0, half - 510}, {240, 170});
    Line("Caption", sorting.transform(), {0, 70}, {230, 30}, 25, 20, ItemScreenUi::kGold);
    void (VelkHatchery::*sorts[])() = {&VelkHatchery::SortByName, &VelkHatchery::SortByLevel,
                                       &VelkHatchery::SortByRarity, &VelkHatchery::SortByElement};
    for (int i = 0; i < 4; ++i) {
        const engine::Vector2 at{i % 2 == 0 ? -58.0f : 58.0f, i < 2 ? 25.0f : -35.0f};
        engine::Button& sort = CaptionButton("Sort" + std::to_string(i), sorting.transform(), at, {110, 52},
                                             Color::FromBytes(70, 70, 110), kTexts, 8 + i, 18);
        sort.onClick().AddListener(box, sorts[i]);
        // The desktop edition shows a key hint on each sort button.
        engine::Image& hint = Picture("KeyHint", sort.transform(), {-46, 20}, {24, 24}, "ItemScreens/KeyHint");
        // Hints start hidden and are stored in sort order, so entry 2 belongs to the rarity
        // button.
        hint.gameObject().SetActive(false);
        box.steamSortButtons.push_back(RefTo(hint.gameObject()));
    }
    box.sortingMenu = RefTo(sorting.gameObject());
    CaptionButton("BackButton", t, {0, -half + 135}, {230, 66}, ItemScreenUi::kStop, kTexts, 7, 26)
        .onClick()
        .AddListener(box, &VelkHatchery::BackButtonPressed);
}

// Builds slot k of the picker with blank contents. The number is fixed into its name, its place
// and its press handler, so the slot must also end up at index k of partySlots.
void BuildPartySlot(VelkHatchery& box, Transform& picker, int k) {
    // The integer division k / 2 gives the row and the remainder the column. Slot 5 is in row 2 on
    // the right, at (215, -150).
    const engine::Vector2 at{(k % 2 == 0 ? -215.0f : 215.0f), 150.0f - 150.0f * static_cast<float>(k / 2)};
    engine::Image& slot = Box("PartySlot" + std::to_string(k), picker, at, {410, 136}, Color::FromBytes(40, 52, 86));
    auto* button = slot.gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(&slot);
    // k is captured by value because it ends with this call. The box is captured by reference and
    // must outlive the button; it sits on the root object above it.
    button->onClick().AddListener([&box, k] { box.PartySlotPressed(k); });
    Transform& t = slot.transform();
    Display("MonsterDisplay", t, {-150, 8}, {90, 90});
    Display("ElementDisplay", t, {-150, -50}, {28, 28});
    Label("Name", t, {30, 40}, {300, 34}, "", 24, Color::White(), engine::TextAnchor::MiddleLeft);
    Label("Level", t, {30, 8}, {300, 30}, "", 20, Color::White(), engine::TextAnchor::MiddleLeft);
    engine::Image& barBack = Panel("HPBarBack", t, {60, -22}, {240, 14}, Color::FromBytes(20, 20, 20));
    barBack.SetRaycastTarget(false);
    engine::RectTransform& bar = *Panel("HPBar", barBack.transform(), {-120, 0}, {240, 14}, Color::White())
                                      .GetComponent<engine::RectTransform>();
    // With the pivot on the left edge, scaling the bar in x shrinks it towards the left. The
    // position is set again for the new pivot: -120 is the left edge of the backing, which is 240
    // wide.
    bar.SetPivot({0, 0.5f});
    bar.SetAnchoredPosition({-120, 0});
    Label("HPLabel", t, {0, -48}, {150, 28}, "", 18, Color::White(), engine::TextAnchor::MiddleLeft);
    Label("StaminaLabel", t, {130, -48}, {150, 28}, "", 18, Color::FromBytes(150, 200, 255),
          engine::TextAnchor::MiddleLeft);
    Picture("RebirthBox", t, {175, 40}, {28, 28}, "ItemScreens/Rebirth");
    // Appending gives the right index only because BuildPicker calls this for k from 0 upwards.
    box.partySlots.push_back(RefTo(slot.gameObject()));
}

void BuildPicker(VelkHatchery& box, Transform& top, float half) {
    engine::Image& picker = Box("PartyBox", top, {-170, -40}, {900, half * 2 - 170}, Color::FromBytes(16, 22, 40, 250));
    Line("Title", picker.transform(), {0, half - 125}, {860, 44}, 12, 28, ItemScreenUi::kGold);
    for (int k = 0; k < kPartySlots; ++k) {
        BuildPartySlot(box, picker.transform(), k);
    }
    // The pointer is a sibling of the picker, so hiding the picker does not hide it. The two have
    // to be switched separately.
    engine::Image& cursor = Picture("PartySlotCursor", top, {}, {48, 40}, "ItemScreens/Pointer");
    cursor.gameObject().SetActive(false);
    box.partySlotCursor = RefTo(cursor.gameObject());
    picker.gameObject().SetActive(false);
    box.partyBox = RefTo(picker.gameObject());
}

// A box over the whole screen with a window "BlackWindow" holding a question and "Yes" and "No".
engine::GameObject& Question(VelkHatchery& box, Transform& top, float half, const std::string& name, int line,
                             void (VelkHatchery::*yes)(), void (VelkHatchery::*no)(), bool elastic) {
    // The root carries the dimming cover and the window together, so one SetActive call shows or
    // hides both. The cover is 100 taller than the root, 50 beyond it at each end.
    engine::RectTransform& root = Node(name, top, {}, {1334, half * 2});
    Panel("Cover", root.transform(), {}, {1334, half * 2 + 100}, Color{0, 0, 0, 0.5f});
    engine::Image& window = Box("BlackWindow", root.transform(), {0, 0}, {600, 280}, Color{0, 0, 0, 0.92f});
    // Only the window gets the effect, so the cover stays still. The deposit question is the one
    // built without it.
    if (elastic) {
        window.gameObject().AddComponent<ElasticUI>();
    }
    Line("Label", window.transform(), {0, 55}, {560, 110}, line, 28);
    CaptionButton("Yes", window.transform(), {-130, -80}, {200, 70}, ItemScreenUi::kGo, kTexts, 16)
        .onClick()
        .AddListener(box, yes);
    CaptionButton("No", window.transform(), {130, -80}, {200, 70}, ItemScreenUi::kStop, kTexts, 17)
        .onClick()
        .AddListener(box, no);
    root.gameObject().SetActive(false);
    return root.gameObject();
}

// Returns just the value text for the caller to keep; the caption never needs changing. The line
// number also makes the names unique, such as "Caption18" and "Value18".
engine::Text& InfoRow(Transform& window, float y, int caption) {
    Line("Caption" + std::to_string(caption), window, {60, y}, {180, 34}, caption, 22, ItemScreenUi::kGold);
    return Label("Value" + std::to_string(caption), window, {230, y}, {180, 34}, "", 24);
}

void BuildInfoPage(VelkHatchery& box, Transform& top, float half) {
    engine::RectTransform& root = Node("InfoBox", top, {}, {1334, half * 2});
    Panel("Cover", root.transform(), {}, {1334, half * 2 + 100}, Color{0, 0, 0, 0.55f});
    engine::Image& window = Box("Window", root.transform(), {0, 10}, {820, 500});
    window.gameObject().AddComponent<ElasticUI>();
    Transform& w = window.transform();
    Panel("PictureFrame", w, {-220, 30}, {300, 320}, Color::FromBytes(40, 52, 96)).SetRaycastTarget(false);
    engine::Image& monster = Display("InfoMonsterDisplay", w, {-220, 50}, {96, 96});
    box.infoMonsterDisplay = RefTo(monster);
    box.infoElementIcon = RefTo(Display("InfoElementIcon", w, {-220, -100}, {32, 32}));
    box.infoNameLabel = RefTo(Label("InfoNameLabel", w, {150, 200}, {460, 50}, "", 36, ItemScreenUi::kGold));
    box.infoElementLabel = RefTo(InfoRow(w, 145, 18));
    box.infoRarenessLabel = RefTo(InfoRow(w, 105, 19));
    box.infoHPLabel = RefTo(InfoRow(w, 65, 20));
    box.infoSTALabel = RefTo(InfoRow(w, 25, 21));
    box.infoATKLabel = RefTo(InfoRow(w, -15, 22));
    box.infoDEFLabel = RefTo(InfoRow(w, -55, 23));
    box.infoSPDLabel = RefTo(InfoRow(w, -95, 24));
    CaptionButton("BackButton", w, {150, -190}, {220, 70}, ItemScreenUi::kStop, kTexts, 7)
        .onClick()
        .AddListener(box, &VelkHatchery::InfoBackButtonPressed);
    root.gameObject().SetActive(false);
    box.infoBox = RefTo(root.gameObject());
}

// One function serves both layouts, since the tablet flag only changes the half height. The
// component and its slot sprites must exist before the builders run, because they read the sprites
// and store their references in it. The questions and the information page are added last, after
// the parts they have to cover.
void Build(engine::GameObject& root, bool tablet) {
    const float half = ItemScreenUi::HalfHeight(tablet);
    Transform& top = ItemScreenUi::ScreenCanvas(root, 35, half, "ItemScreens/StorageBackground");
    auto* box = root.AddComponent<VelkHatchery>();
    box->hatcherySlotSpriteStyle1 = VelkCache::GetPictureSprite("ItemScreens/StorageSlot1");
    box->hatcherySlotSpriteStyle2 = VelkCache::GetPictureSprite("ItemScreens/StorageSlot2");
    engine::Image& header = Panel("Header", top, {-170, half - 48}, {880, 76}, Color::FromBytes(24, 60, 72));
    header.SetRaycastTarget(false);
    Line("Title", header.transform(), {-160, 0}, {520, 66}, 1, 38, ItemScreenUi::kGold);
    box->totalLabel = RefTo(Label("TotalLabel", header.transform(), {260, 0}, {320, 60}, "", 26));
    BuildGrid(*box, top, half);
    BuildSidebar(*box, top, half);
    BuildPicker(*box, top, half);
    engine::GameObject& deposit =
        Question(*box, top, half, "DepositBox", 13, &VelkHatchery::DepositYes, &VelkHatchery::DepositNo, false);
    box->depositBox = RefTo(deposit);
    box->withdrawBox = RefTo(
        Question(*box, top, half, "WithdrawBox", 14, &VelkHatchery::WithdrawYes, &VelkHatchery::WithdrawNo, true));
    box->releaseBox = RefTo(Question(*box, top, half, "ReleaseBox", 15, &VelkHatchery::ReleaseYesPressed,
                                     &VelkHatchery::ReleaseNoPressed, true));
    BuildInfoPage(*box, top, half);
}

} // namespace

// Hands over Build as a callback, so the screen's objects are made when a template is built and
// not by this call itself.
void VelkHatchery::Register() {
    ItemScreenUi::RegisterTemplates(kTemplate, Build);
}
