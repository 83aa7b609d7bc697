/*
 * Builds the battle screen's object tree in code and hands its parts to a VelkBattle component.
 * Build puts that component on the root first, then passes it through one builder per area; each
 * creates its objects, stores references in the component's fields and connects buttons to its
 * methods. Objects shown later are mostly created inactive, and repeated ones such as damage
 * labels and result slots are made as hidden templates. Child names matter as much as the stored
 * references, because the status code finds labels and pictures by name. Creation order sets the
 * order of siblings, so later areas lie over earlier ones.
 */
#include "battle/VelkBattleTemplate.h"

#include "battle/BattleWidgets.h"
#include "battle/VelkBattle.h"
#include "battle/VelkBattleTooltip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "platform/display/ModifyLayoutBasedOnResolutionProfile.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <string>

namespace {
using namespace BattleWidgets;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

// Applies to everything under the stage: a monster node of 120 units covers 180 on the canvas, and
// an x of -250 lands at -375.
constexpr float kStageScale = 1.5f;

// Looks up one line of the battle texts. The result is handed over as a plain string while the
// screen is being built, so a label does not look its text up again by itself.
std::string BattleText(int line) {
    return GameStrings::Get("ui/battle", line);
}

// Lays the picture layers out in a space 750 high and lets one scale on the parent fit them to the
// device. Positions below are therefore the same for phone and tablet.
void BuildBackground(VelkBattle& battle, Transform& root, float height, bool tablet) {
    GameObject& background = Group("Background", root, {}, {kWidth, height});
    battle.background = Ref<GameObject>(&background);
    // Tablets are taller than the phone's 750: the layers are drawn larger so they still meet.
    const float scale = tablet ? height / 750.0f : 1.0f;
    // At a tablet height of 1000 the scale is 1000 / 750, about 1.33, so the upper edge at 375
    // lands at 500, half the tablet's height.
    background.transform().SetLocalScale({scale, scale, 1});
    // Half of the unscaled 750, not of the height passed in; using the latter would count the
    // tablet's extra height twice.
    const float half = 375;
    // Centred at 165 and 420 high, the sky reaches from 375 down to -45. The ground below reaches
    // up to -15, so the two overlap by 30 units and leave no gap at the horizon.
    GameObject& sky = Group("Sky", background.transform(), {0, half - 210}, {kWidth, 420});
    battle.sky = Ref<GameObject>(&sky);
    battle.backgroundSky = Ref<Image>(&Picture("SkyDisplay", sky.transform(), {}, {kWidth, 420}));
    GameObject& lines = Group("AbstractLines", sky.transform(), {}, {kWidth, 750});
    // The parent alone is hidden, so switching this one object shows or hides the rays and lines
    // together.
    lines.SetActive(false);
    battle.abstractLinesContainer = Ref<GameObject>(&lines);
    // Returns the picture's object rather than its image, as the fields for these pieces hold
    // GameObjects.
    const auto piece = [&lines](const std::string& name, float x, float y) {
        return Ref<GameObject>(&Picture(name, lines.transform(), {x, y}, {kWidth, 750}).gameObject());
    };
    battle.abstractRayA1 = piece("RayA1", 0, -60);
    battle.abstractRayA2 = piece("RayA2", -1401, -60);
    battle.abstractRayB1 = piece("RayB1", 0, 40);
    battle.abstractRayB2 = piece("RayB2", -1401, 40);
    battle.abstractLine1 = piece("Line1", 0, 0);
    battle.abstractLine2 = piece("Line2", -1062, 0);
    // Four flashes at x -450, -150, 150 and 450, kept in that order in onlineFlashes. They start
    // hidden and let presses through.
    for (int i = 0; i < 4; ++i) {
        Image& flash = Panel("OnlineFlash" + std::to_string(i), sky.transform(), {-450.0f + 300 * i, 120}, {160, 160},
                             Color{1, 1, 0.8f, 0.55f});
        flash.SetRaycastTarget(false);
        flash.gameObject().SetActive(false);
        battle.onlineFlashes.push_back(Ref<GameObject>(&flash.gameObject()));
    }
    GameObject& ground = Group("Ground", background.transform(), {0, -half + 180}, {kWidth, 360});
    battle.ground = Ref<GameObject>(&ground);
    battle.backgroundGround = Ref<Image>(&Picture("GroundDisplay", ground.transform(), {}, {kWidth, 360}));
    // Centred at -315 and 120 high, the cover spans -375 to -255, the lowest strip of the ground,
    // and comes after the ground among the siblings.
    GameObject& cover = Group("Cover", background.transform(), {0, -half + 60}, {kWidth, 120});
    battle.cover = Ref<GameObject>(&cover);
    battle.backgroundCover = Ref<Image>(&Picture("CoverDisplay", cover.transform(), {}, {kWidth, 120}));
    // The corner pieces span -375 to -225 in height, so they stand on the same bottom edge as the
    // ground and the cover.
    GameObject& bottomLeft = Group("BottomLeft", background.transform(), {-500, -300}, {300, 150});
    GameObject& bottomRight = Group("BottomRight", background.transform(), {500, -300}, {300, 150});
    battle.bottomLeft = Ref<GameObject>(&bottomLeft);
    battle.bottomRight = Ref<GameObject>(&bottomRight);
    battle.backgroundBottomLeft = Ref<Image>(&Picture("BottomLeftDisplay", bottomLeft.transform(), {}, {300, 150}));
    battle.backgroundBottomRight = Ref<Image>(&Picture("BottomRightDisplay", bottomRight.transform(), {}, {300, 150}));
}

// A monster picture standing on its feet, and its shadow.
void BuildSide(VelkBattle& battle, Transform& stage, Transform& shadows, bool ally) {
    // The prefix keeps the names of the two sides apart, and the same flag picks the home position
    // and the fields to fill.
    const std::string side = ally ? "Player" : "Enemy";
    engine::RectTransform& shadowNode = Node(side + "Shadow", shadows, {}, {150, 40});
    auto* shadowImage = shadowNode.gameObject().AddComponent<Image>();
    shadowImage->SetSprite(VelkCache::GetPictureSprite("BATTLE_SHADOW"));
    // White leaves the sprite's own colours unchanged.
    shadowImage->SetColor(Color::White());
    shadowImage->SetRaycastTarget(false);
    // Replaces the zero position given to the node. The home positions are read from the
    // component, so it must exist with these values set before the stage is built.
    shadowNode.transform().SetLocalPosition(ally ? battle.basePlayerShadowLocalPosition
                                                 : battle.baseEnemyShadowLocalPosition);
    engine::RectTransform& display = Node(side + "Display", stage, {}, {120, 120});
    // With the pivot at the bottom centre, the position below is where the feet stand. A taller
    // picture then grows upward instead of sinking into the ground.
    display.SetPivot({0.5f, 0});
    auto* image = display.gameObject().AddComponent<Image>();
    image->SetRaycastTarget(false);
    display.transform().SetLocalPosition(ally ? battle.basePlayerLocalPosition : battle.baseEnemyLocalPosition);
    if (ally) {
        battle.playerShadow = Ref<GameObject>(&shadowNode.gameObject());
        battle.playerDisplay = Ref<Image>(image);
    } else {
        battle.enemyShadow = Ref<GameObject>(&shadowNode.gameObject());
        battle.enemyDisplay = Ref<Image>(image);
    }
    // Picture and shadow both start hidden, and are separate objects in separate layers, so
    // showing one does not show the other.
    shadowNode.gameObject().SetActive(false);
    display.gameObject().SetActive(false);
}

// Stacks the stage in layers: bottom animations, back capture effects, shadows, monsters, front
// capture effects, trap, top animations, damage numbers. The two capture layers enclose the
// monsters, so an effect can pass behind and in front of them; moving a line here changes what
// covers what.
void BuildStage(VelkBattle& battle, Transform& root, bool tablet) {
    // Stage positions are measured from a point near the bottom centre of the screen; the stage is drawn
    // half as large again so that the monsters read well beside the command boxes.
    GameObject& stage = Anchored("Stage", root, {0.5f, 0}, {0, tablet ? 110.0f : 40.0f}, {kWidth, 750});
    // The pivot sits on the bottom edge so that the scale below enlarges the stage upward from its
    // anchor. With a centred pivot the lower part would be pushed off the screen.
    stage.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0});
    stage.transform().SetLocalScale({kStageScale, kStageScale, 1});
    Transform& at = stage.transform();
    battle.bottomAnimationsPanel = Ref<GameObject>(&Group("BottomAnimationsPanel", at, {}, {kWidth, 750}));
    // The capture's positions are measured like the monsters' (from the stage's bottom centre); the beams'
    // from a point left of it, so that their x of 950 falls on the enemy.
    const auto captureLayer = [&at](const char* name, float left) {
        // The local position is set after creation because it counts from the stage's pivot at the
        // bottom centre, which is also how the monsters are placed.
        GameObject& layer = Group(name, at, {}, {kWidth, 750});
        layer.transform().SetLocalPosition({left, 0, 0});
        return Ref<GameObject>(&layer);
    };
    // The beam's x of 950 less 650 gives 300 in stage units, the same x as the enemy's damage
    // label below.
    constexpr float kBeamLeft = -650;
    battle.backCaptureAnimationContainer = captureLayer("BackCaptureAnimationContainer", kBeamLeft);
    // The shadows' home positions lie a little above the pictures' feet; their layer is lowered to match.
    Transform& shadows = Group("Shadows", at, {0, -40}, {kWidth, 750}).transform();
    // The enemy comes first, so the player's picture and shadow follow it among their siblings and
    // lie over it where they meet. Both sides share one shadow layer, which keeps either shadow
    // from covering a monster.
    BuildSide(battle, at, shadows, false);
    BuildSide(battle, at, shadows, true);
    battle.frontCaptureAnimationContainer = captureLayer("FrontCaptureAnimationContainer", kBeamLeft);
    battle.zarntrapContainer = captureLayer("ZarntrapContainer", 0);
    battle.topAnimationsPanel = Ref<GameObject>(&Group("TopAnimationsPanel", at, {}, {kWidth, 750}));
    GameObject& labels = Group("DamageLabels", at, {}, {kWidth, 750});
    battle.damageLabelsContainer = Ref<GameObject>(&labels);
    // Makes a hidden label at the spot where a side's damage numbers begin. Its position is set as
    // a local one after creation, replacing the zero offset given to Caption.
    const auto labelTemplate = [&labels](const std::string& name, engine::Vector3 position) {
        Text& label = Caption(name, labels.transform(), {}, {420, 90}, "0", 60);
        label.transform().SetLocalPosition(position);
        label.gameObject().SetActive(false);
        return Ref<GameObject>(&label.gameObject());
    };
    battle.playerDamageLabelTemplate = labelTemplate("PlayerDamageLabel", {-250, 330, 0});
    battle.enemyDamageLabelTemplate = labelTemplate("EnemyDamageLabel", {300, 470, 0});
}

// One status box: name, level, rareness, element, health bar and label, rebirth mark, modifier icons.
GameObject& BuildStatusBox(VelkBattle& battle, Transform& root, bool ally) {
    // Both sides share the child names that FillBox looks up, so a renamed child here would
    // silently stop being filled. The player's box hangs from the lower right corner, the enemy's
    // from the upper left.
    const std::string side = ally ? "Player" : "Enemy";
    GameObject& box = ally ? Anchored(side + "StatusBox", root, {1, 0}, {-250, 250}, {440, 150})
                           : Anchored(side + "StatusBox", root, {0, 1}, {250, -95}, {440, 150});
    Transform& at = box.transform();
    Panel("Back", at, {}, {440, 150}, kPanel).SetRaycastTarget(false);
    Picture("ElementDisplay", at, {-192, 46}, {32, 32});
    Caption("NameLabel", at, {-45, 46}, {250, 40}, "", 30, Color::White(), TextAnchor::MiddleLeft);
    Caption("LevelLabel", at, {150, 46}, {120, 40}, "", 26, Color::White(), TextAnchor::MiddleRight);
    Caption("RarenessLabel", at, {-45, 12}, {250, 30}, "", 20, Color::FromBytes(200, 200, 255), TextAnchor::MiddleLeft);
    Image& rebirth = Picture("RebirthBox", at, {190, 12}, {28, 28});
    rebirth.SetSprite(VelkCache::GetPictureSprite("REBIRTH_MARK"));
    // The label is switched off here and again at each refresh, so the mark appears without a
    // number.
    Caption("RebirthLabel", rebirth.transform(), {}, {28, 28}, "", 16).SetEnabled(false);
    HealthBar(at, {0, -20}, 400);
    Caption("HPLabel", at, {110, -48}, {200, 30}, "", 22, Color::White(), TextAnchor::MiddleRight);
    // The template needs a parent of its own: FillModifiers takes that parent as its row and
    // removes the children after the first. Anything else placed in this group would be deleted at
    // the next refresh.
    GameObject& modifiers = Group("Modifiers", at, {-190, -50}, {36, 36});
    Image& modifierTemplate = Picture("ModifierTemplate", modifiers.transform(), {}, {32, 32});
    modifierTemplate.gameObject().SetActive(false);
    if (ally) {
        battle.playerModifierTemplate = Ref<GameObject>(&modifierTemplate.gameObject());
        battle.staminaLabel = Ref<Text>(
            &Caption("StaminaLabel", at, {110, -74}, {200, 26}, "", 20, Color::White(), TextAnchor::MiddleRight));
        // Six dots from x -190 to -80 in steps of 22. They start clear and FillDots colours just
        // as many as the party has units, so a party of three shows three dots.
        for (int i = 0; i < 6; ++i) {
            Image& dot = Picture("PartyDot" + std::to_string(i), at, {-190.0f + 22 * i, -80}, {16, 16});
            dot.SetColor(Color::Clear());
            battle.playerSlotDisplays.push_back(Ref<Image>(&dot));
        }
    } else {
        battle.enemyModifierTemplate = Ref<GameObject>(&modifierTemplate.gameObject());
        // The whole object is switched for the captured mark, unlike the rebirth mark, where the
        // image component is.
        GameObject& captured = Group("CapturedIcon", at, {190, 10}, {28, 28});
        auto* icon = captured.AddComponent<Image>();
        icon->SetSprite(VelkCache::GetPictureSprite("CAPTURED_MARK"));
        icon->SetRaycastTarget(false);
        captured.SetActive(false);
        // The enemy's dots sit in a box of their own so that a wild battle can hide the row
        // through one object, while the player's dots hang directly in the status box.
        GameObject& trainer = Group("TrainerBox", at, {-100, -90}, {200, 24});
        battle.trainerBox = Ref<GameObject>(&trainer);
        for (int i = 0; i < 6; ++i) {
            Image& dot = Picture("TrainerDot" + std::to_string(i), trainer.transform(), {-90.0f + 22 * i, 0}, {16, 16});
            dot.SetColor(Color::Clear());
            battle.trainerSlotDisplays.push_back(Ref<Image>(&dot));
        }
        trainer.SetActive(false);
    }
    // The caller stores the box itself, because the field for it differs by side; the inner parts
    // were stored above.
    return box;
}

// The three boxes of the command panel take the display profile's panel scale.
constexpr const char* kCommandPanelElement = "battle_zarnpad";

// The skills, capture and action boxes attach to the same layout element, so a display profile
// changes them together. The bottom bar and the tooltip are not attached to it.
void BuildCommandBoxes(VelkBattle& battle, Transform& root) {
    GameObject& skills = Anchored("SkillsBox", root, {0, 0}, {340, 80}, {560, 140});
    ModifyLayoutBasedOnResolutionProfile::Attach(skills, kCommandPanelElement);
    battle.skillsBox = Ref<GameObject>(&skills);
    Panel("Back", skills.transform(), {}, {560, 140}, kPanel).SetRaycastTarget(false);
    // The slots stand at x -205, -69, 67 and 203; at 118 wide they leave 18 units between them.
    for (int i = 0; i < 4; ++i) {
        Image& slot =
            Panel("Skill" + std::to_string(i), skills.transform(), {-205.0f + 136 * i, 0}, {118, 118}, kPanelLight);
        // The slot does not take presses itself. The button is on the 60 by 60 icon inside it, so
        // only the picture reacts.
        slot.SetRaycastTarget(false);
        // The skill's picture, its name (two lines at most) and its stamina cost.
        Image& icon = Panel("Icon", slot.transform(), {0, 22}, {60, 60}, Color::White());
        auto* button = icon.gameObject().AddComponent<engine::Button>();
        // The slot number is bound to the listener and equals the index in skillIcons, so a press
        // and the icon drawn by ReloadSkillIcons refer to the same skill.
        button->onClick().AddListener(battle, &VelkBattle::SkillButtonPressed, i);
        battle.skillIcons[static_cast<std::size_t>(i)] = Ref<Image>(&icon);
        // ReloadSkillIcons reaches this label and the cost label by name through the icon's
        // parent, so both must remain direct neighbours of the icon.
        Caption("NameLabel", slot.transform(), {0, -24}, {114, 34}, "", 15).SetLineSpacing(0.85f);
        Caption("CostLabel", slot.transform(), {0, -49}, {118, 20}, "", 17, Color::FromBytes(0, 192, 255));
    }
    GameObject& capture = Anchored("CaptureBox", root, {0.5f, 0}, {110, 80}, {130, 130});
    ModifyLayoutBasedOnResolutionProfile::Attach(capture, kCommandPanelElement);
    battle.captureBox = Ref<GameObject>(&capture);
    engine::Button& captureButton = Press("CaptureButton", capture.transform(), {}, {120, 120}, kGold, "", battle,
                                          &VelkBattle::CaptureButtonPressed);
    // The trap picture takes the place of the plain gold face. The colour must go back to white as
    // well, or the gold would tint the picture.
    captureButton.GetComponent<Image>()->SetSprite(VelkCache::GetPictureSprite("ZARNTRAP"));
    captureButton.GetComponent<Image>()->SetColor(Color::White());
    battle.captureButton = Ref<engine::Button>(&captureButton);

    GameObject& actions = Anchored("ActionsBox", root, {1, 0}, {-250, 80}, {460, 140});
    ModifyLayoutBasedOnResolutionProfile::Attach(actions, kCommandPanelElement);
    battle.actionsBox = Ref<GameObject>(&actions);
    engine::Button& items = Press("ItemsButton", actions.transform(), {-150, 0}, {140, 120}, kButton, BattleText(2),
                                  battle, &VelkBattle::ItemsButtonPressed);
    engine::Button& party = Press("PartyButton", actions.transform(), {0, 0}, {140, 120}, kButton, BattleText(3),
                                  battle, &VelkBattle::PartyButtonPressed, false);
    engine::Button& run = Press("RunButton", actions.transform(), {150, 0}, {140, 120}, kButton, BattleText(4), battle,
                                &VelkBattle::RunButtonPressed);
    battle.itemsButton = Ref<engine::Button>(&items);
    battle.partyButton = Ref<engine::Button>(&party);
    battle.runButton = Ref<engine::Button>(&run);
    // The images of these two buttons are stored beside the buttons themselves, so their look can
    // be changed without fetching the component again.
    battle.inventoryButtonDisplay = Ref<Image>(items.GetComponent<Image>());
    battle.runButtonDisplay = Ref<Image>(run.GetComponent<Image>());

    // The bar lies at the same height as the command boxes and runs across them, so it starts
    // hidden. Being created after them, it covers them when it is shown.
    GameObject& bar = Anchored("BottomBar", root, {0.5f, 0}, {0, 80}, {kWidth - 40, 140});
    Panel("Back", bar.transform(), {}, {kWidth - 40, 140}, kPanel).SetRaycastTarget(false);
    battle.bottomBarLabel = Ref<Text>(&Caption("BottomBarLabel", bar.transform(), {}, {kWidth - 100, 120}, "", 36));
    battle.bottomBar = Ref<GameObject>(&bar);
    bar.SetActive(false);

    // Shares its x and width with the skills box and so stands straight above it.
    GameObject& tooltip = Anchored("Tooltip", root, {0, 0}, {340, 250}, {560, 150});
    auto* component = tooltip.AddComponent<VelkBattleTooltip>();
    // The contents go into an inner container so that hiding the tooltip leaves the object with
    // the component active. Switching off the outer object would disable the component too.
    GameObject& panel = Group("Container", tooltip.transform(), {}, {560, 150});
    Panel("Back", panel.transform(), {}, {560, 150}, kPanelLight).SetRaycastTarget(false);
    component->container = Ref<GameObject>(&panel);
    component->nameLabel = Ref<Text>(
        &Caption("Name", panel.transform(), {-40, 50}, {440, 36}, "", 28, Color::White(), TextAnchor::MiddleLeft));
    component->descriptionLabel = Ref<Text>(
        &Caption("Description", panel.transform(), {0, 0}, {520, 60}, "", 18, Color::White(), TextAnchor::UpperLeft));
    component->powerLabel = Ref<Text>(&Caption("Power", panel.transform(), {-150, -55}, {200, 30}, "", 20));
    component->accuracyLabel = Ref<Text>(&Caption("Accuracy", panel.transform(), {100, -55}, {200, 30}, "", 20));
    component->elementDisplay = Ref<Image>(&Picture("Element", panel.transform(), {240, 50}, {32, 32}));
    // Hides the container and not the tooltip object, for the reason given where it is made.
    panel.SetActive(false);
    battle.tooltip = Ref<VelkBattleTooltip>(component);
}

void BuildPromptsAndMenus(VelkBattle& battle, Transform& root) {
    GameObject& run = Prompt("RunScreen", root, {640, 300});
    battle.runScreen = Ref<GameObject>(&run);
    // The question about running is fixed and set here, while the resting prompt's label starts
    // empty and waits for its text.
    battle.runLabel = Ref<Text>(&Caption("RunLabel", run.transform(), {0, 60}, {600, 120}, BattleText(19), 34));
    battle.runYesButton = Ref<GameObject>(&Press("RunYesButton", run.transform(), {-130, -80}, {220, 90}, kYes,
                                                 BattleText(21), battle, &VelkBattle::RunYesPressed)
                                               .gameObject());
    battle.runNoButton = Ref<GameObject>(&Press("RunNoButton", run.transform(), {130, -80}, {220, 90}, kNo,
                                                BattleText(22), battle, &VelkBattle::RunNoPressed)
                                              .gameObject());

    GameObject& resting = Prompt("RestingScreen", root, {700, 320});
    battle.restingScreen = Ref<GameObject>(&resting);
    battle.restingScreenLabel = Ref<Text>(&Caption("RestingLabel", resting.transform(), {0, 60}, {660, 150}, "", 30));
    // The resting buttons are not stored in the component; their presses reach it through the
    // listeners alone.
    Press("RestingYesButton", resting.transform(), {-130, -90}, {220, 90}, kYes, BattleText(21), battle,
          &VelkBattle::RestingYesPressed);
    Press("RestingNoButton", resting.transform(), {130, -90}, {220, 90}, kNo, BattleText(22), battle,
          &VelkBattle::RestingNoPressed);

    // At 1100 the menu is higher than both layouts, 750 and 1000, so its dark window leaves no
    // uncovered strip on a tablet.
    GameObject& menu = Group("PartyMenu", root, {}, {kWidth, 1100});
    battle.partyMenu = Ref<GameObject>(&menu);
    GameObject& black =
        Panel("PartyBlackWindow", menu.transform(), {}, {kWidth, 1100}, Color{0, 0, 0, 0.7f}).gameObject();
    battle.partyBlackWindow = Ref<GameObject>(&black);
    Caption("Title", menu.transform(), {0, 320}, {900, 60}, BattleText(3), 40);
    for (int i = 0; i < 6; ++i) {
        // Two columns, filled row by row: even slots left, odd ones right. The integer division
        // gives the row, so slot 3 lands at (310, 15) and slot 4 at (-310, -170). Rows are 185
        // apart for slots 165 high, a gap of 20.
        const Vector2 at{i % 2 == 0 ? -310.0f : 310.0f, 200.0f - 185 * (i / 2)};
        Image& face = Panel("PartySlot" + std::to_string(i), menu.transform(), at, {580, 165}, kPanelLight);
        // A canvas group lets the slot be faded or blocked together with its contents, instead of
        // label by label.
        face.gameObject().AddComponent<engine::CanvasGroup>();
        auto* button = face.gameObject().AddComponent<engine::Button>();
        // The bound number matches the slot's index in partySlots, so slots must be added to the
        // list in this same order.
        button->onClick().AddListener(battle, &VelkBattle::PartySlotPressed, i);
        Transform& slot = face.transform();
        engine::RectTransform& picture = Node("MonsterDisplay", slot, {-215, -70}, {110, 110});
        // The pivot at the feet keeps monsters of different heights on one ground line within the
        // slot.
        picture.SetPivot({0.5f, 0});
        picture.gameObject().AddComponent<Image>()->SetRaycastTarget(false);
        Picture("ElementDisplay", slot, {-120, 50}, {32, 32});
        Caption("Name", slot, {20, 50}, {380, 40}, "", 28, Color::White(), TextAnchor::MiddleLeft);
        Caption("Level", slot, {180, 50}, {160, 40}, "", 24, Color::White(), TextAnchor::MiddleRight);
        HealthBar(slot, {70, 10}, 380);
        Caption("HPLabel", slot, {10, -22}, {240, 30}, "", 22, Color::White(), TextAnchor::MiddleLeft);
        Caption("StaminaLabel", slot, {180, -22}, {160, 30}, "", 22, Color::FromBytes(0, 192, 255),
                TextAnchor::MiddleRight);
        Caption("EXPLabel", slot, {70, -55}, {380, 30}, "", 20, Color::FromBytes(255, 200, 120),
                TextAnchor::MiddleLeft);
        Image& rebirth = Picture("RebirthBox", slot, {-250, 55}, {28, 28});
        rebirth.SetSprite(VelkCache::GetPictureSprite("REBIRTH_MARK"));
        battle.partySlots.push_back(Ref<GameObject>(&face.gameObject()));
    }
    // Created after the six slots so that the arrow lies over whichever one it points at.
    Image& cursor = Picture("PartyCursor", menu.transform(), {}, {40, 40});
    cursor.SetSprite(VelkCache::GetPictureSprite("CURSOR_ARROW"));
    battle.partyCursor = Ref<GameObject>(&cursor.gameObject());
    battle.partyExitButton = Ref<GameObject>(&Press("PartyExitButton", menu.transform(), {0, -345}, {260, 70}, kNo,
                                                    BattleText(23), battle, &VelkBattle::PartyExitButtonPressed)
                                                  .gameObject());
    menu.SetActive(false);

    // Older panels no step shows any more.
    battle.partyBox = Ref<GameObject>(&Group("PartyBox", root, {}, {10, 10}));
    // These are empty groups, made so that the component's fields still refer to real objects.
    battle.useItemBox = Ref<GameObject>(&Group("UseItemBox", root, {}, {10, 10}));
    battle.useItemErrorBox = Ref<GameObject>(&Group("UseItemErrorBox", root, {}, {10, 10}));
    battle.playerPartyBox = Ref<GameObject>(&Group("PlayerPartyBox", root, {}, {10, 10}));
    // The list holds copies of the references, but a copy points at the same object, so the panels
    // themselves are switched off.
    for (const auto& panel : {battle.partyBox, battle.useItemBox, battle.useItemErrorBox, battle.playerPartyBox}) {
        panel->SetActive(false);
    }
}

// Holds the choice between the two traps, the offer to buy, the notice and the tutorial layer.
// They are separate children of the root, so one can be shown without the others.
void BuildCapturePanels(VelkBattle& battle, Transform& root) {
    GameObject& selector = Prompt("ZarnTrapSelector", root, {700, 330});
    battle.zarnTrapSelector = Ref<GameObject>(&selector);
    Caption("Title", selector.transform(), {0, 120}, {640, 50}, GameStrings::Get("ui/capture", 1), 30);
    // Builds one trap button and returns its object, since the amount label is attached to it
    // afterwards and the component keeps the object, not the button.
    const auto trapButton = [&](const std::string& name, float x, const std::string& picture,
                                void (VelkBattle::*method)()) -> GameObject& {
        engine::Button& button = Press(name, selector.transform(), {x, 0}, {200, 170}, kPanel, "", battle, method);
        // The group covers face, picture and amount, so a trap that cannot be chosen can be dimmed
        // as one piece.
        button.gameObject().AddComponent<engine::CanvasGroup>();
        Image& icon = Picture("Icon", button.transform(), {0, 20}, {96, 96});
        icon.SetSprite(VelkCache::GetPictureSprite(picture));
        return button.gameObject();
    };
    GameObject& silver = trapButton("ZarnTrapRegularButton", -130, "ZARNTRAP", &VelkBattle::ZarnTrapRegularPressed);
    GameObject& golden = trapButton("ZarnTrapGoldenButton", 130, "ZARNTRAP_GOLDEN", &VelkBattle::ZarnTrapGoldenPressed);
    battle.zarnTrapRegularButton = Ref<GameObject>(&silver);
    battle.zarnTrapGoldenButton = Ref<GameObject>(&golden);
    // Both labels are called "Amount" but hang under different buttons; the component's fields
    // tell them apart. They read 0 until filled.
    battle.regularZarnTrapAmountLabel = Ref<Text>(&Caption("Amount", silver.transform(), {0, -60}, {180, 40}, "0", 30));
    battle.goldenZarnTrapAmountLabel =
        Ref<Text>(&Caption("Amount", golden.transform(), {0, -60}, {180, 40}, "0", 30, kGold));
    Press("ZarnTrapExitButton", selector.transform(), {0, -130}, {220, 60}, kNo, BattleText(23), battle,
          &VelkBattle::ZarnTrapExitPressed);

    // The outer screen carries the dimming and the inner window the question. Both are stored, so
    // the window can be moved or scaled without the dark layer following.
    GameObject& buy = Group("ZarnTrapBuyScreen", root, {}, {kWidth, 1100});
    // Raycasts are not switched off here as they are on the purely decorative panels, so the layer
    // stops presses from reaching the controls behind it.
    Panel("Dim", buy.transform(), {}, {kWidth, 1100}, Color{0, 0, 0, 0.4f});
    Image& window = Panel("ZarnTrapBuyWindow", buy.transform(), {}, {660, 300}, kPanelLight);
    Caption("Label", window.transform(), {0, 60}, {620, 140}, GameStrings::Get("ui/capture", 3), 30);
    battle.zarnTrapBuyScreen = Ref<GameObject>(&buy);
    battle.zarnTrapBuyWindow = Ref<GameObject>(&window.gameObject());
    battle.zarnTrapBuyYes = Ref<GameObject>(&Press("ZarnTrapBuyYes", window.transform(), {-130, -80}, {220, 80}, kYes,
                                                   BattleText(21), battle, &VelkBattle::ZarnTrapBuyYesPressed)
                                                 .gameObject());
    battle.zarnTrapBuyNo = Ref<GameObject>(&Press("ZarnTrapBuyNo", window.transform(), {130, -80}, {220, 80}, kNo,
                                                  BattleText(22), battle, &VelkBattle::ZarnTrapBuyNoPressed)
                                                .gameObject());
    // Hides the dimming and the window together through their common parent.
    buy.SetActive(false);

    GameObject& notification = Group("ZarnTrapNotification", root, {}, {kWidth, 1100});
    Panel("Dim", notification.transform(), {}, {kWidth, 1100}, Color{0, 0, 0, 0.35f});
    Image& box = Panel("Box", notification.transform(), {0, 40}, {820, 200}, kPanelLight);
    // The label starts empty because one notice box serves for different messages.
    battle.zarnTrapNotificationLabel = Ref<Text>(&Caption("Label", box.transform(), {}, {780, 180}, "", 34));
    battle.zarnTrapNotification = Ref<GameObject>(&notification);
    notification.SetActive(false);

    GameObject& tutorial = Group("TutorialScreen", root, {}, {kWidth, 1100});
    // The first arrow is left active and the second is switched off, so showing the tutorial
    // screen starts with the first alone.
    Image& arrow1 = Picture("Arrow1", tutorial.transform(), {110, -170}, {70, 70});
    arrow1.SetSprite(VelkCache::GetPictureSprite("TUTORIAL_ARROW"));
    Image& arrow2 = Picture("Arrow2", tutorial.transform(), {130, 130}, {70, 70});
    arrow2.SetSprite(VelkCache::GetPictureSprite("TUTORIAL_ARROW"));
    arrow2.gameObject().SetActive(false);
    Image& hint = Panel("HintBox", tutorial.transform(), {0, -2}, {1120, 84}, kPanel);
    // The hint runs across the middle of the screen, so it must let presses through to whatever
    // lies under it.
    hint.SetRaycastTarget(false);
    Caption("Label", hint.transform(), {}, {1080, 80}, "", 30);
    // Hidden separately from the tutorial screen: showing the screen brings up the first arrow but
    // not this box.
    hint.gameObject().SetActive(false);
    battle.tutorialHint = Ref<GameObject>(&hint.gameObject());
    battle.tutorialScreen = Ref<GameObject>(&tutorial);
    tutorial.SetActive(false);
}

// Level-up page: the unit, its old and new values and the six arrows between them.
void BuildLevelUpPage(GameObject& page) {
    // Nothing made here is stored in the component, which keeps just the page itself. The code
    // that fills the page has to find the parts by name, so names and nesting are part of the
    // contract.
    Transform& at = page.transform();
    Caption("Title", at, {0, 270}, {900, 60}, BattleText(48), 44, kGold);
    engine::RectTransform& picture = Node("MonsterDisplay", at, {-380, -60}, {160, 160});
    picture.SetPivot({0.5f, 0});
    picture.gameObject().AddComponent<Image>()->SetRaycastTarget(false);
    Picture("ElementDisplay", at, {-500, 180}, {32, 32});
    Caption("NameLabel", at, {-380, 180}, {300, 44}, "", 32);
    Caption("LevelLabel", at, {-380, 140}, {300, 36}, "", 26);
    HealthBar(at, {-380, -100}, 260);
    Caption("HPLabel", at, {-380, -130}, {260, 30}, "", 22);
    Caption("MPLabel", at, {-380, -160}, {260, 30}, "", 22, Color::FromBytes(0, 192, 255));
    Caption("OldLevelLabel", at, {40, 190}, {220, 40}, "", 28);
    Caption("NewLevelLabel", at, {360, 190}, {220, 40}, "", 28, kGold);
    // Both groups hold labels with the same five names, so a value is found by its group first and
    // then by its row name. They sit at height 0, which makes a y inside them equal to the same y
    // on the page.
    GameObject& oldValues = Group("OLDVALUES", at, {40, 0}, {220, 320});
    GameObject& newValues = Group("NEWVALUES", at, {360, 0}, {220, 320});
    // These strings serve as the visible row captions and as the names of the value labels, so
    // changing a caption also changes the name to look up.
    const char* rows[] = {"HP", "STA", "ATK", "DEF", "SPD"};
    for (int i = 0; i < 5; ++i) {
        // Rows fall at 120, 60, 0, -60 and -120. The caption on the page and the two values in
        // their groups share this number and so stand on one line.
        const float y = 120.0f - 60 * i;
        Caption(std::string("Name") + rows[i], at, {-150, y}, {140, 44}, rows[i], 26, Color::FromBytes(180, 190, 255));
        Caption(rows[i], oldValues.transform(), {0, y}, {200, 44}, "", 28);
        Caption(rows[i], newValues.transform(), {0, y}, {200, 44}, "", 28, Color::FromBytes(120, 255, 140));
    }
    // ARROW0 stands beside the levels, ARROW1 to ARROW5 beside the five values.
    for (int i = 0; i < 6; ++i) {
        // Arrow 0 is at 190, level with the level labels. The others follow 180 - 60 * i: arrow 1
        // at 120 and arrow 5 at -120, the first and last value rows.
        Image& arrow = Picture("ARROW" + std::to_string(i), at, {190, i == 0 ? 190.0f : 180.0f - 60 * i}, {40, 30});
        arrow.SetSprite(VelkCache::GetPictureSprite("LEVEL_ARROW"));
    }
}

// Builds the result screen as three pages on one backdrop: totals, level-up and new skill. The
// totals page is left active and the other two hidden, so the screen opens on the totals once it
// is shown.
void BuildVictory(VelkBattle& battle, Transform& root) {
    GameObject& screen = Group("PostBattleScreen", root, {}, {kWidth, 1100});
    Panel("Back", screen.transform(), {}, {kWidth, 1100}, Color{0.05f, 0.06f, 0.12f, 0.97f});
    battle.postBattleScreen = Ref<GameObject>(&screen);

    GameObject& summary = Group("PostBattleCover1", screen.transform(), {}, {kWidth, 750});
    battle.postBattleCover1 = Ref<GameObject>(&summary);
    Caption("Title", summary.transform(), {0, 290}, {900, 70}, BattleText(45), 52, kGold);
    Caption("CoinsCaption", summary.transform(), {-200, 200}, {300, 44}, BattleText(46), 30);
    battle.coinsEarnedLabel =
        Ref<Text>(&Caption("CoinsEarned", summary.transform(), {80, 200}, {200, 44}, "0", 34, kGold));
    battle.totalCoinsLabel = Ref<Text>(&Caption("TotalCoins", summary.transform(), {340, 200}, {260, 44}, "0", 28));
    battle.totalEXPLabel = Ref<Text>(&Caption("TotalEXP", summary.transform(), {0, 140}, {900, 44}, "", 30));
    // The row stands low enough that a "LEVEL UP!" rising from just above a slot stops below the totals.
    GameObject& slots = Group("Slots", summary.transform(), {-285, -125}, {10, 10});
    // A hidden pattern for one unit's result. It stands at the origin of the Slots group, so the
    // places of copies can be counted from zero.
    GameObject& slot = Group("PostBattleSlot", slots.transform(), {}, {108, 260});
    Panel("Back", slot.transform(), {}, {108, 260}, kPanelLight).SetRaycastTarget(false);
    engine::RectTransform& picture = Node("MonsterDisplay", slot.transform(), {0, -10}, {110, 110});
    picture.SetPivot({0.5f, 0});
    picture.gameObject().AddComponent<Image>()->SetRaycastTarget(false);
    Picture("ElementDisplay", slot.transform(), {0, 100}, {32, 32});
    Caption("NameLabel", slot.transform(), {0, -40}, {108, 30}, "", 16);
    Caption("LevelLabel", slot.transform(), {0, -70}, {108, 30}, "", 18);
    // In the page's space this label starts at -125 + 145 = 20 and its top edge is at 35. The EXP
    // total at 140 is 44 high and ends at 118, which leaves 83 units for the label to rise.
    Caption("LevelUpLabel", slot.transform(), {0, 145}, {140, 30}, BattleText(48), 20, kGold);
    Panel("EXPBarBack", slot.transform(), {0, -105}, {96, 12}, kBarBack).SetRaycastTarget(false);
    engine::RectTransform& exp = Node("EXPBar", slot.transform(), {-48, -105}, {96, 10});
    // The pivot on the left edge makes the bar grow to the right when its width changes, instead
    // of from the middle outward.
    exp.SetPivot({0, 0.5f});
    // Positions count from the pivot, so it is set again after the pivot changed. The left edge
    // lands at -48, where the 96-wide back, centred on 0, begins.
    exp.SetAnchoredPosition({-48, -105});
    auto* expImage = exp.gameObject().AddComponent<Image>();
    expImage->SetColor(Color::FromBytes(255, 200, 60));
    expImage->SetRaycastTarget(false);
    slot.SetActive(false);
    battle.postBattleSlotTemplate = Ref<GameObject>(&slot);

    GameObject& levelUp = Group("PostBattleCover2", screen.transform(), {}, {kWidth, 750});
    // The page is filled while still active and hidden afterwards; the component gets the page but
    // none of its parts.
    BuildLevelUpPage(levelUp);
    levelUp.SetActive(false);
    battle.postBattleCover2 = Ref<GameObject>(&levelUp);

    GameObject& skill = Group("PostBattleCover3", screen.transform(), {}, {kWidth, 750});
    Caption("Title", skill.transform(), {0, 270}, {900, 60}, BattleText(49), 44, kGold);
    Picture("IconDisplay", skill.transform(), {0, 120}, {96, 96});
    Picture("ElementDisplay", skill.transform(), {90, 160}, {32, 32});
    Caption("SkillName", skill.transform(), {0, 30}, {900, 50}, "", 38);
    Caption("Description", skill.transform(), {0, -50}, {900, 90}, "", 24);
    Caption("Cost", skill.transform(), {0, -120}, {300, 40}, "", 28, Color::FromBytes(0, 192, 255));
    // Starts hidden even within its page, so showing the new skill does not by itself show the
    // skill tree message.
    GameObject& tree = Group("SkillTreeWindow", skill.transform(), {0, -200}, {900, 60});
    Panel("Back", tree.transform(), {}, {900, 60}, kNo).SetRaycastTarget(false);
    Caption("Label", tree.transform(), {}, {880, 56}, BattleText(50), 24);
    tree.SetActive(false);
    battle.skillTreeWindow = Ref<GameObject>(&tree);
    skill.SetActive(false);
    battle.postBattleCover3 = Ref<GameObject>(&skill);

    // The button belongs to the screen and not to a page, so it stays in place while the pages
    // change and one handler has to tell which page is open.
    Press("NextButton", screen.transform(), {0, -320}, {300, 80}, kYes, BattleText(51), battle,
          &VelkBattle::PostBattleNextButtonPressed);
    // Hiding the parent leaves the pages' own states alone: the totals are ready when the screen
    // is switched on.
    screen.SetActive(false);
}

// These objects are created for offline battles too, so the component's online fields are filled
// in either case.
void BuildOnline(VelkBattle& battle, Transform& root) {
    GameObject& status = Anchored("OnlineStatusBox", root, {0.5f, 1}, {0, -30}, {520, 50});
    Panel("Back", status.transform(), {}, {520, 50}, kPanel).SetRaycastTarget(false);
    battle.onlineStatusLabel = Ref<Text>(&Caption("OnlineStatusLabel", status.transform(), {}, {500, 44}, "", 26));
    battle.onlineStatusBox = Ref<GameObject>(&status);
    // The status strip starts hidden, like the two name labels below.
    status.SetActive(false);
    battle.playerOnlineUsernameLabel =
        Ref<Text>(&Caption("PlayerOnlineUsername", root, {-450, -60}, {360, 40}, "", 24));
    battle.enemyOnlineUsernameLabel = Ref<Text>(&Caption("EnemyOnlineUsername", root, {450, 100}, {360, 40}, "", 24));
    // The players' names are shown as they are: markup in a name is not read.
    for (Ref<Text>* name : {&battle.playerOnlineUsernameLabel, &battle.enemyOnlineUsernameLabel}) {
        (*name)->SetRichText(false);
        (*name)->gameObject().SetActive(false);
    }

    GameObject& finish = Prompt("OnlineFinishScreen", root, {800, 400});
    // Result and description are separate empty labels, so one screen can serve for different
    // outcomes.
    battle.onlineFinishResultLabel =
        Ref<Text>(&Caption("OnlineFinishResult", finish.transform(), {0, 120}, {760, 70}, "", 52, kGold));
    battle.onlineFinishDescriptionLabel =
        Ref<Text>(&Caption("OnlineFinishDescription", finish.transform(), {0, 10}, {760, 140}, "", 28));
    Press("OnlineFinishOK", finish.transform(), {0, -130}, {240, 80}, kYes, BattleText(51), battle,
          &VelkBattle::OnlineFinishOKPressed);
    battle.onlineFinishScreen = Ref<GameObject>(&finish);
}

#ifdef VELK_DEVELOPER_BUILD
// The developer buttons of the battle screen, in a column at the right edge.
void BuildDeveloperButtons(VelkBattle& battle, Transform& root) {
    // Compiled under the same condition as its call in Build; the two must stay alike, or one
    // build would lack the function it calls.
    GameObject& row = Anchored("DeveloperButtons", root, {0.5f, 1}, {90, -18}, {700, 30});
    // Pairs a method with one string that serves as both the object's name and its caption.
    struct Entry {
        const char* name;
        void (VelkBattle::*method)();
    };
    const Entry entries[] = {{"Previous4Skills", &VelkBattle::Previous4Skills},
                             {"Next4Skills", &VelkBattle::Next4Skills},
                             {"PreviousMonster", &VelkBattle::PreviousMonsterPressed},
                             {"NextMonster", &VelkBattle::NextMonsterPressed},
                             {"Attack", &VelkBattle::AttackButtonPressed},
                             {"Hit", &VelkBattle::HitButtonPressed},
                             {"KillEnemy", &VelkBattle::KillEnemyButtonPressed},
                             {"FakeVictory", &VelkBattle::FakeVictoryPressed},
                             {"FakeDefeat", &VelkBattle::FakeDefeatPressed}};
    // The nine buttons run from -320 to 320 in steps of 80, which centres them on the row. At 76
    // wide they leave 4 units between neighbours.
    float x = -320;
    for (const Entry& entry : entries) {
        engine::Button& button = Press(entry.name, row.transform(), {x, 0}, {76, 28}, Color{0.2f, 0.2f, 0.2f, 0.3f}, "",
                                       battle, entry.method);
        Caption("Label", button.transform(), {}, {76, 28}, entry.name, 9, Color{1, 1, 1, 0.6f});
        x += 80;
    }
    // This box exists in developer builds alone, so in other builds victoryLogBox receives no
    // object here.
    GameObject& log = Prompt("VictoryLogBox", root, {900, 600});
    Caption("Info", log.transform(), {0, 40}, {860, 480}, "", 18, Color::White(), TextAnchor::UpperLeft);
    Press("Dismiss", log.transform(), {0, -250}, {220, 60}, kYes, BattleText(51), battle,
          &VelkBattle::VictoryLogDismissed);
    battle.victoryLogBox = Ref<GameObject>(&log);
}
#endif

} // namespace

// The order of the calls is the order of the layers under the root: background, dark layer, stage,
// status boxes, commands, prompts, capture panels, results, online parts. A prompt built before
// the command boxes would end up beneath them.
void VelkBattleTemplate::Build(GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    // A canvas with a higher sorting order is drawn over those with a lower one.
    root.AddComponent<engine::Canvas>()->SetSortingOrder(10);
    // Added before the builders run, because they write into its fields and the stage reads the
    // monsters' home positions from it.
    auto* battle = root.AddComponent<VelkBattle>();
    // Just the background uses this height; the full-screen layers take a fixed 1100, which
    // exceeds both values.
    const float height = tablet ? 1000.0f : 750.0f;
    Transform& top = root.transform();

    BuildBackground(*battle, top, height, tablet);
    // Fully transparent at first. It lies between the background and the stage, so raising its
    // alpha darkens the scenery but not the monsters.
    Image& dark = Panel("AnimationDarkLayer", top, {}, {kWidth, 1100}, Color{0, 0, 0, 0});
    dark.SetRaycastTarget(false);
    battle->animationDarkLayer = Ref<Image>(&dark);
    BuildStage(*battle, top, tablet);
    battle->enemyStatusBox = Ref<GameObject>(&BuildStatusBox(*battle, top, false));
    battle->playerStatusBox = Ref<GameObject>(&BuildStatusBox(*battle, top, true));
    battle->monsterNameLabel = Ref<Text>(&Caption("MonsterNameLabel", top, {0, 0}, {10, 10}, "", 10));
    // The label is hidden but still assigned, so the component's field refers to a real object.
    battle->monsterNameLabel->gameObject().SetActive(false);
    BuildCommandBoxes(*battle, top);
    BuildPromptsAndMenus(*battle, top);
    BuildCapturePanels(*battle, top);
    BuildVictory(*battle, top);
    BuildOnline(*battle, top);
#ifdef VELK_DEVELOPER_BUILD
    BuildDeveloperButtons(*battle, top);
#endif

    battle->RegularZarnTrapSprite = VelkCache::GetPictureSprite("ZARNTRAP");
    // FillDots puts this one sprite on both rows of dots, the player's as well as the trainer's.
    battle->trainerSlotSprite = VelkCache::GetPictureSprite("PARTY_DOT");
    auto* alarm = root.AddComponent<engine::AudioSource>();
    alarm->SetClip(VelkCache::GetSFX("LOW_HP_ALARM"));
    alarm->SetLoop(true);
    // SetAlarm compares the wanted state with this flag, so the source has to start disabled. If
    // it began enabled, the first low-health refresh would see no change and never call Play.
    alarm->SetEnabled(false);
    battle->lowHPSource = engine::Ref<engine::AudioSource>(alarm);

    // Created last so that it lies over the other layers. It starts clear, hidden and open to
    // presses, and so has no effect until it is switched on and given a colour.
    Image& solid = Panel("SolidLayer", top, {}, {kWidth, 1100}, Color::Clear());
    solid.SetRaycastTarget(false);
    solid.gameObject().SetActive(false);
    battle->solidLayer = Ref<Image>(&solid);
}
