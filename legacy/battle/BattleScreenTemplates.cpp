// The older battle's templates: the battle itself ("BattleContainer", also the scene "BattleScreen"), its
// floating labels and status icons, the party and item pickers, and the stand-in results, chip and
// capture frames. Laid out on a screen 750 units tall; the corners follow the screen's width, so a 4:3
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
#include "legacy/battle/BattleStandIns.h"
#include "legacy/battle/BattlegroundCamera.h"
#include "legacy/battle/DeathTimer.h"
#include "legacy/battle/ItemSelector.h"
#include "legacy/battle/PartySelector.h"
#include "legacy/battle/PartySelectorCursor.h"
#include "legacy/battle/SkillBox.h"
#include "legacy/widgets/CroppedBar.h"
#include "legacy/widgets/JumpTo.h"
#include "legacy/widgets/LegacyWidgets.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kHalfHeight = 375.0f;
constexpr float kCameraDepth = 40.0f;
// Sorting orders, back to front.
constexpr int kSkyOrder = 0;
constexpr int kGroundOrder = 1;
constexpr int kCornerOrder = 2;
constexpr int kShadowOrder = 10;
constexpr int kMonsterOrder = 20;
constexpr int kDarkOrder = 30;
constexpr int kInterfaceOrder = 600;
constexpr int kInterfaceLabelsOrder = 650;
constexpr int kPickerOrder = 850;
constexpr int kPickerLabelsOrder = 880;
constexpr int kFloatingOrder = 950;

float HalfWidth() {
    const double aspect = engine::Screen::aspectRatio();
    return aspect > 0 ? static_cast<float>(kHalfHeight * aspect) : 667.0f;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return LegacyWidgets::Picture("BATTLE/" + name);
}

GameObject& Node(const std::string& name, engine::Transform& parent, Vector3 at = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    return *object;
}

engine::SpriteRenderer& Picture(const std::string& name, engine::Transform& parent, Vector3 at,
                                std::shared_ptr<engine::Sprite> sprite, int order) {
    auto* renderer = Node(name, parent, at).AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return *renderer;
}

// A sprite button: a picture with a touch area the size of the picture.
GameObject& Button(const std::string& name, engine::Transform& parent, Vector3 at, const std::string& picture,
                   int order) {
    engine::SpriteRenderer& renderer = Picture(name, parent, at, Picture(picture), order);
    renderer.gameObject().AddComponent<engine::TouchArea>();
    renderer.gameObject().AddComponent<SpriteButton>();
    return renderer.gameObject();
}

engine::WidgetLabel& Text(const std::string& name, engine::Transform& parent, Vector3 at, Vector2 size, int font,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return LegacyWidgets::Label(name, parent, at, size, font, 1, alignment);
}

engine::WidgetPanel& Panel(GameObject& object, int order) {
    engine::WidgetPanel& panel = LegacyWidgets::Panel(object, LegacyWidgets::kScreenDepth);
    panel.SetSortingOrder(order);
    return panel;
}

engine::Ref<GameObject> RefOf(GameObject& object) {
    return engine::Ref<GameObject>(&object);
}

// A status box: a frame, the hit-point bar and rareness tag, and the labels under "UI Root"/"Container".
GameObject& StatusBox(const std::string& name, engine::Transform& parent, Vector3 at, bool player) {
    GameObject& box = Node(name, parent, at);
    Picture("Frame", box.transform(), {}, Picture(player ? "STATUSBOX-PLAYER" : "STATUSBOX-ENEMY"), kInterfaceOrder);
    engine::SpriteRenderer& bar =
        Picture("StatusHPBar", box.transform(), {-150, -35, 0},
                LegacyWidgets::SpriteAt("LEGACY/BATTLE/HPBAR", {0, 0.5f}), kInterfaceOrder + 1);
    bar.gameObject().AddComponent<HorizontalBar>();
    Picture("RarenessTag", box.transform(), {player ? 100.0f : -100.0f, 48, 0}, nullptr, kInterfaceOrder + 2);
    GameObject& ui = Node("UI Root", box.transform());
    Panel(ui, kInterfaceLabelsOrder);
    GameObject& container = Node("Container", ui.transform());
    Text("NameLabel", container.transform(), {-40, 12, 0}, {260, 40}, 30, engine::TextAnchor::MiddleLeft);
    Text("LevelLabel", container.transform(), {130, 12, 0}, {90, 40}, 28);
    Text("HPLabel", container.transform(), {60, -62, 0}, {200, 30}, 22);
    return box;
}

void BuildBattle(GameObject& container) {
    const float halfWidth = HalfWidth();
    auto* battle = container.AddComponent<BattleScreenController>();
    battle->audioSource = engine::Ref<engine::AudioSource>(container.AddComponent<engine::AudioSource>());

    auto* camera = Node("BattleCamera", container.transform()).AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kHalfHeight);
    camera->SetCullingMask((1u << 0) | (1u << LegacyWidgets::kLayer));
    camera->SetDepth(kCameraDepth);
    camera->SetBackgroundColor(engine::Color::Black());

    GameObject& root = Node("BattleRoot", container.transform());
    battle->root = RefOf(root);
    GameObject& field = Node("Battlefield", root.transform());
    battle->battlefield = RefOf(field);

    GameObject& ground = Node("Battleground", field.transform());
    auto* scroll = ground.AddComponent<BattlegroundCamera>();
    battle->battleground = RefOf(ground);
    engine::SpriteRenderer& sky = Picture("Sky", ground.transform(), {0, kHalfHeight, 0}, nullptr, kSkyOrder);
    engine::SpriteRenderer& floor = Picture("Ground", ground.transform(), {0, -60, 0}, nullptr, kGroundOrder);
    engine::SpriteRenderer& left =
        Picture("BottomLeft", ground.transform(), {-halfWidth - 40, -kHalfHeight, 0}, nullptr, kCornerOrder);
    engine::SpriteRenderer& right =
        Picture("BottomRight", ground.transform(), {halfWidth + 40, -kHalfHeight, 0}, nullptr, kCornerOrder);
    scroll->sky = RefOf(sky.gameObject());
    scroll->ground = RefOf(floor.gameObject());
    scroll->topLeft = RefOf(left.gameObject());
    scroll->topRight = RefOf(right.gameObject());
    battle->backgroundSkyRenderer = RefOf(sky.gameObject());
    battle->backgroundGroundRenderer = RefOf(floor.gameObject());
    battle->backgroundBottomLeftRenderer = RefOf(left.gameObject());
    battle->backgroundBottomRightRenderer = RefOf(right.gameObject());
    battle->battlefieldGround = RefOf(floor.gameObject());

    GameObject& base = Node("MonsterBase", field.transform());
    const Vector3 playerAt{-halfWidth * 0.45f, -190, 0};
    const Vector3 enemyAt{halfWidth * 0.42f, -10, 0};
    for (const bool player : {true, false}) {
        GameObject& shadow =
            Node(player ? "PlayerShadow" : "EnemyShadow", base.transform(), player ? playerAt : enemyAt);
        shadow.AddComponent<BattleShadow>();
        Picture("Picture", shadow.transform(), {}, Picture("SHADOW"), kShadowOrder);
        (player ? battle->playerShadow : battle->enemyShadow) = RefOf(shadow);
        GameObject& monster =
            Node(player ? "PlayerMonster" : "EnemyMonster", base.transform(), player ? playerAt : enemyAt);
        auto* picture = monster.AddComponent<engine::SpriteRenderer>();
        picture->SetSortingOrder(kMonsterOrder);
        monster.AddComponent<MonsterAnimation>()->spriteRenderer = engine::Ref<engine::SpriteRenderer>(picture);
        monster.AddComponent<JumpTo>();
    }

    engine::SpriteRenderer& dark = Picture("DarkLayer", root.transform(), {}, Picture("DARK"), kDarkOrder);
    dark.gameObject().transform().SetLocalScale({halfWidth * 2 / 16 + 1, kHalfHeight * 2 / 16 + 1, 1});
    dark.SetColor({0, 0, 0, 0});
    battle->animationDarkLayer = RefOf(dark.gameObject());

    GameObject& face = Node("Interface", root.transform());
    battle->enemyStatusBox = RefOf(StatusBox("EnemyStatusBox", face.transform(), {-halfWidth + 230, 290, 0}, false));
    battle->playerStatusBox = RefOf(StatusBox("PlayerStatusBox", face.transform(), {halfWidth - 290, -80, 0}, true));

    GameObject& stamina = Node("StaminaBar", face.transform(), {halfWidth - 60, -80, 0});
    Picture("Frame", stamina.transform(), {}, Picture("STAMINA-FRAME"), kInterfaceOrder);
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
    battle->captureButton =
        RefOf(Button("CaptureButton", face.transform(), {halfWidth - 80, 300, 0}, "CAPTURE", kInterfaceOrder));

    GameObject& commentary = Node("CommentaryBox", face.transform(), {0, 300, 0});
    Picture("Frame", commentary.transform(), {}, Picture("COMMENTARY"), kInterfaceOrder);
    Panel(commentary, kInterfaceLabelsOrder);
    battle->commentaryBox = RefOf(commentary);
    battle->commentaryLabel = RefOf(Text("CommentaryLabel", commentary.transform(), {}, {460, 50}, 30).gameObject());

    GameObject& tuning = Node("Neptune", root.transform());
    tuning.SetActive(false);
    battle->neptune = RefOf(tuning);
}

void BuildFloatingLabel(GameObject& root) {
    Panel(root, kFloatingOrder);
    Text("Label", root.transform(), {}, {300, 80}, 48);
    root.AddComponent<DeathTimer>();
}

void BuildStatusEffectBox(GameObject& root) {
    auto* frame = root.AddComponent<engine::SpriteRenderer>();
    frame->SetSprite(Picture("STATUSEFFECTBOX"));
    frame->SetSortingOrder(kInterfaceOrder + 3);
    Picture("SPRITE", root.transform(), {}, nullptr, kInterfaceOrder + 4);
}

void PickerBackdrop(GameObject& root) {
    Panel(root, kPickerLabelsOrder);
    engine::SpriteRenderer& back = Picture("Backdrop", root.transform(), {}, Picture("DARK"), kPickerOrder);
    back.gameObject().transform().SetLocalScale({HalfWidth() * 2 / 16 + 1, kHalfHeight * 2 / 16 + 1, 1});
    back.SetColor({0, 0, 0, 0.75f});
    // Presses on the backdrop go nowhere else.
    back.gameObject().AddComponent<engine::TouchArea>();
}

Vector3 GridPlace(int index) {
    return {index % 2 == 0 ? -250.0f : 250.0f, 190.0f - 160.0f * static_cast<float>(index / 2), 0};
}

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
    engine::SpriteRenderer& cursor = Picture("Cursor", root.transform(), {}, Picture("CURSOR"), kPickerOrder + 3);
    cursor.gameObject().AddComponent<PartySelectorCursor>();
    picker->cursor = RefOf(cursor.gameObject());
}

void BuildItemSelector(GameObject& root) {
    PickerBackdrop(root);
    auto* picker = root.AddComponent<ItemSelector>();
    for (int i = 0; i < ItemSelector::kPageSize; ++i) {
        const Vector3 at = GridPlace(i);
        GameObject& slot = Button("Slot" + std::to_string(i), root.transform(), at, "ITEMSLOT", kPickerOrder + 1);
        picker->slots.push_back(RefOf(slot));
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

// A stand-in frame: a backdrop, a title and widget buttons.
engine::WidgetButton& FrameButton(GameObject& root, const std::string& name, float x) {
    engine::WidgetButton& button =
        LegacyWidgets::Button(name, root.transform(), {x, -120, 0}, {220, 90}, 3, LegacyWidgets::Picture("BUTTON"));
    LegacyWidgets::Label(name + "Label", button.gameObject().transform(), {}, {200, 70}, 30, 4).SetText(name);
    return button;
}

void StandInFrame(GameObject& root, const std::string& title) {
    PickerBackdrop(root);
    LegacyWidgets::Label("Title", root.transform(), {0, 150, 0}, {900, 80}, 48, 2).SetText(title);
}

void BuildPostBattle(GameObject& root) {
    StandInFrame(root, "VICTORY!");
    auto* results = root.AddComponent<PostBattle>();
    FrameButton(root, "CONTINUE", 0).onClick().AddListener(*results, &PostBattle::Continue);
}

void BuildChipSelector(GameObject& root) {
    StandInFrame(root, "CHIPS");
    auto* chips = root.AddComponent<ChipSelector>();
    for (int chip = 0; chip < 3; ++chip) {
        FrameButton(root, "CHIP" + std::to_string(chip), -300.0f + 300.0f * static_cast<float>(chip))
            .onClick()
            .AddListener([chips, chip] { chips->Choose(chip); });
    }
    LegacyWidgets::Button("Back", root.transform(), {0, -280, 0}, {220, 90}, 3, LegacyWidgets::Picture("BUTTON"))
        .onClick()
        .AddListener(*chips, &ChipSelector::Close);
}

void BuildCaptureDrive(GameObject& root) {
    StandInFrame(root, "");
    auto* drive = root.AddComponent<CaptureDrive>();
    FrameButton(root, "OK", 0).onClick().AddListener(*drive, &CaptureDrive::Done);
}

} // namespace

void BattleScreenController::Register() {
    engine::Templates::Register(kTemplate, BuildBattle);
    engine::SceneManager::RegisterScene(kScene, [] { engine::Templates::Instantiate(kTemplate); });
    engine::Templates::Register("BattleLabel", BuildFloatingLabel);
    engine::Templates::Register("DamageLabel", BuildFloatingLabel);
    engine::Templates::Register("StatusEffectBox", BuildStatusEffectBox);
    engine::Templates::Register(PartySelector::kTemplate, BuildPartySelector);
    engine::Templates::Register(ItemSelector::kTemplate, BuildItemSelector);
    engine::Templates::Register(PostBattle::kTemplate, BuildPostBattle);
    engine::Templates::Register(ChipSelector::kTemplate, BuildChipSelector);
    engine::Templates::Register(CaptureDrive::kTemplate, BuildCaptureDrive);
}
