// The templates of the older menu device and its screens, laid out on the 1334 x 750 reference screen.
// The device and the screens it opens draw on the field's interface layer under the field's own camera; the
// storage box stands on Core's screen stack and brings its own camera, as the shop does.
#include "legacy/screens/MenuScreenTemplates.h"

#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/widgets/TouchArea.h"
#include "legacy/field/FieldScreenScene.h"
#include "legacy/screens/BackpackScreenController.h"
#include "legacy/screens/DatabaseScreenController.h"
#include "legacy/screens/HatcheryScreenController.h"
#include "legacy/screens/MenuTemplatePieces.h"
#include "legacy/screens/PLinkerController.h"
#include "legacy/screens/PartyScreenController.h"
#include "legacy/screens/ProfileScreenController.h"
#include "legacy/screens/SkillScreenController.h"
#include "legacy/widgets/DatabaseSelector.h"
#include "legacy/widgets/HandCursor.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <algorithm>

namespace {

using engine::GameObject;
using engine::TextAnchor;
using LegacyWidgets::Label;
using LegacyWidgets::Picture;
using namespace MenuTemplatePieces;

// The origin is the centre of the layout, so this is its upper edge: 375 for a height of 750. The
// header parts hang from it and the bottom line sits 28 above its negative.
constexpr float kTop = kHeight / 2.0f;
// Centre of the exit button, 597, 330 on the 1334 x 750 layout: level with the header, and 25
// units of room to the right of the 90-wide button.
constexpr engine::Vector3 kExitAt{kWidth / 2.0f - 70.0f, kTop - 45.0f, 0.0f};
constexpr float kPartyX = -420.0f;
// The storage box's own camera sits above the field's.
constexpr float kHatcheryCameraDepth = 50.0f;
// Base depth inside the scrolling grids; parts add an offset to it and a higher sum draws in
// front. In the database and storage grids the picture adds 1, the number 4, the selector 5 and
// the hand 6.
constexpr int kGridCellDepth = 10;

int MenuLayer() {
    return MenuScreenTemplates::Layer();
}

// The parts every screen has: the root's panel, a backdrop over the whole screen, the header with its title
// (none for an empty title), the bottom line and the exit button.
struct Frame {
    engine::Transform* at = nullptr;
    engine::WidgetLabel* bottom = nullptr;
    // ScreenFrame adds no click listener to it. BuildHatchery wires it at once; the other builders
    // just hand it to their screen.
    engine::WidgetButton* exit = nullptr;
};

Frame ScreenFrame(GameObject& root, int layer, const char* title) {
    Panel(root, kScreenDepth, layer);
    engine::Transform& at = root.transform();
    // Taller than the 750 of the layout: a camera widened to fit 1334 units on a 4:3 screen sees
    // about 1000 units of height.
    Backdrop(at, {kWidth, 1000.0f}, "MENU/BACKGROUND");
    LegacyWidgets::Sprite("Header", at, {0, kTop - 45, 0}, {kWidth, 90}, 1, Picture("MENU/HEADER"));
    // Reads the first character, so the title may be empty but not null. The database and the
    // storage box pass an empty one because Counts fills their header instead.
    if (*title) {
        Label("Title", at, {0, kTop - 45, 0}, {600, 60}, 36, 22).SetText(title);
    }
    Frame frame;
    frame.at = &at;
    frame.bottom = &Label("BottomLabel", at, {0, -kTop + 28, 0}, {1250, 44}, 24, 22);
    frame.exit = &LegacyWidgets::Button("ExitButton", at, kExitAt, {90, 70}, 20, Picture("EXIT"));
    return frame;
}

// Keeps a question box's parts in the screen's fields.
void Keep(const Question& box, engine::Ref<GameObject>& root, engine::Ref<engine::WidgetLabel>& label,
          engine::Ref<engine::WidgetLabel>& yes, engine::Ref<engine::WidgetLabel>& no) {
    root = box.root;
    label = box.label;
    yes = box.yesLabel;
    no = box.noLabel;
}

// Builds the device menu: a dimmed backdrop, the device picture and six buttons in two rows of
// three. No listeners are added here; the controller gets the buttons through its fields. Register
// uses this builder for two template names, so a change shows in both.
void BuildDevice(GameObject& root) {
    auto* device = root.AddComponent<PLinkerController>();
    Panel(root, kDeviceDepth, MenuLayer());
    engine::Transform& at = root.transform();
    // An empty name means no picture; the black tint at 0.45 alpha lets the field show through
    // dimmed.
    Backdrop(at, {kWidth, 1000.0f}, "").SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    LegacyWidgets::Sprite("Device", at, {}, {760, 520}, 1, Picture("MENU/DEVICE"));
    // The bracketed codes are label markup: the first turns the text yellow, [-] ends the colour.
    Label("Title", at, {0, 215, 0}, {600, 50}, 34, 22).SetText("[FFFF00]P-LINKER[-]");
    // Returns a pointer to fit the controller's fields. Columns stand at x -240, 0 and 240, rows
    // at y 90 and -70; the cancel button takes the sixth place but is built apart, with its own
    // picture and a height of 80 instead of 130.
    const auto button = [&](const char* name, float x, float y, const char* caption) {
        return &CaptionButton(name, at, {x, y, 0}, {220, 130}, "MENU/DEVICE-BUTTON", caption);
    };
    device->profileButton = button("ProfileButton", -240, 90, "PROFILE");
    device->partyButton = button("PartyButton", 0, 90, "PARTY");
    device->databaseButton = button("DatabaseButton", 240, 90, "DATABASE");
    device->backpackButton = button("BackpackButton", -240, -70, "BACKPACK");
    device->skillsButton = button("SkillsButton", 0, -70, "SKILLS");
    device->cancelButton = &CaptionButton("CancelButton", at, {240, -70, 0}, {220, 80}, "MENU/DEVICE-CANCEL", "CANCEL");
}

// One row of the backpack's list; the hand points at its left edge.
void BuildBackpackSlot(GameObject& root) {
    const auto normal = Picture("MENU/ITEM-SLOT");
    auto* widget = root.AddComponent<engine::WidgetSprite>();
    // The list built by BuildBackpack steps by 55, so a height of 52 leaves 3 units between rows.
    widget->SetSize(420, 52);
    widget->SetDepth(kGridCellDepth);
    widget->SetSprite(normal);
    root.AddComponent<engine::TouchArea>();
    root.AddComponent<engine::WidgetButton>()->SetSprites(normal, nullptr, nullptr, normal);
    engine::Transform& at = root.transform();
    // Built without a picture, as the labels below are without text: the template knows no item.
    // The text lies one depth above the icon, and BuildBackpack puts its selection frame one above
    // the text.
    LegacyWidgets::Sprite("Icon", at, {-180, 0, 0}, {40, 40}, kGridCellDepth + 1, nullptr);
    Label("Name", at, {-10, 9, 0}, {300, 26}, 22, kGridCellDepth + 2, TextAnchor::MiddleLeft);
    Label("Description", at, {10, -13, 0}, {340, 20}, 14, kGridCellDepth + 2, TextAnchor::MiddleLeft);
    Label("Amount", at, {172, 0, 0}, {60, 30}, 22, kGridCellDepth + 2, TextAnchor::MiddleRight);
}

// Builds the backpack: the party column on the left, the item list on the right, then the question
// and message boxes over both. The controller is added first so that the parts can be stored in
// its fields as they are made; the rows themselves come from the separate slot template.
void BuildBackpack(GameObject& root) {
    auto* screen = root.AddComponent<BackpackScreenController>();
    const Frame frame = ScreenFrame(root, MenuLayer(), "BACKPACK");
    engine::Transform& at = *frame.at;
    screen->bottomLabel = frame.bottom;
    screen->exitButton = frame.exit;
    PartyColumn(at, kPartyX, screen->partySlots);

    GameObject* panel = nullptr;
    GameObject& grid =
        ScrollingGrid(at, {250, -20, 0}, {560, 560}, MenuLayer(), kScreenDepth + 5, {420, 55}, 1, &panel);
    // Both fields refer to one object, since ScrollingGrid puts the clipping panel and the scroll
    // component on the same one. The grid it returns is that object's child.
    screen->scrollPanel = panel;
    screen->itemScrollView = panel;
    screen->scrollGrid = &grid;
    screen->normalItemSlotSprite = Picture("MENU/ITEM-SLOT");
    screen->selectedItemSlotSprite = Picture("MENU/ITEM-SLOT-SELECTED");
    // A child of the grid, so it moves with the rows while they scroll. It starts hidden, as no
    // row is chosen yet.
    engine::WidgetSprite& hand =
        LegacyWidgets::Sprite("ScrollHandCursor", grid.transform(), {}, {}, 30, Picture("HAND"));
    hand.gameObject().AddComponent<HandCursor>();
    hand.gameObject().SetActive(false);
    screen->scrollHandCursor = &hand;
    engine::WidgetSprite& selector = LegacyWidgets::Sprite("ScrollSelector", grid.transform(), {}, {},
                                                           kGridCellDepth + 3, Picture("MENU/ITEM-FRAME"));
    selector.gameObject().SetActive(false);
    screen->scrollSelector = &selector;
    // The arrows hang on the screen's root, outside the clipped panel, so they neither scroll nor
    // get cut off. The panel ends at x 530 and runs from y 260 down to -300; the arrows stand at x
    // 560, 10 units inside its top and bottom.
    screen->upArrow = &LegacyWidgets::Sprite("UpArrow", at, {560, 250, 0}, {}, 22, Picture("UP"));
    screen->downArrow = &LegacyWidgets::Sprite("DownArrow", at, {560, -290, 0}, {}, 22, Picture("DOWN"));

    Keep(QuestionBox("UseDialog", at, MenuLayer(), kBoxDepth, *screen, &BackpackScreenController::UseDialogYesPressed,
                     &BackpackScreenController::UseDialogNoPressed),
         screen->useDialogBox, screen->useDialogLabel, screen->useDialogYesLabel, screen->useDialogNoLabel);
    // A bare frame without yes and no buttons, on the notice depth instead of the depth of the
    // question box.
    Question message = QuestionFrame("MessageBox", at, MenuLayer(), kNoticeDepth);
    screen->messageBox = message.root;
    screen->messageBoxLabel = message.label;
}

void BuildParty(GameObject& root) {
    auto* screen = root.AddComponent<PartyScreenController>();
    const Frame frame = ScreenFrame(root, MenuLayer(), "PARTY");
    engine::Transform& at = *frame.at;
    screen->bottomLabel = frame.bottom;
    screen->backButton = frame.exit;
    PartyColumn(at, kPartyX, screen->partySlots);
    screen->whatToDoLabel = &Label("WhatToDo", at, {300, 240, 0}, {560, 80}, 28, 22);
    screen->whatToDoLabel->SetWrap(true);
    // CaptionButton overwrites this pointer on each call, so it has to be copied into the screen's
    // field before the next button is made. Otherwise two fields would share one label.
    engine::WidgetLabel* caption = nullptr;
    // The three captions start empty, which is why the screen is given the labels as well as the
    // buttons. The buttons step down by 120 and are 90 high, leaving 30 between them.
    screen->swapButton = &CaptionButton("SwapButton", at, {300, 110, 0}, {280, 90}, "MENU/SIDE-BUTTON", "", &caption);
    screen->swapLabel = caption;
    screen->infoButton = &CaptionButton("InfoButton", at, {300, -10, 0}, {280, 90}, "MENU/SIDE-BUTTON", "", &caption);
    screen->infoLabel = caption;
    screen->releaseButton =
        &CaptionButton("ReleaseButton", at, {300, -130, 0}, {280, 90}, "MENU/SIDE-BUTTON", "", &caption);
    screen->releaseLabel = caption;
    Keep(QuestionBox("ReleaseBox", at, MenuLayer(), kBoxDepth, *screen, &PartyScreenController::ReleaseYesPressed,
                     &PartyScreenController::ReleaseNoPressed),
         screen->releaseBoxContainer, screen->releaseBoxLabel, screen->releaseBoxYesLabel, screen->releaseBoxNoLabel);
    // True asks for the form for a party unit, with level, experience and skill slots in place of
    // the description text.
    screen->infoBox = &InfoPanel(at, MenuLayer(), true);
}

// A grid cell of the database and the storage box: a button over the cell.
void GridCell(GameObject& root, const char* label) {
    const auto normal = Picture("MENU/GRID-SLOT");
    auto* widget = root.AddComponent<engine::WidgetSprite>();
    // The grids of both screens step by 190 x 180, so 10 units stay free between neighbouring
    // cells in each direction.
    widget->SetSize(180, 170);
    widget->SetDepth(kGridCellDepth);
    widget->SetSprite(normal);
    root.AddComponent<engine::TouchArea>();
    root.AddComponent<engine::WidgetButton>()->SetSprites(normal, nullptr, nullptr, normal);
    // The child's name is the one thing that differs between the two screens: "LVLLabel" in the
    // storage box, "IDLabel" in the database. It sits in the upper right, in front of the picture.
    Label(label, root.transform(), {40, 64, 0}, {90, 30}, 22, kGridCellDepth + 4, TextAnchor::MiddleRight);
}

void BuildGridPicture(GameObject& root) {
    auto* widget = root.AddComponent<engine::WidgetSprite>();
    // The pivot is the middle of the lower edge, so pictures of different heights stand on the
    // same line instead of being centred on it.
    widget->SetPivot({0.5f, 0.0f});
    widget->SetDepth(kGridCellDepth + 1);
    // There is no picture yet, so the size stays zero; it has to be set along with the picture.
    widget->SetSize(0, 0);
}

void BuildGridSelector(GameObject& root) {
    auto* widget = root.AddComponent<engine::WidgetSprite>();
    const auto frame = Picture("MENU/SELECTOR");
    widget->SetSprite(frame);
    // 8 more than the 180 x 170 cell both ways: the frame reaches 4 units past each edge and still
    // fits the 190 x 180 step.
    widget->SetSize(188, 178);
    widget->SetDepth(kGridCellDepth + 5);
    root.AddComponent<DatabaseSelector>();
}

void BuildGridHand(GameObject& root) {
    auto* widget = root.AddComponent<engine::WidgetSprite>();
    const auto hand = Picture("HAND");
    widget->SetSprite(hand);
    // Takes the size of the picture, or 64 x 48 when Picture returned none, so that the null is
    // never read.
    widget->SetSize(hand ? static_cast<int>(hand->Size().x) : 64, hand ? static_cast<int>(hand->Size().y) : 48);
    widget->SetDepth(kGridCellDepth + 6);
    root.AddComponent<HandCursor>();
}

// The captured and seen counts in the header of the database and the storage box.
template <class Screen> void Counts(engine::Transform& at, Screen& screen) {
    // Works for any screen class with four label fields of these names. Captions are right-aligned
    // and amounts left-aligned so that they meet: the first caption ends at -420 and its amount
    // begins at -415, the second pair meets at -120 and -115. They share the header's height with
    // the title, which would overlap them.
    screen.capturedLabel =
        &Label("CapturedLabel", at, {-520, kTop - 45, 0}, {200, 40}, 24, 22, TextAnchor::MiddleRight);
    screen.capturedAmountLabel =
        &Label("CapturedAmount", at, {-370, kTop - 45, 0}, {90, 40}, 28, 22, TextAnchor::MiddleLeft);
    screen.discoveredLabel =
        &Label("DiscoveredLabel", at, {-220, kTop - 45, 0}, {200, 40}, 24, 22, TextAnchor::MiddleRight);
    screen.discoveredAmountLabel =
        &Label("DiscoveredAmount", at, {-70, kTop - 45, 0}, {90, 40}, 28, 22, TextAnchor::MiddleLeft);
}

void BuildDatabase(GameObject& root) {
    auto* screen = root.AddComponent<DatabaseScreenController>();
    const Frame frame = ScreenFrame(root, MenuLayer(), "");
    engine::Transform& at = *frame.at;
    screen->bottomBarLabel = frame.bottom;
    Counts(at, *screen);
    screen->backButton = &frame.exit->gameObject();
    // The width is 60 for the hand, six columns of 190 (1140) and 40 to spare. A change of column
    // count or cell width has to fit this sum.
    screen->grid.scrollGrid =
        &ScrollingGrid(at, {0, -15, 0}, {1240, 560}, MenuLayer(), kScreenDepth + 5, {190, 180}, 6);
    screen->questionSprite = Picture("MENU/QUESTION");
    screen->capturedSprite = Picture("MENU/CAPTURED");
    // False asks for the form with a description text. The panel's level, experience and skill
    // fields stay unset, so code shared with the unit form has to allow for that.
    screen->infoRoot = &InfoPanel(at, MenuLayer(), false);
}

void BuildProfile(GameObject& root) {
    auto* screen = root.AddComponent<ProfileScreenController>();
    const Frame frame = ScreenFrame(root, MenuLayer(), "PROFILE");
    engine::Transform& at = *frame.at;
    screen->bottomLabel = frame.bottom;
    screen->exitButton = frame.exit;
    LegacyWidgets::Sprite("Card", at, {0, 10, 0}, {640, 420}, 1, Picture("MENU/PROFILE"));
    screen->nameLabel = &Label("NameLabel", at, {0, 160, 0}, {580, 56}, 40, 22);
    // Field puts the value's left edge 120 to the right of the given x, so these values run from
    // -80 to 220, inside the 640-wide card. The five rows are 50 apart.
    screen->timeLabel = &Field("TimeLabel", at, {-200, 80, 0}, "TIME", 300);
    screen->timeLabel->SetText("--:--");
    screen->levelLabel = &Field("LevelLabel", at, {-200, 30, 0}, "LEVEL", 300);
    screen->levelLabel->SetText("-");
    screen->coinsLabel = &Field("CoinsLabel", at, {-200, -20, 0}, "GOLD", 300);
    screen->diamondsLabel = &Field("DiamondsLabel", at, {-200, -70, 0}, "GEMS", 300);
    screen->capturedLabel = &Field("CapturedLabel", at, {-200, -120, 0}, "CAUGHT", 300);
}

void BuildSkillLock(GameObject& root) {
    GameObject* lock = GameObject::Create("Lock", &root.transform());
    // The badge is 40 high and set 30 below the centre, so over a 96-high skill slot it spans -10
    // to -50 and covers the lower edge. Its depths of 40 and 41 keep it in front of the slot's 30.
    lock->transform().SetLocalPosition({0, -30, 0});
    auto* badge = lock->AddComponent<engine::WidgetSprite>();
    badge->SetSprite(Picture("MENU/LOCK"));
    badge->SetSize(84, 40);
    badge->SetDepth(40);
    Label("Label", lock->transform(), {}, {80, 36}, 20, 41);
}

void BuildSkills(GameObject& root) {
    auto* screen = root.AddComponent<SkillScreenController>();
    const Frame frame = ScreenFrame(root, MenuLayer(), "SKILLS");
    engine::Transform& at = *frame.at;
    screen->bottomBarLabel = frame.bottom;
    frame.bottom->SetWrap(true);
    screen->exitButton = frame.exit;
    PartyColumn(at, kPartyX, screen->partySlots);
    // Must be set before the loop below, which gives this picture to every slot it builds.
    screen->normalSkillSlotSprite = Picture("MENU/SKILL-SLOT");
    screen->activeSkillSlotSprite = Picture("MENU/SKILL-SLOT-ACTIVE");
    // Fifteen slots, row by row. The number in the name equals the position in skillSlots: row 1,
    // column 2 is SkillSlot7 at x 280, y 40. Building them in another order would break that
    // match.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            engine::WidgetButton& slot = LegacyWidgets::Button(
                "SkillSlot" + std::to_string(row * 5 + column), at,
                {30.0f + 125.0f * static_cast<float>(column), 190.0f - 150.0f * static_cast<float>(row), 0}, {96, 96},
                30, screen->normalSkillSlotSprite);
            slot.SetSprites(screen->normalSkillSlotSprite, nullptr, nullptr, screen->normalSkillSlotSprite);
            screen->skillSlots.emplace_back(&slot.gameObject());
        }
    }
}

void BuildHatcherySlot(GameObject& root) {
    GridCell(root, "LVLLabel");
}

// Builds the storage box. Unlike the other screens it uses the widgets' own layer and makes a
// camera for it, and it wires its exit, side, cancel and OK buttons right here. The deposit
// column, the boxes and the info panel start hidden.
void BuildHatchery(GameObject& root) {
    auto* screen = root.AddComponent<HatcheryScreenController>();
    const int layer = LegacyWidgets::kLayer;
    // Wide enough for the 1334-unit layout on any screen shape.
    const float aspect = static_cast<float>(std::max(1, engine::Screen::width())) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    // A child of the root, so the camera comes and goes with the screen.
    auto* camera = GameObject::Create("HatcheryCamera", &root.transform())->AddComponent<engine::Camera>();
    // The size is half the visible height. On a 4:3 screen 667 / 1.333 gives about 500, so the
    // full width fits; on a 2:1 screen 333.5 is too little and kTop, 375, wins. Width and height
    // are held to at least 1 so that the aspect is never 0 or a division by zero.
    camera->SetOrthographicSize(std::max(kTop, kWidth / 2.0f / aspect));
    // One bit per layer: this camera draws the storage box's layer and nothing else. A part built
    // on another layer would not appear in it.
    camera->SetCullingMask(1u << layer);
    camera->SetDepth(kHatcheryCameraDepth);
    // Seen where the backdrop ends: a 2:1 screen shows 1500 units of width, the backdrop covers
    // 1334.
    camera->SetBackgroundColor(engine::Color::FromBytes(20, 32, 44));

    const Frame frame = ScreenFrame(root, layer, "");
    engine::Transform& at = *frame.at;
    screen->bottomBarLabel = frame.bottom;
    Counts(at, *screen);
    frame.exit->onClick().AddListener(*screen, &HatcheryScreenController::ExitButtonPressed);
    screen->backButton = &frame.exit->gameObject();
    // The width is exactly 60 for the hand plus five columns of 190. The panel's right edge lies
    // at 355, just short of the side buttons, which begin at 360.
    screen->grid.scrollGrid = &ScrollingGrid(at, {-150, -15, 0}, {1010, 560}, layer, kScreenDepth + 5, {190, 180}, 5);

    // Builds one button of the right-hand column and binds its click to a method of this screen.
    const auto side = [&](const char* name, float y, const char* caption, void (HatcheryScreenController::*press)()) {
        CaptionButton(name, at, {500, y, 0}, {280, 90}, "MENU/SIDE-BUTTON", caption)
            .onClick()
            .AddListener(*screen, press);
    };
    side("DepositButton", 190, "DEPOSIT", &HatcheryScreenController::DepositPressed);
    side("WithdrawButton", 80, "WITHDRAW", &HatcheryScreenController::WithdrawPressed);
    side("InfoButton", -30, "INFO", &HatcheryScreenController::InfoPressed);
    side("ReleaseButton", -140, "RELEASE", &HatcheryScreenController::ReleasePressed);

    // The deposit choice has a panel of its own above the screen, with its own dimming backdrop
    // and a second party column. It is switched off as a whole once built, so showing it takes one
    // call on the container.
    GameObject& deposit = PanelChild("PartyDepositContainer", at, {}, kInfoDepth, layer);
    Backdrop(deposit.transform(), {kWidth, 1000.0f}, "").SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    PartyColumn(deposit.transform(), -200, screen->partyDepositSlots);
    CaptionButton("CancelButton", deposit.transform(), {320, -200, 0}, {240, 84}, "BUTTON", "CANCEL")
        .onClick()
        .AddListener(*screen, &HatcheryScreenController::PartyDepositCancelPressed);
    deposit.SetActive(false);
    screen->partyDepositContainer = &deposit;

    Keep(QuestionBox("DepositAsk", at, layer, kBoxDepth, *screen, &HatcheryScreenController::PartyDepositYesPressed,
                     &HatcheryScreenController::PartyDepositNoPressed),
         screen->depositAskContainer, screen->depositAskLabel, screen->depositAskYesLabel, screen->depositAskNoLabel);
    Keep(QuestionBox("SendToParty", at, layer, kBoxDepth, *screen, &HatcheryScreenController::SendToPartyYesPressed,
                     &HatcheryScreenController::SendToPartyNoPressed),
         screen->sendToPartyContainer, screen->sendToPartyLabel, screen->sendToPartyYesLabel,
         screen->sendToPartyNoLabel);
    Keep(QuestionBox("ReleaseBox", at, layer, kBoxDepth, *screen, &HatcheryScreenController::ReleaseYesPressed,
                     &HatcheryScreenController::ReleaseNoPressed),
         screen->releaseBoxContainer, screen->releaseBoxLabel, screen->releaseBoxYesLabel, screen->releaseBoxNoLabel);
    // QuestionFrame makes no buttons, so the single OK button is added by hand, and just this
    // label is kept along with the root.
    Question notice = QuestionFrame("Notice", at, layer, kNoticeDepth);
    CaptionButton("OKButton", notice.root->transform(), {0, -90, 0}, {240, 84}, "BUTTON", "OK")
        .onClick()
        .AddListener(*screen, &HatcheryScreenController::SendToPartyConfirmationOKPressed);
    screen->sendToPartyConfirmationContainer = notice.root;
    screen->sendToPartyConfirmationLabel = notice.label;
    screen->infoRoot = &InfoPanel(at, layer, true);
}

} // namespace

int MenuScreenTemplates::Layer() {
    return FieldScreenScene::kInterfaceLayer;
}

// Ties each template name to the function that furnishes a fresh object. Nothing is built here,
// and a name has no builder until this has run, so it must come before the first of these screens
// is opened.
void MenuScreenTemplates::Register() {
    engine::Templates::Register(PLinkerController::kTemplate, BuildDevice);
    engine::Templates::Register(PLinkerController::kWorldTemplate, BuildDevice);
    engine::Templates::Register(BackpackScreenController::kTemplate, BuildBackpack);
    engine::Templates::Register(BackpackScreenController::kSlotTemplate, BuildBackpackSlot);
    engine::Templates::Register(PartyScreenController::kTemplate, BuildParty);
    engine::Templates::Register(HatcheryScreenController::kTemplate, BuildHatchery);
    engine::Templates::Register(HatcheryScreenController::kSlotTemplate, BuildHatcherySlot);
    engine::Templates::Register(DatabaseScreenController::kTemplate, BuildDatabase);
    // GridCell needs the label's name besides the object, so a lambda supplies it;
    // BuildHatcherySlot does the same for the storage box.
    engine::Templates::Register(DatabaseScreenController::kSlotTemplate,
                                [](GameObject& root) { GridCell(root, "IDLabel"); });
    engine::Templates::Register(ProfileScreenController::kTemplate, BuildProfile);
    engine::Templates::Register(SkillScreenController::kTemplate, BuildSkills);
    engine::Templates::Register(SkillScreenController::kLockTemplate, BuildSkillLock);
    // The three grid pieces are registered once under MenuGrid's names and not per screen.
    engine::Templates::Register(MenuGrid::kPictureTemplate, BuildGridPicture);
    engine::Templates::Register(MenuGrid::kSelectorTemplate, BuildGridSelector);
    engine::Templates::Register(MenuGrid::kHandTemplate, BuildGridHand);
}
