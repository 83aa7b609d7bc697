// The older battle's templates: the battle itself ("BattleContainer", also the scene "BattleScreen"), its
// floating labels and status icons, the party and item pickers, and the screens that follow a battle
// (ResultScreenTemplates). Laid out on a screen 750 units tall; the corners follow the screen's width, so a 4:3
// screen shows the same battle with its sides closer in.
#include "effects/monster/MonsterAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "legacy/battle/BattleMenu.h"
#include "legacy/battle/BattleScreenController.h"
#include "legacy/battle/BattleShadow.h"
#include "legacy/battle/BattleTemplateParts.h"
#include "legacy/battle/BattlegroundCamera.h"
#include "legacy/battle/DeathTimer.h"
#include "legacy/battle/ItemSelector.h"
#include "legacy/battle/Neptune.h"
#include "legacy/battle/PartySelector.h"
#include "legacy/battle/PartySelectorCursor.h"
#include "legacy/battle/ResultScreenTemplates.h"
#include "legacy/battle/SkillBox.h"
#include "legacy/widgets/CroppedBar.h"
#include "legacy/widgets/JumpTo.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <string>

namespace {

using namespace BattleTemplateParts;

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A status box: a frame, the hit-point bar and rareness tag, and the labels under "UI Root"/"Container".
GameObject& StatusBox(const std::string& name, engine::Transform& parent, Vector3 at, bool player) {
    GameObject& box = Node(name, parent, at);
    // The flag changes just the frame picture and the side of the rareness tag; both boxes share
    // the rest of their layout.
    Picture("Frame", box.transform(), {}, Picture(player ? "STATUSBOX-PLAYER" : "STATUSBOX-ENEMY"), kInterfaceOrder);
    // The sprite's origin is at the middle of its left edge, so -150 marks where the bar begins,
    // whatever its length.
    engine::SpriteRenderer& bar =
        Picture("StatusHPBar", box.transform(), {-150, -35, 0},
                LegacyWidgets::SpriteAt("LEGACY/BATTLE/HPBAR", {0, 0.5f}), kInterfaceOrder + 1);
    bar.gameObject().AddComponent<HorizontalBar>();
    Picture("RarenessTag", box.transform(), {player ? 100.0f : -100.0f, 48, 0}, nullptr, kInterfaceOrder + 2);
    GameObject& ui = Node("UI Root", box.transform());
    // The labels draw in the order of this panel, apart from the frame, bar and tag, which carry
    // their own orders.
    Panel(ui, kInterfaceLabelsOrder);
    GameObject& container = Node("Container", ui.transform());
    Text("NameLabel", container.transform(), {-40, 12, 0}, {260, 40}, 30, engine::TextAnchor::MiddleLeft);
    Text("LevelLabel", container.transform(), {130, 12, 0}, {90, 40}, 28);
    Text("HPLabel", container.transform(), {60, -62, 0}, {200, 30}, 22);
    return box;
}

// Builds the whole battle under the container and hands the controller references to the parts it
// drives. The field, the dark layer and the interface are separate branches of BattleRoot, so
// shaking the battlefield, as skill 25 does, leaves the status boxes and buttons still.
void BuildBattle(GameObject& container) {
    // The width is read once, while building. Positions derived from it do not follow a later
    // change of the screen.
    const float halfWidth = HalfWidth();
    auto* battle = container.AddComponent<BattleScreenController>();
    battle->audioSource = engine::Ref<engine::AudioSource>(container.AddComponent<engine::AudioSource>());

    // The camera hangs beside BattleRoot, not under it, so moving the root shifts the picture on
    // screen without carrying the camera along.
    ScreenCamera("BattleCamera", container);

    GameObject& root = Node("BattleRoot", container.transform());
    battle->root = RefOf(root);
    GameObject& field = Node("Battlefield", root.transform());
    battle->battlefield = RefOf(field);

    GameObject& ground = Node("Battleground", field.transform());
    auto* scroll = ground.AddComponent<BattlegroundCamera>();
    battle->battleground = RefOf(ground);
    // The four background pictures start without a sprite. What is fixed here is their place and
    // drawing order, with the corners 40 units beyond the screen's sides.
    engine::SpriteRenderer& sky = Picture("Sky", ground.transform(), {0, kHalfHeight, 0}, nullptr, kSkyOrder);
    engine::SpriteRenderer& floor = Picture("Ground", ground.transform(), {0, -60, 0}, nullptr, kGroundOrder);
    engine::SpriteRenderer& left =
        Picture("BottomLeft", ground.transform(), {-halfWidth - 40, -kHalfHeight, 0}, nullptr, kCornerOrder);
    engine::SpriteRenderer& right =
        Picture("BottomRight", ground.transform(), {halfWidth + 40, -kHalfHeight, 0}, nullptr, kCornerOrder);
    scroll->sky = RefOf(sky.gameObject());
    scroll->ground = RefOf(floor.gameObject());
    // The scroller's topLeft and topRight take the pictures placed at the bottom corners. The
    // controller refers to the same two objects, so a change made through one is seen by the
    // other.
    scroll->topLeft = RefOf(left.gameObject());
    scroll->topRight = RefOf(right.gameObject());
    battle->backgroundSkyRenderer = RefOf(sky.gameObject());
    battle->backgroundGroundRenderer = RefOf(floor.gameObject());
    battle->backgroundBottomLeftRenderer = RefOf(left.gameObject());
    battle->backgroundBottomRightRenderer = RefOf(right.gameObject());
    // The floor is now held in three places: the scroller's ground, backgroundGroundRenderer and
    // battlefieldGround all mean this one object.
    battle->battlefieldGround = RefOf(floor.gameObject());

    GameObject& base = Node("MonsterBase", field.transform());
    // The player stands left and low, the enemy right and higher. With a half width of 500 they
    // are at x -225 and 210, so they move closer together on a narrower screen.
    const Vector3 playerAt{-halfWidth * 0.45f, -190, 0};
    const Vector3 enemyAt{halfWidth * 0.42f, -10, 0};
    for (const bool player : {true, false}) {
        // The shadow is a sibling of the monster and starts at the same spot. As it is not a
        // child, a bounce or jump of the monster does not drag it along.
        GameObject& shadow =
            Node(player ? "PlayerShadow" : "EnemyShadow", base.transform(), player ? playerAt : enemyAt);
        shadow.AddComponent<BattleShadow>();
        Picture("Picture", shadow.transform(), {}, Picture("SHADOW"), kShadowOrder);
        (player ? battle->playerShadow : battle->enemyShadow) = RefOf(shadow);
        GameObject& monster =
            Node(player ? "PlayerMonster" : "EnemyMonster", base.transform(), player ? playerAt : enemyAt);
        auto* picture = monster.AddComponent<engine::SpriteRenderer>();
        picture->SetSortingOrder(kMonsterOrder);
        // The animation is given its renderer by hand. SpecialPresentation looks for this
        // component on the monster and skips its locks when it finds none.
        monster.AddComponent<MonsterAnimation>()->spriteRenderer = engine::Ref<engine::SpriteRenderer>(picture);
        monster.AddComponent<JumpTo>();
    }

    engine::SpriteRenderer& dark = Picture("DarkLayer", root.transform(), {}, Picture("DARK"), kDarkOrder);
    // Scaled in steps of 16 units, with one step to spare: a half width of 500 gives 1000 / 16 + 1
    // = 63.5, where 62.5 would just reach the edges.
    dark.gameObject().transform().SetLocalScale({halfWidth * 2 / 16 + 1, kHalfHeight * 2 / 16 + 1, 1});
    // Starts fully transparent, so the layer is present from the beginning but darkens nothing
    // yet.
    dark.SetColor({0, 0, 0, 0});
    battle->animationDarkLayer = RefOf(dark.gameObject());

    GameObject& face = Node("Interface", root.transform());
    // Each box sits across from its monster: the enemy stands on the right and has its box at the
    // upper left, the player's box is on the right.
    battle->enemyStatusBox = RefOf(StatusBox("EnemyStatusBox", face.transform(), {-halfWidth + 230, 290, 0}, false));
    battle->playerStatusBox = RefOf(StatusBox("PlayerStatusBox", face.transform(), {halfWidth - 290, -80, 0}, true));

    GameObject& stamina = Node("StaminaBar", face.transform(), {halfWidth - 60, -80, 0});
    Picture("Frame", stamina.transform(), {}, Picture("STAMINA-FRAME"), kInterfaceOrder);
    // This bar has its origin at the middle of its bottom edge, so it rises from y -70, where the
    // hit-point bar runs from left to right.
    engine::SpriteRenderer& staminaFill =
        Picture("Bar", stamina.transform(), {0, -70, 0}, LegacyWidgets::SpriteAt("LEGACY/BATTLE/STAMINA", {0.5f, 0}),
                kInterfaceOrder + 1);
    staminaFill.gameObject().AddComponent<VerticalBar>();
    GameObject& staminaText = Node("Label", stamina.transform(), {0, -95, 0});
    Panel(staminaText, kInterfaceLabelsOrder);
    Text("Text", staminaText.transform(), {}, {110, 30}, 20);
    battle->staminaBar = RefOf(stamina);

    GameObject& skills = Node("SkillBox", face.transform(), {-halfWidth + 110, -300, 0});
    auto* skillBox = skills.AddComponent<SkillBox>();
    // The count is the same constant that playerSelectedSkillAtIndex checks against, and the slots
    // are added from left to right, so a position in this list is a valid skill index.
    for (int slot = 0; slot < Unit::skillSlots; ++slot) {
        engine::SpriteRenderer& place =
            Picture("Slot" + std::to_string(slot), skills.transform(), {140.0f * static_cast<float>(slot), 0, 0},
                    Picture("SKILLSLOT"), kInterfaceOrder);
        skillBox->skillSlots.push_back(RefOf(place.gameObject()));
    }

    GameObject& menu = Node("BattleMenu", face.transform(), {halfWidth - 300, -300, 0});
    auto* commands = menu.AddComponent<BattleMenu>();
    commands->partyButton = RefOf(Button("PartyButton", menu.transform(), {0, 0, 0}, "BUTTON-PARTY", kInterfaceOrder));
    commands->itemsButton =
        RefOf(Button("ItemsButton", menu.transform(), {115, 0, 0}, "BUTTON-ITEMS", kInterfaceOrder));
    commands->runButton = RefOf(Button("RunButton", menu.transform(), {230, 0, 0}, "BUTTON-RUN", kInterfaceOrder));
    battle->battleMenu = RefOf(menu);
    // The capture button hangs directly under the interface and is held by the controller, unlike
    // the three buttons above, which belong to BattleMenu.
    battle->captureButton =
        RefOf(Button("CaptureButton", face.transform(), {halfWidth - 80, 300, 0}, "CAPTURE", kInterfaceOrder));

    GameObject& commentary = Node("CommentaryBox", face.transform(), {0, 300, 0});
    Picture("Frame", commentary.transform(), {}, Picture("COMMENTARY"), kInterfaceOrder);
    Panel(commentary, kInterfaceLabelsOrder);
    battle->commentaryBox = RefOf(commentary);
    // QueueSkill writes the name of the skill in use into this label.
    battle->commentaryLabel = RefOf(Text("CommentaryLabel", commentary.transform(), {}, {460, 50}, 30).gameObject());

    // Built last and given the finished controller, whose references are all set by now.
    battle->neptune = RefOf(Neptune::Build(root, *battle));
}

// Serves both "BattleLabel" and "DamageLabel", so a change here affects the two alike. The root
// carries its own DeathTimer.
void BuildFloatingLabel(GameObject& root) {
    Panel(root, kFloatingOrder);
    Text("Label", root.transform(), {}, {300, 80}, 48);
    root.AddComponent<DeathTimer>();
}

void BuildStatusEffectBox(GameObject& root) {
    auto* frame = root.AddComponent<engine::SpriteRenderer>();
    // Frame and icon use orders 3 and 4 above the interface, which puts them over the status box's
    // frame, bar and tag at 0 to 2. The icon starts without a sprite.
    frame->SetSprite(Picture("STATUSEFFECTBOX"));
    frame->SetSortingOrder(kInterfaceOrder + 3);
    Picture("SPRITE", root.transform(), {}, nullptr, kInterfaceOrder + 4);
}

// Fills two columns row by row, with rows 160 units apart. Index 0 is at (-250, 190); index 3 is
// in the right column, and 3 / 2 = 1 puts it one row down, at y 30.
Vector3 GridPlace(int index) {
    return {index % 2 == 0 ? -250.0f : 250.0f, 190.0f - 160.0f * static_cast<float>(index / 2), 0};
}

// Fills parallel lists: entry i of the slots and of each label list belongs to the same party
// place, so anything added per slot must be pushed once in every pass.
void BuildPartySelector(GameObject& root) {
    PickerBackdrop(root);
    auto* picker = root.AddComponent<PartySelector>();
    picker->normalSlotSprite = Picture("SLOT");
    picker->selectedSlotSprite = Picture("SLOT-SELECTED");
    picker->emptySlotSprite = Picture("SLOT-EMPTY");
    for (int i = 0; i < PartySelector::kSlots; ++i) {
        GameObject& slot = Button("Slot" + std::to_string(i), root.transform(), GridPlace(i), "SLOT", kPickerOrder + 1);
        int line = 0;
        for (const char* bar : {"HPBar", "MPBar", "EXPBar"}) {
            // `line` steps each bar 16 units down: HPBar at -18, MPBar at -34, EXPBar at -50. The
            // bar's name also completes the sprite's path, so renaming a node changes the picture
            // it asks for.
            engine::SpriteRenderer& fill =
                Picture(bar, slot.transform(), {-40, -18.0f - 16.0f * static_cast<float>(line++), 0},
                        LegacyWidgets::SpriteAt(std::string("LEGACY/BATTLE/SLOT-") + bar, {0, 0.5f}), kPickerOrder + 2);
            fill.gameObject().AddComponent<HorizontalBar>();
        }
        picker->nameLabels.push_back(RefOf(
            Text("Name", slot.transform(), {40, 40, 0}, {240, 36}, 26, engine::TextAnchor::MiddleLeft).gameObject()));
        picker->levelLabels.push_back(RefOf(Text("Level", slot.transform(), {190, 40, 0}, {70, 36}, 24).gameObject()));
        picker->hpLabels.push_back(RefOf(Text("HP", slot.transform(), {60, 8, 0}, {160, 28}, 20).gameObject()));
        picker->mpLabels.push_back(RefOf(Text("MP", slot.transform(), {170, 8, 0}, {110, 28}, 20).gameObject()));
        picker->slots.push_back(RefOf(slot));
    }
    picker->backButton =
        RefOf(Button("BackButton", root.transform(), {HalfWidth() - 110, -320, 0}, "BACK", kPickerOrder + 1));
    // Drawn one order above the bars. It starts at the centre of the screen's root, not on a slot.
    engine::SpriteRenderer& cursor = Picture("Cursor", root.transform(), {}, Picture("CURSOR"), kPickerOrder + 3);
    cursor.gameObject().AddComponent<PartySelectorCursor>();
    picker->cursor = RefOf(cursor.gameObject());
}

// Builds one page of kPageSize places, with parallel lists indexed as in the party picker.
void BuildItemSelector(GameObject& root) {
    PickerBackdrop(root);
    auto* picker = root.AddComponent<ItemSelector>();
    for (int i = 0; i < ItemSelector::kPageSize; ++i) {
        const Vector3 at = GridPlace(i);
        GameObject& slot = Button("Slot" + std::to_string(i), root.transform(), at, "ITEMSLOT", kPickerOrder + 1);
        picker->slots.push_back(RefOf(slot));
        // Icons and labels are children of the root here, not of the slot button as in the party
        // picker. Moving or hiding a slot leaves them where they are, and their names carry the
        // index to stay distinct.
        engine::Transform& under = root.transform();
        picker->icons.push_back(
            RefOf(Picture("Icon" + std::to_string(i), under, at + Vector3{-175, 0, 0}, nullptr, kPickerOrder + 2)
                      .gameObject()));
        picker->nameLabels.push_back(RefOf(Text("Name" + std::to_string(i), under, at + Vector3{20, 30, 0}, {260, 34},
                                                26, engine::TextAnchor::MiddleLeft)
                                               .gameObject()));
        picker->descriptionLabels.push_back(
            RefOf(Text("Description" + std::to_string(i), under, at + Vector3{20, -15, 0}, {300, 50}, 16,
                       engine::TextAnchor::MiddleLeft)
                      .gameObject()));
        picker->amountLabels.push_back(
            RefOf(Text("Amount" + std::to_string(i), under, at + Vector3{185, 30, 0}, {70, 34}, 24).gameObject()));
    }
    picker->pageLabel = RefOf(Text("PageLabel", root.transform(), {0, -320, 0}, {200, 40}, 28).gameObject());
    picker->leftArrowButton =
        RefOf(Button("LeftArrow", root.transform(), {-150, -320, 0}, "ARROW-LEFT", kPickerOrder + 1));
    picker->rightArrowButton =
        RefOf(Button("RightArrow", root.transform(), {150, -320, 0}, "ARROW-RIGHT", kPickerOrder + 1));
    picker->backButton =
        RefOf(Button("BackButton", root.transform(), {HalfWidth() - 110, -320, 0}, "BACK", kPickerOrder + 1));
}

} // namespace

// Has to run before the battle, its labels or its pickers are created by name. It registers the
// builders and builds nothing itself; the result screens are registered along with them.
void BattleScreenController::Register() {
    engine::Templates::Register(kTemplate, BuildBattle);
    // The scene is a thin wrapper that instantiates the template, so loading the scene and
    // instantiating the template both go through BuildBattle.
    engine::SceneManager::RegisterScene(kScene, [] { engine::Templates::Instantiate(kTemplate); });
    engine::Templates::Register("BattleLabel", BuildFloatingLabel);
    engine::Templates::Register("DamageLabel", BuildFloatingLabel);
    engine::Templates::Register("StatusEffectBox", BuildStatusEffectBox);
    engine::Templates::Register(PartySelector::kTemplate, BuildPartySelector);
    engine::Templates::Register(ItemSelector::kTemplate, BuildItemSelector);
    ResultScreenTemplates::Register();
}
