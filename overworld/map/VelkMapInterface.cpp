/*
 * Creates the map scene's widgets in code and hands the map references to the parts it changes
 * later. Small helpers make a child object and give it a picture, a label or a press action; one
 * builder for each group places them and hides what should not show at the start. Presses go
 * straight to methods of the map. Which widget covers which is decided by the depth constants, not
 * by the order of building.
 */
#include "overworld/map/VelkMapInterface.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/VelkMap.h"
#include "overworld/field/MapJoystickCollider.h"
#include "overworld/menus/TopMenuLayout.h"
#include "overworld/menus/VelkMessageBoxActionButton.h"
#include "services/cache/VelkCache.h"

#include <string>

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;

// Interface widget depths: under everything the touch area that starts the joystick; the colour layers
// of fades and tints sit at 200, so the boxes the player reads stay above them.
constexpr int kJoystickAreaDepth = -100;
// The action button and the radar share this depth. Like the story slide at 150, they lie below
// the colour layers, so a fade covers them.
constexpr int kActionButtonDepth = 20;
constexpr int kStorySlideDepth = 150;
// Parts of the boxes use offsets from this value, from 299 for the portraits to 305 for the choice
// captions. Notifications, narration and the skip control start at 400, 450 and 500, so an offset
// must stay well below the next base.
constexpr int kBoxDepth = 300;
constexpr int kNotificationDepth = 400;
constexpr int kNarratorDepth = 450;
constexpr int kSkipDepth = 500;
const engine::Color kInk = engine::Color::FromBytes(40, 34, 48);

// The position is relative to the parent; without one the child sits at the parent's origin.
GameObject& Child(const std::string& name, engine::Transform& parent, Vector2 at = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    object->transform().SetLocalPosition({at.x, at.y, 0});
    return *object;
}

// The size comes from the caller, not from the picture. The widget is returned so that a builder
// can adjust it further, as the message box does with its pivot.
engine::WidgetSprite& Picture(GameObject& object, const char* uiPicture, Vector2 size, int depth) {
    auto* widget = object.AddComponent<engine::WidgetSprite>();
    widget->SetSprite(VelkCache::GetUIPicture(uiPicture));
    widget->SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    widget->SetDepth(depth);
    return *widget;
}

engine::WidgetLabel& Label(GameObject& object, Vector2 size, int fontSize, TextAnchor alignment, int depth) {
    auto* label = object.AddComponent<engine::WidgetLabel>();
    label->SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    // Dark ink is the default for text on light boxes; the narrator's label replaces it with
    // white.
    label->SetColor(kInk);
    label->SetDepth(depth);
    return *label;
}

// A widget button calling `action` of the map.
void Pressable(GameObject& object, VelkMap& map, void (VelkMap::*action)()) {
    object.AddComponent<engine::TouchArea>();
    auto* button = object.AddComponent<engine::WidgetButton>();
    button->onClick().AddListener(map, action);
}

void BuildMessageBox(VelkMap& map, engine::Transform& interface) {
    // The box's bottom edge sits just above the screen's; the name plate stands on its top edge beside
    // the place of a left portrait.
    GameObject& box = Child("MessageBox", interface, {0, -373});
    engine::WidgetSprite& display = Picture(box, "MessageBoxNamed", {1100, 210}, kBoxDepth);
    // With the pivot at the bottom centre, the position names the bottom edge: the box covers y
    // from -373 to -163, and its children's offsets count from that edge.
    display.SetPivot({0.5f, 0.0f});
    map.messageBox = engine::Ref<GameObject>(&box);
    map.messageBoxDisplay = engine::Ref<engine::WidgetSprite>(&display);
    map.messageBoxSprites = {VelkCache::GetUIPicture("MessageBoxNamed"), VelkCache::GetUIPicture("MessageBox")};
    GameObject& name = Child("NameLabel", box.transform(), {-150, 188});
    map.messageBoxNameLabel =
        engine::Ref<engine::WidgetLabel>(&Label(name, {300, 40}, 26, TextAnchor::MiddleCenter, kBoxDepth + 2));
    GameObject& text = Child("TextLabel", box.transform(), {0, 82});
    map.messageBoxLabel =
        engine::Ref<engine::WidgetLabel>(&Label(text, {1020, 130}, 30, TextAnchor::UpperLeft, kBoxDepth + 2));
    for (const auto& [name2, x] : {std::pair{"LeftPortrait", -430.0f}, std::pair{"RightPortrait", 430.0f}}) {
        GameObject& portrait = Child(name2, interface, {x, -205});
        auto* widget = portrait.AddComponent<engine::WidgetSprite>();
        // One depth below the box, with the bottom edge at y -205 against the box's top edge at
        // -163, so the lowest 42 units of a portrait disappear behind the box.
        widget->SetDepth(kBoxDepth - 1);
        widget->SetPivot({0.5f, 0.0f});
        // The portraits hang from the interface and not from the box, so each is shown and hidden
        // on its own.
        portrait.SetActive(false);
        (x < 0 ? map.leftPortrait : map.rightPortrait) = engine::Ref<GameObject>(&portrait);
    }
    // The tap-to-go-on sign in the box's lower right corner.
    GameObject& action = Child("ActionButton", box.transform(), {500, 40});
    // This sign has no press action of its own, unlike the field's button of the same name; the
    // component holds both pictures and the widget to show them on.
    auto* blink = action.AddComponent<VelkMessageBoxActionButton>();
    blink->normalSprite = VelkCache::GetUIPicture("ActionButton");
    blink->pressedSprite = VelkCache::GetUIPicture("ActionButtonPressed");
    blink->display = engine::Ref<engine::WidgetSprite>(&Picture(action, "ActionButton", {56, 56}, kBoxDepth + 2));
    box.SetActive(false);

    GameObject& choices = Child("ChoiceBox", interface, {370, 105});
    // The first choice sits at +50 and the second at -50; with a height of 80 each, a gap of 20
    // stays between them.
    for (int k = 0; k < 2; ++k) {
        GameObject& choice =
            Child(k == 0 ? "FirstChoice" : "SecondChoice", choices.transform(), {0, k == 0 ? 50.0f : -50.0f});
        Picture(choice, "ChoiceButton", {380, 80}, kBoxDepth + 4);
        Pressable(choice, map, k == 0 ? &VelkMap::ChoiceFirstPressed : &VelkMap::ChoiceSecondPressed);
        // The map receives the caption's object here, not its label widget as with the message
        // box's labels.
        GameObject& caption = Child("Label", choice.transform());
        Label(caption, {340, 70}, 28, TextAnchor::MiddleCenter, kBoxDepth + 5);
        (k == 0 ? map.choiceBoxFirstLabel : map.choiceBoxSecondLabel) = engine::Ref<GameObject>(&caption);
    }
    choices.SetActive(false);
    map.choiceBox = engine::Ref<GameObject>(&choices);
}

void BuildNarration(VelkMap& map, engine::Transform& interface) {
    GameObject& narrator = Child("NarratorBox", interface, {0, 0});
    Picture(narrator, "NarratorBand", {1500, 260}, kNarratorDepth);
    GameObject& text = Child("NarratorLabel", narrator.transform());
    engine::WidgetLabel& label = Label(text, {1100, 220}, 34, TextAnchor::MiddleCenter, kNarratorDepth + 1);
    // Replaces the ink colour that Label sets.
    label.SetColor(engine::Color::White());
    map.narratorLabel = engine::Ref<engine::WidgetLabel>(&label);
    narrator.SetActive(false);
    map.narratorBox = engine::Ref<GameObject>(&narrator);

    // A child of the interface rather than of the narrator box, so hiding the box does not hide
    // it. Its depth puts it above everything else built here.
    GameObject& skip = Child("SkipNarrationOverlay", interface, {560, 320});
    Picture(skip, "SkipButton", {170, 64}, kSkipDepth);
    Pressable(skip, map, &VelkMap::SkipNarrationButtonPressed);
    map.skipNarrationOverlay = engine::Ref<GameObject>(&skip);
}

void BuildNotifications(VelkMap& map, engine::Transform& interface) {
    GameObject& bar = Child("NotificationBar", interface, {0, 300});
    Picture(bar, "NotificationBar", {760, 80}, kNotificationDepth);
    GameObject& text = Child("NotificationLabel", bar.transform());
    map.notificationLabel =
        engine::Ref<engine::WidgetLabel>(&Label(text, {700, 64}, 28, TextAnchor::MiddleCenter, kNotificationDepth + 1));
    // A child of the bar, so it moves with the bar, while its own widget reference lets the map
    // change it separately.
    GameObject& tap = Child("TapToContinue", bar.transform(), {350, -24});
    map.notificationTapToContinue =
        engine::Ref<engine::WidgetSprite>(&Picture(tap, "TapToContinue", {28, 22}, kNotificationDepth + 2));
    bar.SetActive(false);
    map.notificationBar = engine::Ref<GameObject>(&bar);
}

void BuildField(VelkMap& map, engine::Transform& interface) {
    GameObject& area = Child("MapJoystickCollider", interface);
    auto* areaWidget = area.AddComponent<engine::WidgetSprite>();
    // Larger than the 1334 by 750 story slide. The clear colour keeps the area unseen, and its low
    // depth leaves it behind the other controls.
    areaWidget->SetSize(1500, 900);
    areaWidget->SetColor(engine::Color::Clear());
    areaWidget->SetDepth(kJoystickAreaDepth);
    area.AddComponent<engine::TouchArea>();
    map.mapJoystickCollider = engine::Ref<MapJoystickCollider>(area.AddComponent<MapJoystickCollider>());

    GameObject& action = Child("ActionButton", interface, {560, -250});
    Picture(action, "ActionButton", {130, 130}, kActionButtonDepth);
    // This is the button that acts on the field; it starts hidden until the map shows it.
    Pressable(action, map, &VelkMap::ActionButtonPressed);
    action.SetActive(false);
    map.actionButton = engine::Ref<GameObject>(&action);

    GameObject& slide = Child("StorySlide", interface);
    // The map gets the widget and not the object, so it reaches the object through the widget when
    // it shows the slide.
    map.storySlideDisplay =
        engine::Ref<engine::WidgetSprite>(&Picture(slide, "StorySlideFrame", {1334, 750}, kStorySlideDepth));
    slide.SetActive(false);

    GameObject& radar = Child("RadarOverlay", interface, {-590, 200});
    Picture(radar, "RadarOverlay", {96, 96}, kActionButtonDepth);
    radar.SetActive(false);
    map.radarOverlay = engine::Ref<GameObject>(&radar);
}

} // namespace

// Expects a root without audio sources of its own, because the two added here are told apart only
// by their order.
void VelkMapInterface::Build(VelkMap& map, GameObject& root, GameObject& interface) {
    // The first source plays the typing clicks, the second the footsteps.
    root.AddComponent<engine::AudioSource>()->SetClip(VelkCache::GetSFX("TypeClick"));
    // Has no clip yet; the step clips are stored on the map, two for each kind of ground.
    root.AddComponent<engine::AudioSource>();
    map.steppingSoundClipsDefault = {VelkCache::GetSFX("StepDefault1"), VelkCache::GetSFX("StepDefault2")};
    map.steppingSoundClipsGrass = {VelkCache::GetSFX("StepGrass1"), VelkCache::GetSFX("StepGrass2")};
    map.steppingSoundClipsSand = {VelkCache::GetSFX("StepSand1"), VelkCache::GetSFX("StepSand2")};
    BuildField(map, interface.transform());
    BuildMessageBox(map, interface.transform());
    BuildNotifications(map, interface.transform());
    BuildNarration(map, interface.transform());
    // The top menu is built from the root object, not from the interface container.
    TopMenuLayout::Build(map, root);
}
