// The templates "Velk/ENGINE/VelkZarnPadContainer" and its tablet twin: the dark layer, the device with
// its main buttons, the profile, appearance, database, party and settings pages, the save box, the online
// entry window, the screen-edge margins and, along the top, the header bar, the titles and the exit
// button.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "menus/VelkZarnPad.h"
#include "platform/UIMargins.h"
#include "platform/display/ChangeCanvasMatchingWhenSquareScreen.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"
#include "services/text/LocalizedTextLabel.h"

#include <string>

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Ref;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

constexpr int kSortingOrder = 35;
const Color kGold = Color::FromBytes(255, 192, 0);
// Children are placed from the page's centre, so x runs from -480 to 480 and y from -250 to 250.
constexpr Vector2 kPageSize{960, 500};

// Lines of "ui/zarnpad" that the template shows.
enum Line {
    // Each value is the number of a text line and the rest count up from here, so `kNoLine` comes
    // to 42. A name put in the middle would shift all the captions after it; new ones belong at
    // the end or need their own number.
    kProfileLine = 1,
    kPartyLine,
    kDatabaseLine,
    kSaveLine,
    kSettingsLine,
    kMenuLine,
    kBackLine,
    kNameLine,
    kPlaytimeLine,
    kGoldLine,
    kDiamondsLine,
    kCapturedLine,
    kSupportLine,
    kChangeLine,
    kAppearanceLine,
    kCatalogueLine,
    kElementLine,
    kRarenessLine,
    kHPLine,
    kSTALine,
    kATKLine,
    kDEFLine,
    kSPDLine,
    kSFXLine,
    kMusicLine,
    kGyroscopeLine,
    kTextSFXLine,
    kLowFPSLine,
    kSpeedLine,
    kFullscreenLine,
    kExitGameLine,
    kBackgroundLine,
    kOnlineLine,
    kHotkeyLine,
    kSwapLine,
    kSkillsLine,
    kInfoLine,
    kReleaseLine,
    kEmptyPartyLine,
    kReleaseQuestionLine,
    kYesLine,
    kNoLine,
    kCloudLine = 45,
    kLoadLine,
    kOnlineQuestionLine,
};

// Dereferences without a check, so it may only be given elements that have a `RectTransform`.
RectTransform& RectOf(engine::Component& element) {
    return *element.GetComponent<RectTransform>();
}

std::shared_ptr<engine::Sprite> Art(const std::string& name) {
    return VelkCache::GetPictureSprite("ZarnPad/" + name);
}

// Builds a picture that lets presses through to what lies under it. Anything that should catch
// them has to switch the raycast target back on, as `AddButton` and `PageRoot` do.
engine::Image& Art(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                   const std::string& picture) {
    engine::Image& image = Panel(name, parent, position, size, Color::White());
    image.SetSprite(Art(picture));
    image.SetRaycastTarget(false);
    return image;
}

// A label of line `line` of the device's texts, written again after a language change.
engine::Text& Caption(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int line,
                      int fontSize, Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter) {
    engine::Text& label =
        Label(name, parent, position, size, GameStrings::Get(VelkZarnPad::kTexts, line), fontSize, color, alignment);
    auto* localized = label.gameObject().AddComponent<LocalizedTextLabel>();
    localized->stringPath = std::string(VelkZarnPad::kTexts) + "/" + std::to_string(line);
    localized->checkForLanguageChanges = true;
    return label;
}

// A label for text that isn't a fixed line: it starts empty, gets no `LocalizedTextLabel`, and
// whoever fills it must write it again after a language change. Rich text is on, so markup in the
// value is rendered and not shown as typed.
engine::Text& Value(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int fontSize,
                    TextAnchor alignment = TextAnchor::MiddleLeft) {
    engine::Text& label = Label(name, parent, position, size, "", fontSize, Color::White(), alignment);
    label.SetRichText(true);
    return label;
}

// Pictures from `Art` ignore presses, so without the raycast target the button would never be hit.
// No listener is added, which leaves the caller free to bind one later.
engine::Button& AddButton(engine::Image& face) {
    face.SetRaycastTarget(true);
    return *face.gameObject().AddComponent<engine::Button>();
}

// For operations without arguments. Slots that must pass their index bind a lambda instead.
void Pressable(engine::Image& face, VelkZarnPad& pad, void (VelkZarnPad::*operation)()) {
    AddButton(face).onClick().AddListener(pad, operation);
}

// A main button of the device's screen: its picture with the page's name under it.
RectTransform& MainButton(const std::string& name, Transform& screen, Vector2 position, const std::string& picture,
                          int line, VelkZarnPad& pad, void (VelkZarnPad::*operation)()) {
    engine::Image& face = Art(name, screen, position, {250, 140}, picture);
    Pressable(face, pad, operation);
    // The face is 140 high, so its lower edge is at -70; the caption covers -68 to -28 and stays
    // just inside the picture.
    Caption("Label", face.transform(), {0, -48}, {240, 40}, line, 26, Color::White());
    return RectOf(face);
}

// A small button on the device's frame under its screen.
RectTransform& FrameButton(const std::string& name, Transform& pad, Vector2 position, int line, VelkZarnPad& device,
                           void (VelkZarnPad::*operation)()) {
    engine::Image& face = Art(name, pad, position, {150, 50}, "FrameButton");
    Pressable(face, device, operation);
    Caption("Label", face.transform(), {}, {150, 50}, line, 20, Color::White());
    return RectOf(face);
}

void BuildDevice(VelkZarnPad& pad, Transform& frame) {
    engine::Image& body = Art("ZarnPad", frame, {}, {640, 460}, "Device");
    RectTransform& rect = RectOf(body);
    // Starts tilted and shrunk, out of sight past the frame's lower left corner. Its centre is 420
    // left of that corner, and at scale 0.7 and 40 degrees it reaches about 275 to each side, so
    // its right end is still some 145 outside. A larger scale or a nearer position would let it
    // peep in before the opening.
    rect.SetAnchor({0, 0});
    rect.SetAnchoredPosition({-420, -320});
    rect.transform().SetLocalRotationZ(40);
    rect.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    pad.zarnPad = &rect;
    engine::Image& screen = Art("ZarnPadScreen", body.transform(), {0, 25}, {570, 350}, "Screen");
    pad.zarnPadScreen = &RectOf(screen);
    // The buttons are children of the body and not of the screen picture, so they move, turn and
    // scale with the device. They are made after the screen and so lie over it, and their
    // positions count from the body's centre.
    Transform& buttons = body.transform();
    pad.profileButton = &MainButton("ProfileButton", buttons, {-138, 104}, "ButtonProfile", kProfileLine, pad,
                                    &VelkZarnPad::EnterProfileSubMenu);
    pad.teamButton =
        &MainButton("TeamButton", buttons, {138, 104}, "ButtonParty", kPartyLine, pad, &VelkZarnPad::EnterPartySubMenu);
    pad.databaseButton = &MainButton("DatabaseButton", buttons, {-138, -54}, "ButtonDatabase", kDatabaseLine, pad,
                                     &VelkZarnPad::EnterDatabaseSubMenu);
    pad.saveButton =
        &MainButton("SaveButton", buttons, {138, -54}, "ButtonSave", kSaveLine, pad, &VelkZarnPad::SaveButtonPressed);
    pad.settingsButton =
        &FrameButton("SettingsButton", buttons, {200, -192}, kSettingsLine, pad, &VelkZarnPad::SettingsButtonPressed);
    // The online entry is found by its name; `multiplayerButton` stays unset.
    FrameButton("MultiplayerButton", buttons, {-200, -192}, kOnlineLine, pad, &VelkZarnPad::MultiplayerButtonPressed);
    engine::Text& hotkey = Caption("SettingsHotkey", buttons, {200, -250}, {240, 36}, kHotkeyLine, 18, kGold);
    // Hidden from the start; the pad keeps the object so that the hint can be switched on where it
    // applies.
    hotkey.gameObject().SetActive(false);
    pad.settingsHotkey = &hotkey.gameObject();
}

// The page root: the page picture, hidden, of the page size.
RectTransform& PageRoot(const std::string& name, Transform& frame) {
    // All three pages share this size and centre, so they cover the same area of the frame.
    engine::Image& root = Art(name, frame, {}, kPageSize, "Page");
    // `Art` switched this off. The page needs it on so that presses between its controls stop here
    // and don't reach the device's buttons under it.
    root.SetRaycastTarget(true);
    root.gameObject().SetActive(false);
    return RectOf(root);
}

// A scrolling list of four columns: scroll view, viewport and the content rectangle the slots go in.
Transform& ScrollGrid(Transform& page, Vector2 position, Vector2 size, Vector2 cell) {
    RectTransform& view = Node("Scroll", page, position, size);
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    // Four columns always fit the width, so the list only moves up and down.
    scroll->SetHorizontal(false);
    // The viewport's pivot is its top edge, where the content's top rests at local position 0.
    RectTransform& viewport = Node("Viewport", view.transform(), {}, size);
    viewport.SetPivot({0.5f, 1});
    // With the pivot on the top edge, half the height lifts the viewport back over the view: for a
    // height of 420 the edge is at 210.
    viewport.SetAnchoredPosition({0, size.y / 2});
    // Cuts off the rows that have scrolled out of the viewport; without it they would run over the
    // heading and the page's border.
    viewport.gameObject().AddComponent<engine::RectMask>();
    RectTransform& content = Node("Content", viewport.transform(), {}, size);
    // Anchored and pivoted at the top centre, the content grows downwards as rows are added and
    // its first row stays in place.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    auto* grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({14, 14});
    grid->SetPadding(8, 8, 8, 8);
    // The cell width has to suit the four columns. Cells of 206 need 4 x 206 + 3 x 14 + 2 x 8 =
    // 882 of the 900 available, so wider cells would soon be cut off by the viewport's mask.
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount, 4);
    // The content's height follows its rows, which is what gives the view something to scroll.
    // Five rows of 136 come to 5 x 136 + 4 x 14 + 16 = 752 in a viewport of 420.
    grid->SetResizeToContent(true);
    scroll->SetViewport(&viewport);
    scroll->SetContent(&content);
    return content.transform();
}

// A caption with its value to the right, as the record and the info page list them.
engine::Text& Row(const std::string& name, Transform& parent, Vector2 at, int line, float valueX) {
    // `valueX` is the distance between the two centres, not a gap. With both 300 wide, a caption
    // at -290 covers -440 to -140 and a value 290 further on covers -150 to 150. The caption's
    // object takes the value's name with "Caption" added, so the two stay distinct.
    Caption(name + "Caption", parent, at, {300, 44}, line, 26, kGold, TextAnchor::MiddleLeft);
    return Value(name, parent, {at.x + valueX, at.y}, {300, 44}, 28);
}

void BuildProfile(VelkZarnPad& pad, Transform& frame) {
    RectTransform& root = PageRoot("ProfileSubMenu", frame);
    pad.profileSubMenu = &root;
    // The record and the appearance page are siblings under one root, so either can be shown
    // without closing the profile page.
    RectTransform& main = Node("ProfileMainPage", root.transform(), {}, kPageSize);
    pad.profileMainPage = &main;
    Transform& record = main.transform();
    constexpr float kLeft = -290;
    pad.profilePlayerNameLabel = &Row("ProfilePlayerNameLabel", record, {kLeft, 180}, kNameLine, 290);
    pad.profilePlaytimeLabel = &Row("ProfilePlaytimeLabel", record, {kLeft, 115}, kPlaytimeLine, 290);
    pad.profileCoinsLabel = &Row("ProfileCoinsLabel", record, {kLeft, 50}, kGoldLine, 290);
    // A node of its own around the diamonds row, so that caption and value can be hidden together.
    // It has the page's size and centre, so the row's coordinates are on the same scale as those
    // of its neighbours.
    RectTransform& diamonds = Node("DiamondsDetailsHeader", record, {}, kPageSize);
    pad.diamondsDetailsHeader = &diamonds.gameObject();
    pad.profileDiamondsLabel = &Row("ProfileDiamondsLabel", diamonds.transform(), {kLeft, -15}, kDiamondsLine, 290);
    pad.profileZarnlingLabel = &Row("ProfileZarnlingLabel", record, {kLeft, -80}, kCapturedLine, 290);
    pad.profileSupportLabel = &Row("ProfileSupportLabel", record, {kLeft, -145}, kSupportLine, 290);

    Art("AvatarFrame", record, {290, 40}, {300, 300}, "AvatarFrame");
    pad.playerBodyDisplay = &Panel("PlayerBodyDisplay", record, {250, 40}, {96, 144}, Color::White());
    pad.playerBodyDisplay->SetRaycastTarget(false);
    // The animator gives the frames their own size; the record shows them three times as large.
    pad.playerBodyDisplay->transform().SetLocalScale({3, 3, 1});
    pad.petBodyDisplay = &Panel("PetBodyDisplay", record, {360, 4}, {72, 72}, Color::White());
    pad.petBodyDisplay->SetRaycastTarget(false);
    pad.petBodyDisplay->transform().SetLocalScale({2.5f, 2.5f, 1});
    engine::Image& change = Art("ChangeAvatarButton", record, {290, -178}, {300, 64}, "WideButton");
    Pressable(change, pad, &VelkZarnPad::profileChangeButtonPressed);
    Caption("Label", change.transform(), {}, {300, 64}, kChangeLine, 24);
    pad.changeAvatarButton = &RectOf(change);

    RectTransform& appearance = Node("ProfileChangePage", root.transform(), {}, kPageSize);
    // The record is the page that shows first; this one waits until it is opened.
    appearance.gameObject().SetActive(false);
    pad.profileChangePage = &appearance;
    Caption("Heading", appearance.transform(), {0, 215}, {800, 50}, kAppearanceLine, 30, kGold);
    Transform& content = ScrollGrid(appearance.transform(), {0, -25}, {900, 420}, {200, 190});
    // One slot is built in full, switched off and handed to the pad as the template for the list.
    // Its button has no listener here, so each slot made from it needs its own.
    engine::Image& slot = Art("AvatarSlot", content, {}, {200, 190}, "Slot");
    RectOf(slot).SetPivot({0.5f, 1});
    AddButton(slot);
    engine::Image& display = Panel("Display", slot.transform(), {0, 0}, {96, 144}, Color::White());
    display.SetRaycastTarget(false);
    display.transform().SetLocalScale({2.5f, 2.5f, 1});
    Art("Lock", slot.transform(), {68, 62}, {48, 48}, "Lock");
    // The lock starts visible and the equipped mark hidden, so a slot shows as locked until it is
    // filled in.
    Art("Equipped", slot.transform(), {68, -62}, {48, 48}, "Equipped").gameObject().SetActive(false);
    slot.gameObject().SetActive(false);
    pad.changeAvatarSlotTemplate = &slot.gameObject();
}

void BuildDatabaseInfo(VelkZarnPad& pad, Transform& page) {
    // Opaque: the database grid under it must not show through.
    engine::Image& info = Panel("DatabaseInfoPage", page, {}, kPageSize, Color::FromBytes(8, 12, 30, 255));
    // It has the full page size and is built last on the database page, so once shown it covers
    // the grid, the count and the cursor.
    info.gameObject().SetActive(false);
    pad.databaseInfoPage = &info.gameObject();
    Transform& at = info.transform();
    Art("PictureFrame", at, {-250, 30}, {300, 320}, "AvatarFrame");
    pad.databaseInfoMonsterDisplay = &Panel("DatabaseInfoMonsterDisplay", at, {-250, 40}, {128, 128}, Color::White());
    pad.databaseInfoMonsterDisplay->SetRaycastTarget(false);
    pad.databaseInfoMonsterDisplay->transform().SetLocalScale({1.8f, 1.8f, 1});
    pad.databaseInfoElementIcon = &Panel("DatabaseInfoElementIcon", at, {-370, 165}, {32, 32}, Color::White());
    pad.databaseInfoElementIcon->SetRaycastTarget(false);
    pad.databaseInfoCapturedIcon = &Art("DatabaseInfoCapturedIcon", at, {-130, 165}, {36, 36}, "Captured");
    pad.databaseInfoNameLabel =
        &Value("DatabaseInfoNameLabel", at, {200, 200}, {520, 50}, 34, TextAnchor::MiddleCenter);
    // Captions centred at 90 and values 250 further right keep the rows clear of the picture
    // frame, which ends at -100. The rows step down by 44, exactly a row's height: 140, 96, 52 and
    // so on to -124.
    constexpr float kCaptionX = 90;
    pad.databaseInfoElementLabel = &Row("DatabaseInfoElementLabel", at, {kCaptionX, 140}, kElementLine, 250);
    pad.databaseInfoRarenessLabel = &Row("DatabaseInfoRarenessLabel", at, {kCaptionX, 96}, kRarenessLine, 250);
    pad.databaseInfoHPLabel = &Row("DatabaseInfoHPLabel", at, {kCaptionX, 52}, kHPLine, 250);
    pad.databaseInfoSTALabel = &Row("DatabaseInfoSTALabel", at, {kCaptionX, 8}, kSTALine, 250);
    pad.databaseInfoATKLabel = &Row("DatabaseInfoATKLabel", at, {kCaptionX, -36}, kATKLine, 250);
    pad.databaseInfoDEFLabel = &Row("DatabaseInfoDEFLabel", at, {kCaptionX, -80}, kDEFLine, 250);
    pad.databaseInfoSPDLabel = &Row("DatabaseInfoSPDLabel", at, {kCaptionX, -124}, kSPDLine, 250);
    engine::Image& evolution = Art("DatabaseInfoEvolutionBox", at, {0, -200}, {880, 60}, "EvolutionBox");
    // The label is a child of the box, so hiding this one object takes away both the picture and
    // the text.
    pad.databaseInfoEvolutionBox = &evolution.gameObject();
    pad.databaseInfoEvolutionLabel =
        &Value("DatabaseInfoEvolutionLabel", evolution.transform(), {}, {860, 56}, 26, TextAnchor::MiddleCenter);
}

void BuildDatabase(VelkZarnPad& pad, Transform& frame) {
    RectTransform& root = PageRoot("DatabaseSubMenu", frame);
    pad.databaseSubMenu = &root;
    Transform& page = root.transform();
    // Slightly larger than the 900 x 420 list, so it shows as a thin dark border around it. It
    // only darkens and must not take presses.
    engine::Image& black = Panel("DatabaseBlackWindow", page, {0, -25}, {910, 425}, Color{0, 0, 0, 0.45f});
    black.SetRaycastTarget(false);
    pad.databaseBlackWindow = &black.gameObject();
    Caption("CountCaption", page, {-200, 214}, {420, 44}, kCatalogueLine, 26, kGold, TextAnchor::MiddleRight);
    pad.databaseTotalCapturedLabel = &Value("DatabaseTotalCapturedLabel", page, {170, 214}, {300, 44}, 30);
    Transform& content = ScrollGrid(page, {0, -25}, {900, 420}, {206, 136});
    // The slot template of the database list, filled and handed over in the same way as the avatar
    // slot.
    engine::Image& slot = Art("DatabaseSlot", content, {}, {206, 136}, "DatabaseSlot");
    RectOf(slot).SetPivot({0.5f, 1});
    AddButton(slot);
    Panel("ElementIcon", slot.transform(), {-80, 45}, {32, 32}, Color::White()).SetRaycastTarget(false);
    engine::Image& display = Panel("MonsterDisplay", slot.transform(), {0, 14}, {128, 128}, Color::White());
    display.SetRaycastTarget(false);
    // The picture keeps its 128 x 128 rectangle and is drawn at about 79, which leaves room for
    // the name under it and the icons in the corners.
    display.transform().SetLocalScale({0.62f, 0.62f, 1});
    Value("NameLabel", slot.transform(), {0, -48}, {200, 34}, 22, TextAnchor::MiddleCenter);
    Art("CapturedIcon", slot.transform(), {80, 45}, {32, 32}, "Captured");
    slot.gameObject().SetActive(false);
    pad.databaseSlotTemplate = &slot.gameObject();
    // The arrow stands under the selected slot's lower edge, pointing up at it.
    RectTransform& cursor = Node("DatabaseCursor", page, {}, {44, 30});
    Art("Arrow", cursor.transform(), {0, -80}, {44, 30}, "Arrow");
    cursor.gameObject().SetActive(false);
    pad.databaseCursor = &cursor.gameObject();
    // Loaded here once and kept on the pad, so that filling the slots only has to swap sprites.
    pad.databaseQuestionMarkSprite = Art("QuestionMark");
    pad.databaseMissingIconSprite = Art("Missing");
    pad.databaseCapturedIconSprite = Art("Captured");
    BuildDatabaseInfo(pad, page);
}

// A party slot: its tinted face with the unit's picture, element, name, level, stamina, experience and
// health bar, and the rebirth mark.
engine::Image& PartySlot(VelkZarnPad& pad, Transform& page, int index, Vector2 at) {
    engine::Image& slot = Art("PartySlot" + std::to_string(index), page, at, {226, 200}, "PartySlot");
    // A lambda because the operation needs the slot's index. It holds a `Ref` and not a bare
    // pointer, and tests it first, so a press that comes after the pad is gone does nothing.
    AddButton(slot).onClick().AddListener([self = Ref<VelkZarnPad>(&pad), index] {
        if (self) {
            self->PartySlotPressed(index);
        }
    });
    Transform& in = slot.transform();
    engine::Image& display = Panel("MonsterDisplay", in, {-52, 30}, {128, 128}, Color::White());
    display.SetRaycastTarget(false);
    display.transform().SetLocalScale({0.7f, 0.7f, 1});
    Panel("ElementDisplay", in, {-100, 78}, {32, 32}, Color::White()).SetRaycastTarget(false);
    Art("RebirthDisplay", in, {94, 78}, {30, 30}, "Rebirth");
    Value("Name", in, {50, 52}, {120, 34}, 22, TextAnchor::MiddleCenter);
    Value("Level", in, {50, 18}, {120, 30}, 22, TextAnchor::MiddleCenter);
    Art("HPBack", in, {0, -38}, {210, 16}, "BarBack");
    engine::Image& bar = Panel("HPBar", in, {-103, -38}, {206, 12}, Color{0, 1, 0, 1});
    bar.SetRaycastTarget(false);
    // The pivot is at the left end, so the bar shrinks towards the left as its width or scale
    // falls. At full width it runs from -103 to 103 inside a back that runs from -105 to 105,
    // which leaves a rim of 2 at each end.
    RectOf(bar).SetPivot({0, 0.5f});
    Value("HPLabel", in, {-50, -62}, {110, 28}, 18, TextAnchor::MiddleCenter);
    Value("StaminaLabel", in, {60, -62}, {110, 28}, 18, TextAnchor::MiddleCenter)
        .SetColor(Color::FromBytes(90, 200, 255));
    Value("EXPLabel", in, {0, -86}, {220, 26}, 16, TextAnchor::MiddleCenter).SetColor(Color::FromBytes(31, 215, 255));
    return slot;
}

// The skills and info boxes lie over the slots right of the chosen one and over the whole sidebar.
constexpr Vector2 kPartyBoxAt{110, -5};
// With its centre at 110 the box runs from -190 to 410. The first slot column ends at -203 and
// stays in view, while the sidebar ends at 410 and is just covered. Moving the slots or the
// sidebar means checking these numbers again.
constexpr Vector2 kPartyBoxSize{600, 470};

void BuildSkillsBox(VelkZarnPad& pad, Transform& page) {
    engine::Image& box = Art("PartySkillsBox", page, kPartyBoxAt, kPartyBoxSize, "Box");
    box.gameObject().SetActive(false);
    pad.partySkillsBox = &RectOf(box);
    Transform& in = box.transform();
    Caption("Heading", in, {-110, 205}, {320, 40}, kSkillsLine, 28, kGold);
    // The three faces of a skill slot. The slots are built with the empty one, and the others are
    // kept for swapping in.
    pad.partySkillSlotEmptySprite = Art("SkillSlotEmpty");
    pad.partySkillSlotLockedSprite = Art("SkillSlotLocked");
    pad.partySkillSlotEquippedSprite = Art("SkillSlotEquipped");
    for (int i = 0; i < VelkZarnPad::kSkillSlots; ++i) {
        // Three to a row, left to right and then down: slot 4 has column 1 and row 1, so it stands
        // at (-110, 34). The whole number divisions come before the casts, as otherwise the rows
        // would drift.
        const Vector2 at{-210.0f + 100.0f * static_cast<float>(i % 3), 130.0f - 96.0f * static_cast<float>(i / 3)};
        engine::Image& slot = Art("SkillSlot" + std::to_string(i), in, at, {88, 88}, "SkillSlotEmpty");
        // Bound in the same guarded way as the party slots, with `i` copied so that each button
        // keeps its own index.
        AddButton(slot).onClick().AddListener([self = Ref<VelkZarnPad>(&pad), i] {
            if (self) {
                self->SkillSlotPressed(i);
            }
        });
        engine::Text& requirement = Label("Requirement", slot.transform(), {0, 0}, {80, 50}, "", 30, kGold);
        // Starts hidden, and its text is empty until a requirement is written into it.
        requirement.gameObject().SetActive(false);
        // The position in this array is the index the press passes on, so both must come from the
        // same `i`.
        pad.skillSlots[static_cast<std::size_t>(i)] = Ref<engine::Image>(&slot);
    }
    pad.partySkillElementDisplay = &Panel("PartySkillElementDisplay", in, {110, 150}, {32, 32}, Color::White());
    pad.partySkillElementDisplay->SetRaycastTarget(false);
    pad.partySkillNameLabel = &Value("PartySkillNameLabel", in, {170, 110}, {220, 40}, 24, TextAnchor::MiddleCenter);
    engine::Text& description =
        Value("PartySkillDescriptionLabel", in, {170, -10}, {210, 190}, 18, TextAnchor::UpperLeft);
    pad.partySkillDescriptionLabel = &description;
    pad.partySkillCostLabel = &Value("PartySkillCostLabel", in, {170, -140}, {220, 36}, 22, TextAnchor::MiddleCenter);
    // Only a node of the arrow's size; no picture is put into it here.
    RectTransform& cursor = Node("SkillsCursor", in, {}, {44, 30});
    cursor.gameObject().SetActive(false);
    pad.skillsCursor = &cursor.gameObject();
}

void BuildPartyInfo(VelkZarnPad& pad, Transform& page) {
    engine::Image& box = Art("PartyInfoBox", page, kPartyBoxAt, kPartyBoxSize, "Box");
    box.gameObject().SetActive(false);
    pad.partyInfoBox = &RectOf(box);
    Transform& in = box.transform();
    pad.partyInfoNameLabel = &Value("PartyInfoNameLabel", in, {0, 200}, {520, 44}, 32, TextAnchor::MiddleCenter);
    pad.partyInfoLevelLabel = &Value("PartyInfoLevelLabel", in, {0, 160}, {520, 36}, 26, TextAnchor::MiddleCenter);
    constexpr float kCaptionX = -100;
    // Captions start further left than on the database's info page because this box has no picture
    // beside them. The values, 230 further on, cover -20 to 280 and stay inside the box's right
    // edge at 300.
    pad.partyInfoElementLabel = &Row("PartyInfoElementLabel", in, {kCaptionX, 112}, kElementLine, 230);
    pad.partyInfoRarenessLabel = &Row("PartyInfoRarenessLabel", in, {kCaptionX, 72}, kRarenessLine, 230);
    pad.partyInfoHPLabel = &Row("PartyInfoHPLabel", in, {kCaptionX, 32}, kHPLine, 230);
    pad.partyInfoSTALabel = &Row("PartyInfoSTALabel", in, {kCaptionX, -8}, kSTALine, 230);
    pad.partyInfoATKLabel = &Row("PartyInfoATKLabel", in, {kCaptionX, -48}, kATKLine, 230);
    pad.partyInfoDEFLabel = &Row("PartyInfoDEFLabel", in, {kCaptionX, -88}, kDEFLine, 230);
    pad.partyInfoSPDLabel = &Row("PartyInfoSPDLabel", in, {kCaptionX, -128}, kSPDLine, 230);
    pad.partyInfoNameExpLabel =
        &Value("PartyInfoNameExpLabel", in, {-130, -172}, {260, 32}, 22, TextAnchor::MiddleLeft);
    pad.partyInfoExpLabel = &Value("PartyInfoExpLabel", in, {130, -172}, {260, 32}, 22, TextAnchor::MiddleRight);
    Art("ExpBack", in, {0, -204}, {500, 18}, "BarBack");
    engine::Image& bar = Panel("PartyInfoExpBar", in, {-246, -204}, {492, 12}, Color::FromBytes(31, 215, 255));
    bar.SetRaycastTarget(false);
    // Fills from the left like the health bar. The full 492 sits inside the back's 500 with a rim
    // of 4 at each end.
    RectOf(bar).SetPivot({0, 0.5f});
    pad.partyInfoExpBar = &bar;
}

// A yes or no button with its caption.
engine::Image& Choice(const std::string& name, Transform& parent, Vector2 at, int line, VelkZarnPad& pad,
                      void (VelkZarnPad::*operation)()) {
    engine::Image& face = Art(name, parent, at, {180, 64}, "WideButton");
    Pressable(face, pad, operation);
    Caption("Label", face.transform(), {}, {180, 64}, line, 26);
    return face;
}

void BuildReleaseBox(VelkZarnPad& pad, Transform& page) {
    // The node spans the page and the question window is its child, so showing or hiding the node
    // is enough for the whole question.
    RectTransform& box = Node("PartyReleaseBox", page, {}, kPageSize);
    box.gameObject().SetActive(false);
    pad.partyReleaseBox = &box;
    engine::Image& window = Art("BlackWindow", box.transform(), {0, 0}, {560, 260}, "Box");
    Caption("Question", window.transform(), {0, 50}, {500, 100}, kReleaseQuestionLine, 28);
    Choice("Yes", window.transform(), {-120, -70}, kYesLine, pad, &VelkZarnPad::PartyReleaseYesButton);
    Choice("No", window.transform(), {120, -70}, kNoLine, pad, &VelkZarnPad::PartyReleaseNoButton);
}

void BuildParty(VelkZarnPad& pad, Transform& frame) {
    RectTransform& root = PageRoot("PartySubMenu", frame);
    pad.partySubMenu = &root;
    Transform& page = root.transform();
    // Runs from -460 to 260, behind the slots and just short of the sidebar, which starts at 270.
    engine::Image& black = Panel("PartyBlackWindow", page, {-100, 0}, {720, 470}, Color{0, 0, 0, 0.45f});
    black.SetRaycastTarget(false);
    pad.partyBlackWindow = &black.gameObject();
    // Slots fill three to a row and then go down: index 4 is the middle of the second row, at
    // (-86, -110).
    for (int i = 0; i < VelkZarnPad::kPartySlots; ++i) {
        // Far enough from the page's left edge that the bouncing arrow beside the first column stays in
        // view on the tablet's larger page.
        const Vector2 at{-316.0f + 230.0f * static_cast<float>(i % 3), 110.0f - 220.0f * static_cast<float>(i / 3)};
        engine::Image& slot = PartySlot(pad, page, i, at);
        // Hidden until the pad has a unit to show in it.
        slot.gameObject().SetActive(false);
        pad.partySlots[static_cast<std::size_t>(i)] = Ref<engine::Image>(&slot);
    }
    // A row's place in this table sets both its height on the page and its index in
    // `partySidebarButtons`, so reordering it changes what code using those indexes reaches. The
    // name serves twice, for the object and for its picture.
    const struct {
        const char* name;
        int line;
        void (VelkZarnPad::*operation)();
    } sidebar[VelkZarnPad::kSidebarCount] = {
        {"SidebarSwap", kSwapLine, &VelkZarnPad::PartySwapButtonPressed},
        {"SidebarSkills", kSkillsLine, &VelkZarnPad::PartySkillsButtonPressed},
        {"SidebarInfo", kInfoLine, &VelkZarnPad::PartyInfoButtonPressed},
        {"SidebarRelease", kReleaseLine, &VelkZarnPad::PartyReleaseButtonPressed},
    };
    // The buttons go down in steps of 110, at 165, 55, -55 and -165, which leaves 10 between faces
    // of height 100.
    for (int i = 0; i < VelkZarnPad::kSidebarCount; ++i) {
        engine::Image& face =
            Art(sidebar[i].name, page, {340, 165.0f - 110.0f * static_cast<float>(i)}, {140, 100}, sidebar[i].name);
        engine::Button& button = AddButton(face);
        button.onClick().AddListener(pad, sidebar[i].operation);
        Caption("Label", face.transform(), {0, -34}, {140, 30}, sidebar[i].line, 20);
        pad.partySidebarButtons[static_cast<std::size_t>(i)] = Ref<engine::Button>(&button);
    }
    // Centred on the dark window and not on the page, in the space the slots would take.
    engine::Text& empty = Caption("EmptyPartyLabel", page, {-100, 0}, {700, 60}, kEmptyPartyLine, 30);
    empty.gameObject().SetActive(false);
    pad.emptyPartyLabel = &empty;
    RectTransform& cursor = Node("PartySlotCursor", page, {}, {44, 30});
    engine::Image& arrow = Art("Arrow", cursor.transform(), {}, {44, 30}, "Arrow");
    // The same picture that points up in the database is turned a quarter clockwise here, so it
    // points right at the slot from its left side.
    arrow.transform().SetLocalRotationZ(-90);
    cursor.gameObject().SetActive(false);
    pad.partySlotCursor = &cursor.gameObject();
    // The boxes come after the slots, the sidebar and the cursor because later siblings are drawn
    // over earlier ones. The release question is last and so lies over the other two.
    BuildSkillsBox(pad, page);
    BuildPartyInfo(pad, page);
    BuildReleaseBox(pad, page);
}

// A full-screen cover of `color`, hidden.
engine::Image& Cover(const std::string& name, Transform& root, Color color) {
    engine::Image& cover = Panel(name, root, {}, {}, color);
    // The anchors stretch to the parent's corners, so the cover fits any screen shape and the size
    // given above doesn't matter.
    RectOf(cover).SetAnchors({0, 0}, {1, 1});
    // With stretched anchors this is the difference from the parent's size, so zero means an exact
    // fit.
    RectOf(cover).SetSizeDelta({0, 0});
    cover.gameObject().SetActive(false);
    return cover;
}

void BuildSaveBox(VelkZarnPad& pad, Transform& frame, Transform& root) {
    // A shade as large as the frame, made with `Panel` so that it keeps taking presses and the
    // device under it can't be used while the box is open.
    engine::Image& box = Panel("SaveBox", frame, {}, {1334, 750}, Color{0, 0, 0, 0.35f});
    box.gameObject().SetActive(false);
    pad.saveBox = &RectOf(box);
    engine::Image& window = Art("SaveWindow", box.transform(), {0, -10}, {720, 330}, "Box");
    pad.saveWindow = &RectOf(window);
    Transform& in = window.transform();
    pad.saveBoxLabel = &Value("SaveBoxLabel", in, {0, 70}, {660, 120}, 30, TextAnchor::MiddleCenter);
    // These two are the first row, set right of the centre to leave the left side to the cloud
    // button. On the desktop their listeners and captions are replaced once the box is built, so
    // what is bound here holds for the other editions.
    pad.saveYes = &RectOf(Choice("SaveYes", in, {30, -80}, kYesLine, pad, &VelkZarnPad::SaveYesPressed));
    pad.saveNo = &RectOf(Choice("SaveNo", in, {230, -80}, kNoLine, pad, &VelkZarnPad::SaveNoPressed));
    engine::Image& cloud = Art("CloudButton", in, {-230, -80}, {180, 64}, "CloudButton");
    Pressable(cloud, pad, &VelkZarnPad::CloudButtonPressed);
    Caption("Label", cloud.transform(), {20, 0}, {140, 64}, kCloudLine, 24);
    pad.cloudButton = &cloud.gameObject();
    // The confirming pair stands on the same strip as the first row and overlaps it: `SaveNo`
    // starts at 140 and `DataNo` ends at 210. The two rows are therefore meant to be shown in
    // turn.
    pad.dataYes = &Choice("DataYes", in, {-120, -80}, kYesLine, pad, &VelkZarnPad::DataConfirmYes).gameObject();
    pad.dataNo = &Choice("DataNo", in, {120, -80}, kNoLine, pad, &VelkZarnPad::DataConfirmNo).gameObject();
    // A child of the root and not of the frame, so that it blacks out the whole screen and not
    // just the 1334 x 750 design area.
    pad.darkScreen = &Cover("DarkScreen", root, Color::Black()).gameObject();
}

void BuildMultiplayerMenu(VelkZarnPad& pad, Transform& root) {
    // Covers the screen at half darkness; the window is its child, so showing this one object
    // opens the question.
    engine::Image& shade = Cover("MultiplayerMenu", root, Color{0, 0, 0, 0.5f});
    pad.multiplayerMenu = &shade.gameObject();
    engine::Image& window = Art("Window", shade.transform(), {0, 0}, {720, 300}, "Box");
    Caption("Question", window.transform(), {0, 50}, {660, 120}, kOnlineQuestionLine, 28);
    Choice("Yes", window.transform(), {-130, -80}, kYesLine, pad, &VelkZarnPad::EnterMultiplayerYes);
    Choice("No", window.transform(), {130, -80}, kNoLine, pad, &VelkZarnPad::EnterMultiplayerNo);
    // Built after the question, so it lies above it once shown. It starts fully transparent as
    // well as hidden, so making it active darkens nothing until its alpha is raised.
    engine::Image& solid = Cover("MultiplayerSolidLayer", root, Color{0, 0, 0, 0});
    pad.multiplayerSolidLayer = &solid;
}

// Builds the track, fill and handle, but adds no listener; the caller connects the change event.
engine::Slider& BuildSlider(const std::string& name, Transform& parent, Vector2 at) {
    engine::Image& back = Panel(name, parent, at, {380, 22}, Color::FromBytes(30, 40, 80));
    auto* slider = back.gameObject().AddComponent<engine::Slider>();
    engine::Image& fill = Panel("Fill", back.transform(), {}, {0, 0}, Color::FromBytes(90, 200, 255));
    // Neither the fill nor the handle takes presses, so a press or drag anywhere along the slider
    // lands on the track, which holds the `Slider`.
    fill.SetRaycastTarget(false);
    engine::Image& handle = Art("Handle", back.transform(), {}, {34, 44}, "SliderHandle");
    // The slider is given both rectangles so that it can move them with its value; this is why the
    // fill can start with no size.
    slider->SetFillRect(&RectOf(fill));
    slider->SetHandleRect(&RectOf(handle));
    return *slider;
}

void BuildSettings(VelkZarnPad& pad, Transform& frame) {
    // Shades the frame and holds back presses in the same way as the save box.
    engine::Image& shade = Panel("SettingsScreen", frame, {}, {1334, 750}, Color{0, 0, 0, 0.35f});
    shade.gameObject().SetActive(false);
    pad.settingsScreen = &shade.gameObject();
    engine::Image& window = Art("Window", shade.transform(), {0, -10}, {860, 540}, "Page");
    Transform& at = window.transform();
    Caption("Title", at, {0, 230}, {700, 50}, kSettingsLine, 34, kGold);
    Caption("SFXCaption", at, {-210, 165}, {340, 44}, kSFXLine, 26, Color::White(), TextAnchor::MiddleLeft);
    Caption("BGMCaption", at, {-210, 105}, {340, 44}, kMusicLine, 26, Color::White(), TextAnchor::MiddleLeft);
    engine::Slider& sfx = BuildSlider("SFXSlider", at, {180, 165});
    engine::Slider& bgm = BuildSlider("BGMSlider", at, {180, 105});
    // Both listeners copy this `Ref` and test it, so a late change event can't call into a pad
    // that is gone. They drop the value passed in because the handlers read the slider themselves,
    // through `settingsSliders`.
    const Ref<VelkZarnPad> self(&pad);
    sfx.onValueChanged().AddListener([self](float) {
        if (self) {
            self->SettingsSFXVolumeSliderChanged();
        }
    });
    bgm.onValueChanged().AddListener([self](float) {
        if (self) {
            self->SettingsMusicVolumeSliderChanged();
        }
    });
    // Sound effects first, music second: the settings code uses index 0 and 1 in just this sense
    // when it fills and reads them.
    pad.settingsSliders = {Ref<engine::Slider>(&sfx), Ref<engine::Slider>(&bgm)};
    // On first, off second, as `ShowToggle` picks them.
    pad.settingsTogglesSprites = {Art("ToggleOn"), Art("ToggleOff")};
    // The toggles stand in a 2 x 2 grid, each caption above its toggle. On the desktop its own three
    // toggles take the places of the gyroscope, low frame rate and typing sound, and the typing sound
    // moves to the speed rule's place (the desktop layout), as the keys walk them.
    struct ToggleCell {
        int line;
        Vector2 at;
        void (VelkZarnPad::*operation)();
        // Marks the toggles that only the desktop shows; they start hidden.
        bool desktop;
    };
    constexpr float kLeft = -200;
    constexpr float kRight = 200;
    constexpr float kTop = -10;
    constexpr float kBottom = -150;
    // The rows must keep the order of the pad's `Toggle` values, since the loop stores them by
    // position and the settings code looks them up by value. A swapped pair would show one
    // option's state on another's toggle.
    const ToggleCell cells[VelkZarnPad::kToggleCount] = {
        {kGyroscopeLine, {kLeft, kTop}, &VelkZarnPad::SettingsToggleGyroscope, false},
        {kTextSFXLine, {kRight, kBottom}, &VelkZarnPad::SettingsToggleTextSFX, false},
        {kLowFPSLine, {kLeft, kBottom}, &VelkZarnPad::SettingsToggleIpadBG, false},
        {kSpeedLine, {kRight, kTop}, &VelkZarnPad::SettingsToggleIgnoreSpeed, false},
        {kFullscreenLine, {kLeft, kTop}, &VelkZarnPad::SettingsToggleFullscreen, true},
        {kExitGameLine, {kRight, kBottom}, &VelkZarnPad::SettingsToggleExitGame, true},
        {kBackgroundLine, {kLeft, kBottom}, &VelkZarnPad::SettingsToggleBackground, true},
    };
    for (int i = 0; i < VelkZarnPad::kToggleCount; ++i) {
        const ToggleCell& cell = cells[i];
        // Starts with the off picture; the real state is put in when the settings page opens.
        engine::Image& toggle = Art("Toggle" + std::to_string(i), at, cell.at, {130, 54}, "ToggleOff");
        Pressable(toggle, pad, cell.operation);
        // A child of the toggle, so it is hidden and moved along with it when the desktop layout
        // is applied. At 52 above the centre it clears the toggle's upper edge at 27.
        Caption("Caption", toggle.transform(), {0, 52}, {400, 40}, cell.line, 24, Color::White());
        // Toggles of both kinds share places, such as the gyroscope and full screen at (-200,
        // -10), so only one kind may be active. The phone and tablet set is the default, and
        // `ApplyDesktopSettingsLayout` swaps them.
        toggle.gameObject().SetActive(!cell.desktop);
        pad.settingsToggles[static_cast<std::size_t>(i)] = Ref<engine::Image>(&toggle);
    }
}

void BuildTop(VelkZarnPad& pad, Transform& root) {
    RectTransform& top = Node("Top", root, {0, -375}, {1334, 750});
    top.SetAnchor({0.5f, 1});
    // Hung from the middle of the screen's top edge. Half its height of 750 puts its own upper
    // edge exactly on the screen's, so what is anchored to its top stays there on taller screens.
    top.SetAnchoredPosition({0, -375});
    Transform& at = top.transform();
    engine::Image& header = Art("HeaderBG", at, {0, -65}, {1334, 100}, "Header");
    // The position is given again after the anchor because it now counts from the top edge: the
    // bar covers the stretch from 15 to 115 below it.
    RectOf(header).SetAnchor({0.5f, 1});
    RectOf(header).SetAnchoredPosition({0, -65});
    pad.headerBG = &RectOf(header);
    engine::Text& title =
        Caption("HeaderTitleZarnPad", at, {}, {600, 70}, kMenuLine, 44, kGold, TextAnchor::MiddleLeft);
    RectOf(title).SetAnchor({0, 1});
    // With the pivot at its left end the title starts 60 from the left edge, whatever its width.
    RectOf(title).SetPivot({0, 0.5f});
    RectOf(title).SetAnchoredPosition({60, -80});
    pad.headerTitleZarnPad = &RectOf(title);
    // Makes a hidden title for a page, in the look of the main one. The pivot is at the left end
    // here too, so all the titles line up by where their text begins.
    const auto pageTitle = [&](const std::string& name, int line) {
        engine::Text& label = Caption(name, at, {}, {600, 70}, line, 44, kGold, TextAnchor::MiddleLeft);
        RectOf(label).SetPivot({0, 0.5f});
        label.gameObject().SetActive(false);
        return &RectOf(label);
    };
    pad.headerTitleProfile = pageTitle("HeaderTitleProfile", kProfileLine);
    pad.headerTitleDatabase = pageTitle("HeaderTitleDatabase", kDatabaseLine);
    pad.headerTitleParty = pageTitle("HeaderTitleParty", kPartyLine);
    engine::Image& exit = Art("ExitButton", at, {}, {220, 74}, "ExitButton");
    RectOf(exit).SetAnchor({1, 1});
    // Measured from the upper right corner: at a width of 220 the button ends 20 short of the
    // screen's right edge.
    RectOf(exit).SetAnchoredPosition({-130, -65});
    Pressable(exit, pad, &VelkZarnPad::ExitButtonPressed);
    Caption("Label", exit.transform(), {}, {220, 74}, kBackLine, 30);
    pad.exitButton = &RectOf(exit);
}

// Fills an empty root with the whole menu. The order of the calls below is also the drawing order,
// from the dark layer at the back to the online question in front.
void Build(engine::GameObject& root, bool tablet) {
    root.AddComponent<RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    root.AddComponent<ChangeCanvasMatchingWhenSquareScreen>();
    // Added before any of the parts, because the builders store their elements in its fields and
    // bind its operations to the buttons.
    auto* pad = root.AddComponent<VelkZarnPad>();
    pad->tablet = tablet;
    // The dark layer takes every press the device does not, so that the map under it gets none.
    engine::Image& dark = Panel("DarkLayerDisplay", root.transform(), {}, {}, Color{0, 0, 0, 0});
    // Stretched over the whole root and not just the frame, so no strip of the map is left open on
    // wider or taller screens. It is transparent to begin with, yet still takes presses.
    RectOf(dark).SetAnchors({0, 0}, {1, 1});
    RectOf(dark).SetSizeDelta({0, 0});
    pad->darkLayerDisplay = Ref<engine::Image>(&dark);
    // The design area that the positions of the device and its pages count from, centred in the
    // root.
    Transform& frame = Node("Frame", root.transform(), {}, {1334, 750}).transform();
    BuildDevice(*pad, frame);
    BuildProfile(*pad, frame);
    BuildDatabase(*pad, frame);
    BuildParty(*pad, frame);
    BuildSettings(*pad, frame);
    BuildSaveBox(*pad, frame, root.transform());
    pad->BindSaveRowForKeys(kSaveLine, kLoadLine);
    // Built between the pages and the top bar, so the margins cover the pages' edges while the
    // header, titles and exit button stay above them.
    pad->margins = Ref<UIMargins>(&UIMargins::Build(root.transform()));
    BuildTop(*pad, root.transform());
    BuildMultiplayerMenu(*pad, root.transform());
}

} // namespace

// Has to run before either template is asked for by name. Nothing is built yet; each function runs
// on the root it is given.
void VelkZarnPad::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    // The tablet twin goes through the same `Build` and differs only in the pad's `tablet` flag,
    // so a change to the layout reaches both. Code that wants this one has to add the same ending
    // to the name.
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", [](engine::GameObject& root) { Build(root, true); });
}
