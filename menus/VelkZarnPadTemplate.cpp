// The templates "Velk/ENGINE/VelkZarnPadContainer" and its tablet twin: the dark layer, the device with
// its main buttons, the profile, appearance, database and settings pages, the screen-edge margins and,
// along the top, the header bar, the titles and the exit button.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "menus/VelkZarnPad.h"
#include "platform/UIMargins.h"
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
constexpr Vector2 kPageSize{960, 500};

// Lines of "ui/zarnpad" that the template shows.
enum Line {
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
};

RectTransform& RectOf(engine::Component& element) {
    return *element.GetComponent<RectTransform>();
}

std::shared_ptr<engine::Sprite> Art(const std::string& name) {
    return VelkCache::GetPictureSprite("ZarnPad/" + name);
}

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

engine::Text& Value(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int fontSize,
                    TextAnchor alignment = TextAnchor::MiddleLeft) {
    engine::Text& label = Label(name, parent, position, size, "", fontSize, Color::White(), alignment);
    label.SetRichText(true);
    return label;
}

engine::Button& AddButton(engine::Image& face) {
    face.SetRaycastTarget(true);
    return *face.gameObject().AddComponent<engine::Button>();
}

void Pressable(engine::Image& face, VelkZarnPad& pad, void (VelkZarnPad::*operation)()) {
    AddButton(face).onClick().AddListener(pad, operation);
}

// A main button of the device's screen: its picture with the page's name under it.
RectTransform& MainButton(const std::string& name, Transform& screen, Vector2 position, const std::string& picture,
                          int line, VelkZarnPad& pad, void (VelkZarnPad::*operation)()) {
    engine::Image& face = Art(name, screen, position, {250, 140}, picture);
    Pressable(face, pad, operation);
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
    rect.SetAnchor({0, 0});
    rect.SetAnchoredPosition({-420, -320});
    rect.transform().SetLocalRotationZ(40);
    rect.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    pad.zarnPad = &rect;
    engine::Image& screen = Art("ZarnPadScreen", body.transform(), {0, 25}, {570, 350}, "Screen");
    pad.zarnPadScreen = &RectOf(screen);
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
    hotkey.gameObject().SetActive(false);
    pad.settingsHotkey = &hotkey.gameObject();
}

// The page root: the page picture, hidden, of the page size.
RectTransform& PageRoot(const std::string& name, Transform& frame) {
    engine::Image& root = Art(name, frame, {}, kPageSize, "Page");
    root.SetRaycastTarget(true);
    root.gameObject().SetActive(false);
    return RectOf(root);
}

// A scrolling list of four columns: scroll view, viewport and the content rectangle the slots go in.
Transform& ScrollGrid(Transform& page, Vector2 position, Vector2 size, Vector2 cell) {
    RectTransform& view = Node("Scroll", page, position, size);
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    // The viewport's pivot is its top edge, where the content's top rests at local position 0.
    RectTransform& viewport = Node("Viewport", view.transform(), {}, size);
    viewport.SetPivot({0.5f, 1});
    viewport.SetAnchoredPosition({0, size.y / 2});
    viewport.gameObject().AddComponent<engine::RectMask>();
    RectTransform& content = Node("Content", viewport.transform(), {}, size);
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    auto* grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({14, 14});
    grid->SetPadding(8, 8, 8, 8);
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount, 4);
    grid->SetResizeToContent(true);
    scroll->SetViewport(&viewport);
    scroll->SetContent(&content);
    return content.transform();
}

// A caption with its value to the right, as the record and the info page list them.
engine::Text& Row(const std::string& name, Transform& parent, Vector2 at, int line, float valueX) {
    Caption(name + "Caption", parent, at, {300, 44}, line, 26, kGold, TextAnchor::MiddleLeft);
    return Value(name, parent, {at.x + valueX, at.y}, {300, 44}, 28);
}

void BuildProfile(VelkZarnPad& pad, Transform& frame) {
    RectTransform& root = PageRoot("ProfileSubMenu", frame);
    pad.profileSubMenu = &root;
    RectTransform& main = Node("ProfileMainPage", root.transform(), {}, kPageSize);
    pad.profileMainPage = &main;
    Transform& record = main.transform();
    constexpr float kLeft = -290;
    pad.profilePlayerNameLabel = &Row("ProfilePlayerNameLabel", record, {kLeft, 180}, kNameLine, 290);
    pad.profilePlaytimeLabel = &Row("ProfilePlaytimeLabel", record, {kLeft, 115}, kPlaytimeLine, 290);
    pad.profileCoinsLabel = &Row("ProfileCoinsLabel", record, {kLeft, 50}, kGoldLine, 290);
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
    appearance.gameObject().SetActive(false);
    pad.profileChangePage = &appearance;
    Caption("Heading", appearance.transform(), {0, 215}, {800, 50}, kAppearanceLine, 30, kGold);
    Transform& content = ScrollGrid(appearance.transform(), {0, -25}, {900, 420}, {200, 190});
    engine::Image& slot = Art("AvatarSlot", content, {}, {200, 190}, "Slot");
    RectOf(slot).SetPivot({0.5f, 1});
    AddButton(slot);
    engine::Image& display = Panel("Display", slot.transform(), {0, 0}, {96, 144}, Color::White());
    display.SetRaycastTarget(false);
    display.transform().SetLocalScale({2.5f, 2.5f, 1});
    Art("Lock", slot.transform(), {68, 62}, {48, 48}, "Lock");
    Art("Equipped", slot.transform(), {68, -62}, {48, 48}, "Equipped").gameObject().SetActive(false);
    slot.gameObject().SetActive(false);
    pad.changeAvatarSlotTemplate = &slot.gameObject();
}

void BuildDatabaseInfo(VelkZarnPad& pad, Transform& page) {
    engine::Image& info = Panel("DatabaseInfoPage", page, {}, kPageSize, Color::FromBytes(8, 12, 30, 240));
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
    constexpr float kCaptionX = 90;
    pad.databaseInfoElementLabel = &Row("DatabaseInfoElementLabel", at, {kCaptionX, 140}, kElementLine, 250);
    pad.databaseInfoRarenessLabel = &Row("DatabaseInfoRarenessLabel", at, {kCaptionX, 96}, kRarenessLine, 250);
    pad.databaseInfoHPLabel = &Row("DatabaseInfoHPLabel", at, {kCaptionX, 52}, kHPLine, 250);
    pad.databaseInfoSTALabel = &Row("DatabaseInfoSTALabel", at, {kCaptionX, 8}, kSTALine, 250);
    pad.databaseInfoATKLabel = &Row("DatabaseInfoATKLabel", at, {kCaptionX, -36}, kATKLine, 250);
    pad.databaseInfoDEFLabel = &Row("DatabaseInfoDEFLabel", at, {kCaptionX, -80}, kDEFLine, 250);
    pad.databaseInfoSPDLabel = &Row("DatabaseInfoSPDLabel", at, {kCaptionX, -124}, kSPDLine, 250);
    engine::Image& evolution = Art("DatabaseInfoEvolutionBox", at, {0, -200}, {880, 60}, "EvolutionBox");
    pad.databaseInfoEvolutionBox = &evolution.gameObject();
    pad.databaseInfoEvolutionLabel =
        &Value("DatabaseInfoEvolutionLabel", evolution.transform(), {}, {860, 56}, 26, TextAnchor::MiddleCenter);
}

void BuildDatabase(VelkZarnPad& pad, Transform& frame) {
    RectTransform& root = PageRoot("DatabaseSubMenu", frame);
    pad.databaseSubMenu = &root;
    Transform& page = root.transform();
    engine::Image& black = Panel("DatabaseBlackWindow", page, {0, -25}, {910, 425}, Color{0, 0, 0, 0.45f});
    black.SetRaycastTarget(false);
    pad.databaseBlackWindow = &black.gameObject();
    Caption("CountCaption", page, {-200, 214}, {420, 44}, kCatalogueLine, 26, kGold, TextAnchor::MiddleRight);
    pad.databaseTotalCapturedLabel = &Value("DatabaseTotalCapturedLabel", page, {170, 214}, {300, 44}, 30);
    Transform& content = ScrollGrid(page, {0, -25}, {900, 420}, {206, 136});
    engine::Image& slot = Art("DatabaseSlot", content, {}, {206, 136}, "DatabaseSlot");
    RectOf(slot).SetPivot({0.5f, 1});
    AddButton(slot);
    Panel("ElementIcon", slot.transform(), {-80, 45}, {32, 32}, Color::White()).SetRaycastTarget(false);
    engine::Image& display = Panel("MonsterDisplay", slot.transform(), {0, 14}, {128, 128}, Color::White());
    display.SetRaycastTarget(false);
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
    pad.databaseQuestionMarkSprite = Art("QuestionMark");
    pad.databaseMissingIconSprite = Art("Missing");
    pad.databaseCapturedIconSprite = Art("Captured");
    BuildDatabaseInfo(pad, page);
}

engine::Slider& BuildSlider(const std::string& name, Transform& parent, Vector2 at) {
    engine::Image& back = Panel(name, parent, at, {380, 22}, Color::FromBytes(30, 40, 80));
    auto* slider = back.gameObject().AddComponent<engine::Slider>();
    engine::Image& fill = Panel("Fill", back.transform(), {}, {0, 0}, Color::FromBytes(90, 200, 255));
    fill.SetRaycastTarget(false);
    engine::Image& handle = Art("Handle", back.transform(), {}, {34, 44}, "SliderHandle");
    slider->SetFillRect(&RectOf(fill));
    slider->SetHandleRect(&RectOf(handle));
    return *slider;
}

void BuildSettings(VelkZarnPad& pad, Transform& frame) {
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
    pad.settingsSliders = {Ref<engine::Slider>(&sfx), Ref<engine::Slider>(&bgm)};
    pad.settingsTogglesSprites = {Art("ToggleOn"), Art("ToggleOff")};
    struct ToggleRow {
        int line;
        float y;
        void (VelkZarnPad::*operation)();
        bool desktop;
    };
    const ToggleRow rows[VelkZarnPad::kToggleCount] = {
        {kGyroscopeLine, 30, &VelkZarnPad::SettingsToggleGyroscope, false},
        {kTextSFXLine, -35, &VelkZarnPad::SettingsToggleTextSFX, false},
        {kLowFPSLine, -100, &VelkZarnPad::SettingsToggleIpadBG, false},
        {kSpeedLine, -165, &VelkZarnPad::SettingsToggleIgnoreSpeed, false},
        {kFullscreenLine, 30, &VelkZarnPad::SettingsToggleFullscreen, true},
        {kExitGameLine, -100, &VelkZarnPad::SettingsToggleExitGame, true},
        {kBackgroundLine, -35, &VelkZarnPad::SettingsToggleBackground, true},
    };
    for (int i = 0; i < VelkZarnPad::kToggleCount; ++i) {
        const ToggleRow& row = rows[i];
        engine::Image& toggle = Art("Toggle" + std::to_string(i), at, {270, row.y}, {130, 54}, "ToggleOff");
        Pressable(toggle, pad, row.operation);
        Caption("Caption", toggle.transform(), {-420, 0}, {420, 44}, row.line, 26, Color::White(),
                TextAnchor::MiddleLeft);
        toggle.gameObject().SetActive(!row.desktop);
        pad.settingsToggles[static_cast<std::size_t>(i)] = Ref<engine::Image>(&toggle);
    }
}

void BuildTop(VelkZarnPad& pad, Transform& root) {
    RectTransform& top = Node("Top", root, {0, -375}, {1334, 750});
    top.SetAnchor({0.5f, 1});
    top.SetAnchoredPosition({0, -375});
    Transform& at = top.transform();
    engine::Image& header = Art("HeaderBG", at, {0, -65}, {1334, 100}, "Header");
    RectOf(header).SetAnchor({0.5f, 1});
    RectOf(header).SetAnchoredPosition({0, -65});
    pad.headerBG = &RectOf(header);
    engine::Text& title =
        Caption("HeaderTitleZarnPad", at, {}, {600, 70}, kMenuLine, 44, kGold, TextAnchor::MiddleLeft);
    RectOf(title).SetAnchor({0, 1});
    RectOf(title).SetPivot({0, 0.5f});
    RectOf(title).SetAnchoredPosition({60, -80});
    pad.headerTitleZarnPad = &RectOf(title);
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
    RectOf(exit).SetAnchoredPosition({-130, -65});
    Pressable(exit, pad, &VelkZarnPad::ExitButtonPressed);
    Caption("Label", exit.transform(), {}, {220, 74}, kBackLine, 30);
    pad.exitButton = &RectOf(exit);
}

void Build(engine::GameObject& root, bool tablet) {
    root.AddComponent<RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* pad = root.AddComponent<VelkZarnPad>();
    pad->tablet = tablet;
    // The dark layer takes every press the device does not, so that the map under it gets none.
    engine::Image& dark = Panel("DarkLayerDisplay", root.transform(), {}, {}, Color{0, 0, 0, 0});
    RectOf(dark).SetAnchors({0, 0}, {1, 1});
    RectOf(dark).SetSizeDelta({0, 0});
    pad->darkLayerDisplay = Ref<engine::Image>(&dark);
    Transform& frame = Node("Frame", root.transform(), {}, {1334, 750}).transform();
    BuildDevice(*pad, frame);
    BuildProfile(*pad, frame);
    BuildDatabase(*pad, frame);
    BuildSettings(*pad, frame);
    pad->margins = Ref<UIMargins>(&UIMargins::Build(root.transform()));
    BuildTop(*pad, root.transform());
}

} // namespace

void VelkZarnPad::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", [](engine::GameObject& root) { Build(root, true); });
}
