// The tuning panel's objects. Release builds get only the empty, inactive "Neptune" object.
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetSlider.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/BattleTemplateParts.h"
#include "legacy/battle/Neptune.h"
#include "legacy/battle/Skiller.h"
#include "legacy/screens/MenuTemplatePieces.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <string>

using namespace BattleTemplateParts;

#ifdef VELK_DEVELOPER_BUILD

namespace {

// The skill browser's 920 is above the panel's 900, so the browser covers the tuning buttons when
// both are open.
constexpr int kPanelOrder = 900;
constexpr int kSkillerOrder = 920;
constexpr int kSkillerListDepth = LegacyWidgets::kScreenDepth + 1;
constexpr int kGuideOrder = 5;
constexpr Vector2 kTrackSize{200, 12};
constexpr Vector2 kHandleSize{20, 32};

// A small labelled widget button that calls `action` on the panel.
GameObject& PanelButton(GameObject& parent, const std::string& caption, Vector3 at, Neptune& panel,
                        void (Neptune::*action)()) {
    // The caption doubles as the object's name, so two buttons with one caption under the same
    // parent could not be told apart by name.
    engine::WidgetButton& button = LegacyWidgets::Button(caption, parent.transform(), at, {96, 44}, 2,
                                                         LegacyWidgets::Picture("BATTLE/TUNING-BUTTON"));
    LegacyWidgets::Label(caption + "Label", button.gameObject().transform(), {}, {92, 40}, 16, 3).SetText(caption);
    // The listener keeps a reference to the panel, not a copy, so the panel must outlive the
    // button. It does here because the panel is a component of the object the buttons hang from,
    // directly or through its box.
    button.onClick().AddListener([&panel, action] { (panel.*action)(); });
    return button.gameObject();
}

// Returns the label's object and not the widget, as the panel's fields hold GameObject refs; code
// that changes the text later has to get the WidgetLabel from it.
engine::Ref<GameObject> PanelLabel(GameObject& parent, const std::string& name, Vector3 at, const std::string& text) {
    engine::WidgetLabel& label = LegacyWidgets::Label(name, parent.transform(), at, {200, 30}, 18, 3);
    label.SetText(text);
    return RefOf(label.gameObject());
}

// A 0..1 widget slider starting at 0.5: a track with a handle that follows the pointer, and its caption at its
// left; a change calls `changed` on the panel. Its touch area takes in the handle where it stands past the
// track's ends and edges.
engine::WidgetSlider& PanelSlider(GameObject& parent, const std::string& name, const std::string& caption, Vector3 at,
                                  Neptune& panel, void (Neptune::*changed)()) {
    engine::WidgetSprite& track = LegacyWidgets::Sprite(name, parent.transform(), at, kTrackSize, 2,
                                                        LegacyWidgets::Picture("BATTLE/TUNING-SLIDER"));
    engine::WidgetSprite& handle = LegacyWidgets::Sprite(name + "Handle", track.transform(), {}, kHandleSize, 3,
                                                         LegacyWidgets::Picture("BATTLE/TUNING-HANDLE"));
    // Measured from the track's centre: -200 / 2 - 50 puts the caption at -150, fifty units beyond
    // the track's left end.
    LegacyWidgets::Label(caption, track.transform(), {-kTrackSize.x / 2 - 50, 0, 0}, {90, 30}, 16, 3).SetText(caption);
    // 200 + 20 gives a width of 220, ten units past each end for half a handle, and the handle's
    // 32 stands in for the track's height of 12.
    track.gameObject().AddComponent<engine::TouchArea>()->SetBox({}, {kTrackSize.x + kHandleSize.x, kHandleSize.y});
    auto* slider = track.gameObject().AddComponent<engine::WidgetSlider>();
    slider->SetHandle(&handle);
    // Range and starting value are set before the listener is added, and the value without a
    // notification, so building the slider does not call `changed` on a panel whose slider ref is
    // assigned after this function returns.
    slider->SetRange(0, 1);
    slider->SetValueWithoutNotify(0.5f);
    // The new value is dropped because `changed` takes no argument; the panel has to read it from
    // its own ref to the slider.
    slider->onValueChanged().AddListener([&panel, changed](float) { (panel.*changed)(); });
    return *slider;
}

// The skill browser under the tuning button: its SKILLS button opens a scrolling panel of every skill over
// the battle, and a press on a slot forces that skill.
void BuildSkiller(GameObject& parent, BattleScreenController& battle) {
    // The Skiller component and the SKILLS button hang from this object and not from the box, so
    // hiding the box leaves both active.
    GameObject& browser = Node("Skiller", parent.transform());
    auto* skiller = browser.AddComponent<Skiller>();
    skiller->controller = &battle;
    GameObject& opener = Node("SkillerOpener", browser.transform(), {HalfWidth() - 60, -70, 0});
    Panel(opener, kInterfaceLabelsOrder);
    engine::WidgetButton& open = LegacyWidgets::Button("Open", opener.transform(), {}, {90, 40}, 2,
                                                       LegacyWidgets::Picture("BATTLE/TUNING-BUTTON"));
    LegacyWidgets::Label("OpenLabel", open.gameObject().transform(), {}, {86, 36}, 16, 3).SetText("SKILLS");
    open.onClick().AddListener(*skiller, &Skiller::ButtonPressed);

    GameObject& box = Node("SkillerBox", browser.transform());
    Panel(box, kSkillerOrder);
    // Twice the half width and twice the half height cover the whole screen; the 0.85 alpha below
    // lets the battle show faintly through.
    engine::WidgetSprite& back = LegacyWidgets::Sprite("Back", box.transform(), {}, {HalfWidth() * 2, 2 * kHalfHeight},
                                                       0, LegacyWidgets::Picture("BATTLE/DARK"));
    back.SetColor({0, 0, 0, 0.85f});
    // The backdrop keeps presses from the battle under the panel.
    back.gameObject().AddComponent<engine::TouchArea>();
    // ScrollingGrid returns the grid for the slots and, through its last argument, the object with
    // the scroll area's own WidgetPanel. That panel has its own sorting order, so raising the
    // box's panel alone is not enough.
    GameObject* scroll = nullptr;
    GameObject& grid = MenuTemplatePieces::ScrollingGrid(
        box.transform(), {0, -20, 0}, {1290, 640}, LegacyWidgets::kLayer, kSkillerListDepth, {307, 64}, 4, &scroll);
    // Over the backdrop's panel, so the slots show and take the taps.
    scroll->GetComponent<engine::WidgetPanel>()->SetSortingOrder(kSkillerOrder);
    skiller->skillerGrid = RefOf(grid);
    skiller->skillerBox = RefOf(box);
    engine::WidgetButton& close = LegacyWidgets::Button("Close", box.transform(), {HalfWidth() - 60, 340, 0}, {90, 40},
                                                        2, LegacyWidgets::Picture("BATTLE/TUNING-BUTTON"));
    LegacyWidgets::Label("CloseLabel", close.gameObject().transform(), {}, {86, 36}, 16, 3).SetText("CLOSE");
    // This is the same handler as the SKILLS button's, and nothing passed here tells it which of
    // the two was pressed.
    close.onClick().AddListener(*skiller, &Skiller::ButtonPressed);
    box.SetActive(false);
}

} // namespace

GameObject& Neptune::Build(GameObject& parent, BattleScreenController& battle) {
    GameObject& tuning = Node("Neptune", parent.transform());
    Panel(tuning, kPanelOrder);
    auto* panel = tuning.AddComponent<Neptune>();
    panel->controller = &battle;
    // These refs are copied as they stand now, so the battle screen must have filled its own
    // before it calls Build.
    panel->battleMenu = battle.battleMenu;
    panel->captureButton = battle.captureButton;
    // Looked up by path, so the skill box must already exist under `parent` with this name;
    // otherwise battleSkillsMenu stays empty.
    if (engine::Transform* skills = parent.transform().Find("Interface/SkillBox")) {
        panel->battleSkillsMenu = RefOf(skills->gameObject());
    }
    panel->allyBox = battle.playerStatusBox;
    panel->enemyBox = battle.enemyStatusBox;
    panel->stamina = battle.staminaBar;

    // Starts hidden and without a sprite, which matches guideIndex starting at -1, before the
    // first picture.
    engine::SpriteRenderer& guide = Picture("Guide", tuning.transform(), {}, nullptr, kGuideOrder);
    guide.gameObject().SetActive(false);
    panel->guide = engine::Ref<engine::SpriteRenderer>(&guide);
    // Picture names count from 1 and the vector from 0, so TUNING-GUIDE4 lands at index 3, which
    // is kLastGuide. Adding a picture means changing both this loop and that constant.
    for (int i = 1; i <= 4; ++i) {
        panel->guideSprites.push_back(Picture("TUNING-GUIDE" + std::to_string(i)));
    }

    // All columns are placed from the screen's left edge, so they keep their distance from it when
    // HalfWidth() changes with the screen's shape.
    const float left = -HalfWidth() + 120;
    GameObject& box = Node("Box", tuning.transform(), {left, 0, 0});
    panel->box = RefOf(box);
    panel->nameLabel = PanelLabel(box, "Name", {100, 330, 0}, "");
    panel->displacementBack = PanelLabel(box, "DisplacementBack", {0, 290, 0}, "");
    panel->displacementFront = PanelLabel(box, "DisplacementFront", {200, 290, 0}, "");
    struct Row {
        const char* caption;
        void (Neptune::*action)();
    };
    // The order here is the order on screen, two to a line, so paired actions such as IDLE + and
    // IDLE - should start at an even index to stay side by side.
    const Row rows[] = {{"B UP", &Neptune::BackUP},
                        {"B DOWN", &Neptune::BackDOWN},
                        {"B LEFT", &Neptune::BackLEFT},
                        {"B RIGHT", &Neptune::BackRIGHT},
                        {"F UP", &Neptune::FrontUP},
                        {"F DOWN", &Neptune::FrontDOWN},
                        {"F LEFT", &Neptune::FrontLEFT},
                        {"F RIGHT", &Neptune::FrontRIGHT},
                        {"IDLE +", &Neptune::BackIdleUP},
                        {"IDLE -", &Neptune::BackIdleDOWN},
                        {"ATK +", &Neptune::BackAttackUP},
                        {"ATK -", &Neptune::BackAttackDOWN},
                        {"PREV", &Neptune::BackButtonPressed},
                        {"ATTACK", &Neptune::Attack},
                        {"HIT", &Neptune::Hit},
                        {"ZOOM", &Neptune::ZoomPressed},
                        {"GROUND", &Neptune::GroundPressed},
                        {"GUIDE", &Neptune::GuidePressed},
                        {"SPEEDS", &Neptune::AnimationBoxPressed},
                        {"SHADOW 1", &Neptune::onePressed}};
    // An even index goes to the left column and an odd one to the right, with a new line every
    // second entry. ATTACK, at index 13, lands at x 100 and y 240 - 50 * 6 = -60; the last line,
    // for 18 and 19, is at -210, just above the speeds box at -280.
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        PanelButton(box, rows[i].caption,
                    {100.0f * static_cast<float>(i % 2), 240.0f - 50.0f * static_cast<float>(i / 2), 0}, *panel,
                    rows[i].action);
    }
    // The two delay labels have a parent of their own, so they can be shown or hidden together
    // without touching the buttons.
    GameObject& speeds = Node("AnimationBox", box.transform(), {0, -280, 0});
    panel->backIdleLabel = PanelLabel(speeds, "BackIdle", {0, 0, 0}, "");
    panel->backAttackLabel = PanelLabel(speeds, "BackAttack", {200, 0, 0}, "");
    panel->animationBox = RefOf(speeds);

    // From here on the controls hang from the panel's object and not from `box`, so switching
    // `box` off alone leaves them on screen.
    panel->nexxxxxt = RefOf(PanelButton(tuning, "NEXT", {left + 300, 330, 0}, *panel, &Neptune::NexxtPressed));
    panel->copybutton = RefOf(PanelButton(tuning, "COPY", {left + 400, 330, 0}, *panel, &Neptune::copyy));
    panel->dimensionsLabel = PanelLabel(tuning, "Dimensions", {left + 350, 290, 0}, "");
    panel->shadowLabel = PanelLabel(tuning, "Shadow", {left + 350, 250, 0}, "");
    panel->scaleSlider =
        &PanelSlider(tuning, "ScaleSlider", "SCALE", {left + 350, 210, 0}, *panel, &Neptune::ScaleSliderChanged);
    panel->shadowScaleSlider = &PanelSlider(tuning, "ShadowScaleSlider", "SHADOW", {left + 350, 170, 0}, *panel,
                                            &Neptune::ShadowScaleSliderChanged);
    // The skill browser and the opener below are children of `parent` and not of this object, so
    // they stay visible while the panel is inactive.
    tuning.SetActive(false);
    BuildSkiller(parent, battle);

    // The battle screen's own button: the first press starts the panel, later ones open and close it.
    GameObject& opener = Node("NeptuneOpener", parent.transform(), {HalfWidth() - 60, -20, 0});
    Panel(opener, kInterfaceLabelsOrder);
    engine::WidgetButton& open = LegacyWidgets::Button("Open", opener.transform(), {}, {90, 40}, 2,
                                                       LegacyWidgets::Picture("BATTLE/TUNING-BUTTON"));
    LegacyWidgets::Label("OpenLabel", open.gameObject().transform(), {}, {86, 36}, 16, 3).SetText("TUNE");
    // The listener holds a ref to the panel's object beside the plain component pointer. The ref
    // turns empty once the object is gone, and `panel` is used only after that check, because the
    // component lives and dies with its object.
    engine::Ref<GameObject> panelObject = RefOf(tuning);
    open.onClick().AddListener([panelObject, panel] {
        if (!panelObject) {
            return;
        }
        if (!panelObject->activeSelf()) {
            panelObject->SetActive(true);
        } else {
            // Closing goes through HidePressed instead of a plain SetActive(false), so the panel
            // itself decides what hiding involves.
            panel->HidePressed();
        }
    });
    return tuning;
}

#else

// Same signature and object name as the developer variant, so callers need no build condition; no
// Neptune component is added, so a lookup for one on this object finds nothing.
GameObject& Neptune::Build(GameObject& parent, BattleScreenController&) {
    GameObject& tuning = Node("Neptune", parent.transform());
    tuning.SetActive(false);
    return tuning;
}

#endif
