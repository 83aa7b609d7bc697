// The templates "Velk/ENGINE/VelkStarter" and its tablet twin: the ground and header, the box of seven
// slots and the information page with its yes and no buttons, on a canvas over the map.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "frontend/FrontendUi.h"
#include "frontend/starter/VelkStarter.h"
#include "platform/display/Letterbox.h"

#include <string>

namespace {

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;
using FrontendUi::Picture;
using FrontendUi::RectOf;
using FrontendUi::TextLine;
using FrontendUi::Window;

// The text source for the whole screen; the number passed along with it picks the line.
constexpr const char* kText = "ui/starter";
constexpr float kWidth = 1334.0f;
// The tablet's box settles at 1.2 times its size, so its slots stand closer to keep it on the screen.
constexpr float kSlotSpacing = 162.0f;
// With this spacing the box is 146 * 7 + 56 = 1078 units wide and settles at about 1294, within
// the canvas width of 1334. The phone's 162 would give 1190, or 1428 once scaled.
constexpr float kTabletSlotSpacing = 146.0f;

// The child names MonsterDisplay, NameLabel and ElementDisplay are the keys VelkStarter uses to
// find these parts, so a rename must be made in both places.
void BuildSlots(VelkStarter& starter, Transform& box, float spacing) {
    for (int i = 0; i < VelkStarter::kSlotCount; ++i) {
        // Slot 3 of 0 to 6 lies at the centre. With a spacing of 162 the first is at -486 and the
        // last at 486, and the 12 units taken off the width become the gap between neighbours.
        const float x = (static_cast<float>(i) - 3.0f) * spacing;
        engine::Image& slot =
            Panel("Slot" + std::to_string(i + 1), box, {x, 0}, {spacing - 12.0f, 300}, Color::FromBytes(34, 46, 88));
        // No listener yet: LoadSlots adds it together with the slot's index and name.
        slot.gameObject().AddComponent<engine::Button>();
        engine::Image& display = Panel("MonsterDisplay", slot.transform(), {0, 50}, {96, 96}, Color::White());
        // Lets a press on the picture reach the slot's button beneath it.
        display.SetRaycastTarget(false);
        display.transform().SetLocalScale({1.3f, 1.3f, 1.0f});
        Label("NameLabel", slot.transform(), {0, -80}, {spacing - 12.0f, 40}, "", 21);
        engine::Image& element = Panel("ElementDisplay", slot.transform(), {0, -122}, {32, 32}, Color::White());
        element.SetRaycastTarget(false);
        starter.slots[static_cast<std::size_t>(i)] = &RectOf(slot);
    }
}

// Lays out one caption and value pair and returns only the value label, which FillInfoPage writes
// later. The line number picks the caption's text and also makes both object names distinct.
engine::Text& InfoRow(Transform& window, float y, int line) {
    TextLine("Caption" + std::to_string(line), window, {20, y}, {160, 36}, kText, line, 22, FrontendUi::kGold,
             engine::TextAnchor::MiddleLeft);
    return Label("Value" + std::to_string(line), window, {210, y}, {160, 36}, "", 24, Color::White(),
                 engine::TextAnchor::MiddleLeft);
}

void BuildInfoPage(VelkStarter& starter, Transform& root, float half, bool tablet) {
    engine::RectTransform& page = Node("InfoPage", root, {}, {kWidth, half * 2});
    // Inactive until SlotPressed opens it, so its dark panel does not block the slots before then.
    page.gameObject().SetActive(false);
    starter.infoPage = Ref<engine::GameObject>(&page.gameObject());
    // Takes every press over the slots while the page is open.
    engine::Image& dark = Panel("InfoDarkScreen", page.transform(), {}, {kWidth, half * 2 + 100}, Color::Clear());
    starter.infoDarkScreen = Ref<engine::Image>(&dark);

    engine::Image& window = Window("InfoWindow", page.transform(), {0, 40}, {780, 470});
    starter.infoWindow = &RectOf(window);
    Transform& inside = window.transform();
    Panel("PictureFrame", inside, {-210, 40}, {260, 300}, Color::FromBytes(40, 52, 96)).SetRaycastTarget(false);
    engine::Image& display = Panel("DatabaseInfoMonsterDisplay", inside, {-210, 60}, {96, 96}, Color::White());
    display.SetRaycastTarget(false);
    // Enlarges the picture on phones and tablets; on the desktop FitHdPicture sets 0.65 in its
    // place.
    display.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    starter.databaseInfoMonsterDisplay = Ref<engine::Image>(&display);
    engine::Image& icon = Panel("DatabaseInfoElementIcon", inside, {-210, -80}, {32, 32}, Color::White());
    icon.SetRaycastTarget(false);
    starter.databaseInfoElementIcon = Ref<engine::Image>(&icon);
    starter.databaseInfoNameLabel =
        &Label("DatabaseInfoNameLabel", inside, {120, 180}, {420, 50}, "", 36, FrontendUi::kGold);
    starter.databaseInfoElementLabel = &InfoRow(inside, 130, 3);
    starter.databaseInfoRarenessLabel = &InfoRow(inside, 92, 4);
    starter.databaseInfoHPLabel = &InfoRow(inside, 54, 5);
    starter.databaseInfoSTALabel = &InfoRow(inside, 16, 6);
    starter.databaseInfoATKLabel = &InfoRow(inside, -22, 7);
    starter.databaseInfoDEFLabel = &InfoRow(inside, -60, 8);
    starter.databaseInfoSPDLabel = &InfoRow(inside, -98, 9);
    TextLine("Question", inside, {0, -175}, {720, 60}, kText, 10, 28);

    // The buttons are children of the page, not of the window, so they can grow and shrink at
    // their own times. They sit below the window: its lower edge is at 40 - 235 = -195 and their
    // upper edge at -255 + 37 = -218.
    engine::Button& yes =
        FrontendUi::CaptionButton("YesButton", page.transform(), {-150, -255}, {220, 74}, FrontendUi::kGo, kText, 11);
    yes.onClick().AddListener(starter, &VelkStarter::YesPressed);
    starter.yesButton = &RectOf(yes);
    engine::Button& no =
        FrontendUi::CaptionButton("NoButton", page.transform(), {150, -255}, {220, 74}, FrontendUi::kStop, kText, 12);
    no.onClick().AddListener(starter, &VelkStarter::NoPressed);
    starter.noButton = &RectOf(no);
}

// Builds both layouts, with the tablet flag choosing the canvas height, slot spacing and box
// header position. Parts are placed where they should rest after the opening; VelkStarter
// displaces them itself in Awake.
void Build(engine::GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(30);
    root.AddComponent<Letterboxer>();
    auto* starter = root.AddComponent<VelkStarter>();
    // VelkStarter reads the flag again when it picks the final scales of the box and the
    // information window.
    starter->tablet = tablet;
    // Half the canvas height: the tablet's canvas is 1000 units high at the phone's width.
    const float half = tablet ? 500.0f : 375.0f;
    Transform& top = root.transform();

    engine::Image& ground = Picture("GroundDisplay", top, {}, {kWidth, half * 2}, "Starter/GROUND");
    starter->groundDisplay = Ref<engine::Image>(&ground);
    // Starts clear, and the opening fades it to an alpha of 0.6.
    engine::Image& dark = Panel("DarkDisplay", top, {}, {kWidth, half * 2}, Color::Clear());
    dark.SetRaycastTarget(false);
    starter->darkDisplay = Ref<engine::Image>(&dark);

    // Half its height of 96 below the top edge, so it lies flush with it: on phones the centre is
    // at 375 - 48 = 327.
    engine::Image& header = Panel("HeaderBG", top, {0, half - 48}, {kWidth, 96}, Color::FromBytes(26, 40, 92));
    header.SetRaycastTarget(false);
    starter->headerBG = &RectOf(header);
    starter->headerIcon = &RectOf(Picture("HeaderIcon", top, {-600, half - 48}, {72, 72}, "Starter/ICON"));
    starter->headerTitle =
        &RectOf(TextLine("HeaderTitle", top, {0, half - 48}, {1000, 80}, kText, 1, 42, FrontendUi::kGold));

    // Above the box, which settles larger on tablets.
    engine::Image& boxHeader =
        Panel("BoxHeaderBG", top, {0, tablet ? 280.0f : 218.0f}, {940, 58}, Color::FromBytes(12, 16, 36, 220));
    boxHeader.SetRaycastTarget(false);
    TextLine("Label", boxHeader.transform(), {}, {900, 56}, kText, 2, 26);
    starter->boxHeaderBG = &RectOf(boxHeader);

    const float spacing = tablet ? kTabletSlotSpacing : kSlotSpacing;
    // The seven slots span 7 * spacing - 12, which leaves 34 units on either side. The box's top
    // edge settles at 160 on phones and at 1.2 * 180 - 20 = 196 on tablets, below the header's
    // lower edge at 189 and 251.
    engine::Image& box = Window("Box", top, {0, -20}, {spacing * 7.0f + 56.0f, 360});
    starter->box = &RectOf(box);
    BuildSlots(*starter, box.transform(), spacing);

    engine::Image& bottom = Panel("BlackWindow", top, {0, -half + 45}, {kWidth, 90}, Color{0.0f, 0.0f, 0.0f, 0.8f});
    bottom.SetRaycastTarget(false);
    TextLine("Label", bottom.transform(), {}, {1200, 80}, kText, 13, 24);
    starter->blackWindow = &RectOf(bottom);

    // Built last, after the box and the slots that its dark panel has to cover.
    BuildInfoPage(*starter, top, half, tablet);
}

} // namespace

// Both names share one builder and differ only in the tablet flag, so a layout change reaches
// both.
void VelkStarter::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    engine::Templates::Register(kTemplateIPad, [](engine::GameObject& root) { Build(root, true); });
}
