/*
 * Builds the object trees of the two interiors and registers them by template name. Both builders
 * add the controller to the root and give it the view that BuildView assembles. The healing centre
 * also gets a hidden box of buttons wired to its controller. Positions set here are the resting
 * places that InteriorView later slides to and from.
 */
#include "legacy/interiors/InteriorTemplates.h"

#include "engine/core/Templates.h"
#include "engine/widgets/WidgetButton.h"
#include "legacy/field/FieldScreenScene.h"
#include "legacy/interiors/InteriorController.h"
#include "legacy/interiors/InteriorHealingController.h"
#include "legacy/widgets/LegacyWidgets.h"

namespace {

constexpr int kDepth = 300;

// Returns references to the four widgets that the view changes later; the room picture is not
// among them and so stays still during the slides. The name and contents labels hang under the
// message box, so moving the box carries them along. Their positions are relative to it: the name
// at (-380, 55) in a box at (0, -270) ends up at (-380, -215) under the root.
InteriorView BuildView(engine::GameObject& root, const std::string& room) {
    FieldScreenScene::InterfacePanel(root, kDepth);
    // Taller than the phone screen so that it also covers a 4:3 screen, where the interface is scaled down.
    LegacyWidgets::Sprite("Room", root.transform(), {0, 0, 0}, {1400, 1100}, 0, LegacyWidgets::Picture(room));
    InteriorView view;
    view.portrait = engine::Ref<engine::WidgetSprite>(&LegacyWidgets::Sprite(
        "Portrait", root.transform(), {-420, 40, 0}, {0, 0}, 1, LegacyWidgets::SpriteAt("PORTRAITS/ETCETERA")));
    engine::WidgetSprite& box = LegacyWidgets::Sprite("MessageBox", root.transform(), {0, -270, 0}, {1240, 180}, 2,
                                                      LegacyWidgets::Picture("FIELD/MESSAGE"));
    view.messageBox = engine::Ref<engine::WidgetSprite>(&box);
    engine::WidgetLabel& name = LegacyWidgets::Label("MessageName", box.gameObject().transform(), {-380, 55, 0},
                                                     {440, 44}, 30, 3, engine::TextAnchor::MiddleLeft);
    name.SetColor(FieldScreenScene::kNameColor);
    view.messageName = engine::Ref<engine::WidgetLabel>(&name);
    engine::WidgetLabel& contents = LegacyWidgets::Label("MessageContents", box.gameObject().transform(), {0, -20, 0},
                                                         {1160, 110}, 32, 3, engine::TextAnchor::MiddleLeft);
    // Lets a long line break inside the 1160 wide area instead of running on.
    contents.SetWrap(true);
    contents.SetColor(FieldScreenScene::kInkColor);
    view.messageContents = engine::Ref<engine::WidgetLabel>(&contents);
    return view;
}

void BuildInterior(engine::GameObject& root) {
    // The view has to be filled before Load is called, because Open writes the speaker's name
    // through it.
    auto* interior = root.AddComponent<InteriorController>();
    interior->view = BuildView(root, "INTERIOR/HOUSE");
}

// The name serves three times: as the button's object name, as the start of the label's object
// name and as the caption the player reads.
engine::WidgetButton& Choice(engine::GameObject& box, const std::string& name, float y) {
    engine::WidgetButton& button =
        LegacyWidgets::Button(name, box.transform(), {0, y, 0}, {360, 90}, 4, LegacyWidgets::Picture("FIELD/CHOICE"));
    engine::WidgetLabel& label =
        LegacyWidgets::Label(name + "Label", button.gameObject().transform(), {0, 0, 0}, {340, 70}, 32, 5);
    label.SetText(name);
    label.SetColor(FieldScreenScene::kInkColor);
    return button;
}

void BuildHealing(engine::GameObject& root) {
    auto* centre = root.AddComponent<InteriorHealingController>();
    centre->view = BuildView(root, "INTERIOR/HEALING");
    // A child of the root, not of the message box, so the box's slides do not move it.
    engine::GameObject& choices = *engine::GameObject::Create("ChoiceBox", &root.transform());
    choices.transform().SetLocalPosition({440, 40, 0});
    // Buttons 90 high at steps of 110 leave gaps of 20. With the box at y 40 they sit at 150, 40
    // and -70.
    Choice(choices, "HEAL", 110).onClick().AddListener(*centre, &InteriorHealingController::healPressed);
    Choice(choices, "STORAGE", 0).onClick().AddListener(*centre, &InteriorHealingController::hatcheryPressed);
    Choice(choices, "LEAVE", -110).onClick().AddListener(*centre, &InteriorHealingController::leavePressed);
    // Hidden until the controller's ShowChoices turns it on with the last welcome line.
    choices.SetActive(false);
    centre->choiceBox = engine::Ref<engine::GameObject>(&choices);
}

} // namespace

// Must run before either template is instantiated by its name.
void InteriorTemplates::Register() {
    engine::Templates::Register(InteriorController::kTemplate, BuildInterior);
    engine::Templates::Register(InteriorHealingController::kTemplate, BuildHealing);
}
