/*
 * Builds the field screen in code and registers the builders that other code later runs by name.
 * Register hands over functions only; the scene's objects come into being when Build runs. Build
 * adds the FieldScreenController first and then fills its references while it creates the map, the
 * interface and the talk widgets, since the button listeners need that controller as their target.
 * Two cameras split the picture by layer, one for the map and one for the interface drawn over it,
 * and panel depths order things within a layer.
 */
#include "legacy/field/FieldScreenScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "legacy/field/Birdon.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/field/GrassEffect.h"
#include "legacy/field/MapSprite.h"
#include "legacy/field/OneShotAnimation.h"
#include "legacy/interiors/InteriorTemplates.h"
#include "legacy/starter/StarterScreenController.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "legacy/world/ProfileBox.h"

namespace {

using engine::GameObject;

// Half the height of the view, so 750 units show from top to bottom: 1000 across at 4:3, and 1334
// on the phone layout.
constexpr float kOrthographicSize = 375.0f;
// Panel depths on the map layer, from back to front. The holders of the player and of events start
// at 0, between the bottom sprites at -5 and the top sprites at 900, so figures walk over the
// ground and under roofs and treetops.
constexpr int kBottomDepth = -10;
constexpr int kBottomSpritesDepth = -5;
constexpr int kGrassDepth = 1;
constexpr int kTopSpritesDepth = 900;
constexpr int kTopDepth = 1000;
// Panel depths on the interface layer. The fader at 150 covers the interface panel, which sits at
// 0, while the talk panel at 200 stays readable over a faded screen and the tooltip at 600 lies
// above both.
constexpr int kFaderDepth = 150;
constexpr int kTalkDepth = 200;
constexpr int kTooltipDepth = 600;
// The interface is laid out on the phone's 1334 units; a 4:3 screen shows 1000 across.
constexpr float kTabletInterfaceScale = 1000.0f / 1334.0f;

// The parent is given at creation and the position is set afterwards, so `at` is read in the
// parent's space; left out, it is the parent's origin.
GameObject& Child(const std::string& name, GameObject& parent, engine::Vector3 at = {}) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->transform().SetLocalPosition(at);
    return *object;
}

// Adds a new panel on each call, so call it once per object.
engine::WidgetPanel& Panel(GameObject& object, int depth, int layer) {
    auto* panel = object.AddComponent<engine::WidgetPanel>();
    panel->SetDepth(depth);
    panel->SetLayer(layer);
    return *panel;
}

// The culling mask holds a single bit, for example 1 << 9 = 512 for the map, so a camera draws one
// layer and nothing else. The back camera clears to black; the one in front clears depth alone,
// which keeps the picture already drawn beneath it.
engine::Camera& MakeCamera(const std::string& name, int layer, float depth, bool clear) {
    auto* camera = GameObject::Create(name)->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kOrthographicSize);
    camera->SetCullingMask(1u << layer);
    camera->SetDepth(depth);
    camera->SetBackgroundColor(engine::Color::Black());
    camera->SetClearFlags(clear ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::DepthOnly);
    return *camera;
}

// A picture layer of the map: its own panel and one widget over the whole map.
engine::WidgetSprite& MapPicture(const std::string& name, GameObject& map, int depth) {
    GameObject& object = Child(name, map);
    Panel(object, depth, FieldScreenScene::kMapLayer);
    auto* widget = object.AddComponent<engine::WidgetSprite>();
    widget->SetPivot({0.5f, 0.5f});
    // There is no picture yet at this point, so the widget starts without a size; whoever sets the
    // sprite has to set the size too.
    widget->SetSize(0, 0);
    return *widget;
}

// The holder carries the panel and the place on the map, while the event itself sits on a child.
// The POSITION and JUMPBY commands move the parent of the MapEvent, so this two-level shape has to
// stay.
void BuildEventContainer(GameObject& holder) {
    Panel(holder, 0, FieldScreenScene::kMapLayer);
    GameObject& figure = Child("MapEvent", holder);
    auto* widget = figure.AddComponent<engine::WidgetSprite>();
    // The pivot at the bottom centre puts the figure's feet on the holder's position, whatever the
    // height of its picture.
    widget->SetPivot({0.5f, 0.0f});
    widget->SetSize(0, 0);
    figure.AddComponent<MapEvent>();
}

// Unlike the other map templates this one adds no panel, so the sprite is meant to go under an
// object that has one, and takes its depth from there.
void BuildMapSprite(GameObject& root) {
    auto* widget = root.AddComponent<engine::WidgetSprite>();
    widget->SetSize(0, 0);
    root.AddComponent<MapSprite>();
}

void BuildGrassEffect(GameObject& root) {
    Panel(root, 0, FieldScreenScene::kMapLayer);
    auto* widget = root.AddComponent<engine::WidgetSprite>();
    widget->SetPivot({0.5f, 0.0f});
    widget->SetSize(0, 0);
    auto* effect = root.AddComponent<GrassEffect>();
    // The frames are loaded while the template is built, so the effect already has them when the
    // caller receives the object.
    effect->sprites = Core::LoadSpritesFromFolder(FieldScreenScene::kRustleFolder);
}

// A widget button with a label over it.
engine::WidgetButton& LabelledButton(GameObject& parent, const std::string& name, engine::Vector3 at,
                                     engine::Vector2 size, int depth, const std::string& picture) {
    // The label is 20 units smaller than the button both ways, so a 380 by 100 button gets 360 by
    // 80 for its text, and it lies one depth higher to draw over the picture. Its first text is
    // the object's name, which stands until a caller replaces it.
    engine::WidgetButton& button =
        LegacyWidgets::Button(name, parent.transform(), at, size, depth, LegacyWidgets::Picture(picture));
    LegacyWidgets::Label(name + "Label", button.gameObject().transform(), {0, 0, 0}, {size.x - 20, size.y - 20}, 34,
                         depth + 1)
        .SetText(name);
    return button;
}

// The tutorial tooltip: a framed hint in the middle of the screen; a tap after 1.5 s closes it.
void BuildTooltip(GameObject& root) {
    Panel(root, kTooltipDepth, FieldScreenScene::kInterfaceLayer);
    LegacyWidgets::Sprite("Background", root.transform(), {0, 60, 0}, {0, 0}, 0,
                          LegacyWidgets::Picture("FIELD/TOOLTIP"));
}

// A vortex hole over the map: a sprite widget that plays its frames once.
void BuildVortex(GameObject& root) {
    Panel(root, 0, FieldScreenScene::kMapLayer);
    // No frames are given here. The VORTEX command loads them, and the size and position that go
    // with them, according to the key in the script line.
    root.AddComponent<engine::WidgetSprite>()->SetSize(0, 0);
    root.AddComponent<OneShotAnimation>();
}

// The message box at the bottom with the speaker's name, the portraits over its corners, the choice box at
// its right, the notification bar at the top and the fader over the map.
void BuildTalk(GameObject& interface, FieldScreenController& field) {
    GameObject& fader = Child("Fader", interface);
    Panel(fader, kFaderDepth, FieldScreenScene::kInterfaceLayer);
    auto* faderWidget = fader.AddComponent<engine::WidgetSprite>();
    // The colour comes from tinting this picture: FLASH asks for a colour of its own and the fades
    // ask for black, so the picture has to be plain white for the tint to come out true.
    faderWidget->SetSprite(LegacyWidgets::Picture("FIELD/WHITE"));
    faderWidget->SetSize(1600, 1000);
    fader.SetActive(false);
    field.fader = engine::Ref<engine::WidgetSprite>(faderWidget);

    GameObject& talk = Child("Talk", interface);
    Panel(talk, kTalkDepth, FieldScreenScene::kInterfaceLayer);
    // With the pivot at the lower left corner, x is the left edge of a portrait. The left one
    // starts at -640; a picture 220 wide on the right starts at 420 and ends at 640, mirroring it.
    // Both stay hidden until a FACE command gives them a sprite.
    for (const bool left : {true, false}) {
        engine::WidgetSprite& portrait =
            LegacyWidgets::Sprite(left ? "LeftPortrait" : "RightPortrait", talk.transform(),
                                  {left ? -640.0f : 420.0f, -215, 0}, {0, 0}, 0, nullptr);
        portrait.SetPivot({0, 0});
        portrait.gameObject().SetActive(false);
        (left ? field.leftPortrait : field.rightPortrait) = engine::Ref<engine::WidgetSprite>(&portrait);
    }
    engine::WidgetSprite& box = LegacyWidgets::Sprite("MessageBox", talk.transform(), {0, -285, 0}, {1260, 170}, 1,
                                                      LegacyWidgets::Picture("FIELD/MESSAGE"));
    engine::WidgetLabel& name = LegacyWidgets::Label("MessageBoxName", box.gameObject().transform(), {-380, 50, 0},
                                                     {440, 44}, 30, 2, engine::TextAnchor::MiddleLeft);
    name.SetColor(FieldScreenScene::kNameColor);
    engine::WidgetLabel& text = LegacyWidgets::Label("MessageBoxLabel", box.gameObject().transform(), {0, -20, 0},
                                                     {1160, 100}, 32, 2, engine::TextAnchor::MiddleLeft);
    text.SetWrap(true);
    text.SetColor(FieldScreenScene::kInkColor);
    box.gameObject().SetActive(false);
    field.messageBox = engine::Ref<GameObject>(&box.gameObject());
    field.messageBoxLabel = engine::Ref<engine::WidgetLabel>(&text);
    field.messageBoxNameLabel = engine::Ref<engine::WidgetLabel>(&name);

    GameObject& choices = Child("ChoiceBox", talk, {470, -60, 0});
    // The centres are 120 apart and the buttons 100 high, which leaves a gap of 20 between the two
    // answers.
    engine::WidgetButton& first = LabelledButton(choices, "ChoiceFirst", {0, 60, 0}, {380, 100}, 3, "FIELD/CHOICE");
    engine::WidgetButton& second = LabelledButton(choices, "ChoiceSecond", {0, -60, 0}, {380, 100}, 3, "FIELD/CHOICE");
    first.onClick().AddListener(field, &FieldScreenController::ChoiceFirstPressed);
    second.onClick().AddListener(field, &FieldScreenController::ChoiceSecondPressed);
    choices.SetActive(false);
    field.choiceBox = engine::Ref<GameObject>(&choices);
    // LabelledButton returns just the button, so its label is looked up again here. The colour
    // calls below use the result at once, so a choice button without a label would break the build
    // of the scene.
    field.choiceBoxFirstLabel = engine::Ref<engine::WidgetLabel>(LegacyWidgets::LabelOf(&first.gameObject()));
    field.choiceBoxSecondLabel = engine::Ref<engine::WidgetLabel>(LegacyWidgets::LabelOf(&second.gameObject()));
    field.choiceBoxFirstLabel->SetColor(FieldScreenScene::kInkColor);
    field.choiceBoxSecondLabel->SetColor(FieldScreenScene::kInkColor);

    engine::WidgetSprite& bar = LegacyWidgets::Sprite("NotificationBar", talk.transform(), {0, 300, 0}, {900, 80}, 4,
                                                      LegacyWidgets::Picture("FIELD/NOTIFICATION"));
    engine::WidgetLabel& notice =
        LegacyWidgets::Label("NotificationLabel", bar.gameObject().transform(), {0, 0, 0}, {860, 60}, 30, 5);
    bar.gameObject().SetActive(false);
    field.notificationBar = engine::Ref<GameObject>(&bar.gameObject());
    field.notificationLabel = engine::Ref<engine::WidgetLabel>(&notice);
}

} // namespace

// Opens the file's own Panel helper to screens built elsewhere. The layer matters: the widget
// camera draws layer 10 alone, so a panel on another layer would not show over the field.
engine::WidgetPanel& FieldScreenScene::InterfacePanel(GameObject& object, int depth) {
    return Panel(object, depth, kInterfaceLayer);
}

// Has to run before the scene is loaded or a template is instantiated by name. The starter and
// interior screens are registered here as well, because the PICKSTARTER and INTERIOR commands open
// them from this scene.
void FieldScreenScene::Register() {
    engine::SceneManager::RegisterScene(FieldScreenController::kScene, Build);
    engine::Templates::Register("EventContainer", BuildEventContainer);
    engine::Templates::Register(MapSprite::kTemplate, BuildMapSprite);
    engine::Templates::Register(GrassEffect::kTemplate, BuildGrassEffect);
    engine::Templates::Register("Tooltip", BuildTooltip);
    engine::Templates::Register(kVortexTemplate, BuildVortex);
    StarterScreenController::Register();
    InteriorTemplates::Register();
}

void FieldScreenScene::Build() {
    // The map camera has the lower depth and clears the screen, so it must draw first; swapping
    // the two depths would let its clear wipe out the interface.
    MakeCamera("MapCamera", kMapLayer, 0.0f, true).gameObject().SetTag("MainCamera");
    engine::Camera& widgetCamera = MakeCamera("WidgetCamera", kInterfaceLayer, 1.0f, false);

    GameObject* screen = GameObject::Create("FieldScreen");
    auto* field = screen->AddComponent<FieldScreenController>();
    field->widgetCamera = engine::Ref<engine::Camera>(&widgetCamera);
    field->soundSource = engine::Ref<engine::AudioSource>(screen->AddComponent<engine::AudioSource>());

    GameObject& map = Child("Map", *screen);
    // Widgets placed directly on the map object belong to this panel at depth 1, just above
    // holders that are still at their starting depth of 0.
    Panel(map, kGrassDepth, kMapLayer);
    field->map = engine::Ref<GameObject>(&map);
    field->mapBottom = engine::Ref<engine::WidgetSprite>(&MapPicture("MapBottom", map, kBottomDepth));
    GameObject& bottomSprites = Child("BottomSprites", map);
    Panel(bottomSprites, kBottomSpritesDepth, kMapLayer);
    field->bottomSpritesContainer = engine::Ref<GameObject>(&bottomSprites);
    GameObject& playerHolder = Child("PlayerContainer", map);
    // The reference is to the panel, not the bare object, because the clipping belongs to it. The
    // region set below is centred at 114 and 200 high, so its lower edge is 114 - 100 = 14, the
    // height of the feet.
    field->playerContainer = engine::Ref<engine::WidgetPanel>(&Panel(playerHolder, 0, kMapLayer));
    // While the player stands in grass the holder clips everything below its feet' height: the figure
    // stands 16 pixels above its tile's lower edge and its feet take the lowest 14 of its pixels.
    field->playerContainer->SetClipRegion({0, 114}, {200, 200});
    GameObject& player = Child("Player", playerHolder);
    auto* playerWidget = player.AddComponent<engine::WidgetSprite>();
    playerWidget->SetPivot({0.5f, 0.0f});
    playerWidget->SetSize(0, 0);
    field->player = engine::Ref<GameCharacterController>(player.AddComponent<GameCharacterController>());
    GameObject& topSprites = Child("TopSprites", map);
    Panel(topSprites, kTopSpritesDepth, kMapLayer);
    field->topSpritesContainer = engine::Ref<GameObject>(&topSprites);
    field->mapTop = engine::Ref<engine::WidgetSprite>(&MapPicture("MapTop", map, kTopDepth));
    // A child of the screen and not of the map, so a vortex keeps its place and scale when the map
    // object is shifted or zoomed to follow the player.
    GameObject& vortex = Child("VortexContainer", *screen);
    field->vortexContainer = engine::Ref<GameObject>(&vortex);

    GameObject& interface = Child("Interface", *screen);
    Panel(interface, 0, kInterfaceLayer);
    // Compares the aspect ratio with 4:3 in whole numbers. 1024 by 768 gives 3072 <= 3072 and is
    // scaled; 1334 by 750 gives 4002 <= 3000, which fails and keeps the full scale.
    if (engine::Screen::width() * 3 <= engine::Screen::height() * 4) {
        interface.transform().SetLocalScale({kTabletInterfaceScale, kTabletInterfaceScale, 1});
    }
    // Both references name the same object. Script commands open their tooltip, interiors and
    // starter menu under root, so those inherit the tablet scale set above.
    field->root = engine::Ref<GameObject>(&interface);
    field->interfaceContainer = engine::Ref<GameObject>(&interface);
    GameObject& area = Child("MapJoystickCollider", interface);
    // This widget is there for its extent, not for a picture: it is fully transparent, and at 1500
    // by 900 it is larger than the 1334 by 750 layout.
    auto* areaWidget = area.AddComponent<engine::WidgetSprite>();
    areaWidget->SetSize(1500, 900);
    areaWidget->SetColor(engine::Color::Clear());
    area.AddComponent<engine::TouchArea>();
    field->mapJoystickCollider = engine::Ref<MapJoystickCollider>(area.AddComponent<MapJoystickCollider>());

    engine::WidgetButton& action = LegacyWidgets::Button("ActionButton", interface.transform(), {560, -250, 0},
                                                         {130, 130}, 10, LegacyWidgets::Picture("FIELD/ACTION"));
    action.onClick().AddListener(*field, &FieldScreenController::ActionButtonPressed);
    field->actionButton = engine::Ref<GameObject>(&action.gameObject());
    // The header strip runs along the top edge; the device button sits just under its store button.
    field->profileBox = engine::Ref<GameObject>(&ProfileBox::Build(interface.transform(), {0, 340, 0}).gameObject());
    engine::WidgetButton& device = LegacyWidgets::Button("PLinkerButton", interface.transform(), {590, 250, 0},
                                                         {100, 100}, 10, LegacyWidgets::Picture("FIELD/DEVICE"));
    device.onClick().AddListener(*field, &FieldScreenController::PLinkerButtonPressed);
    field->pLinkerButton = engine::Ref<GameObject>(&device.gameObject());

    engine::WidgetLabel& loading =
        LegacyWidgets::Label("LoadingLabel", interface.transform(), {0, 0, 0}, {600, 80}, 48, 30);
    loading.SetText("LOADING...");
    loading.gameObject().SetActive(false);
    field->loadingLabel = engine::Ref<GameObject>(&loading.gameObject());
    BuildTalk(interface, *field);
    LegacyWidgets::Label("PLABEL", interface.transform(), {-560, 330, 0}, {200, 40}, 24, 30);
    // The menu device's screens open under this object, above the rest of the interface.
    Child("XRoot", interface);

    // The test gesture sits in the top-left corner, under nothing else.
    GameObject& gesture = Child("Birdon", interface, {-610, 320, 0});
    auto* gestureWidget = gesture.AddComponent<engine::WidgetSprite>();
    gestureWidget->SetSize(100, 100);
    gestureWidget->SetColor(engine::Color::Clear());
    gestureWidget->SetDepth(5);
    gesture.AddComponent<engine::TouchArea>();
    gesture.AddComponent<Birdon>();

    // The bottom centre pivot matches that of the figures, so grass and feet line up on the same
    // point of a tile.
    field->normalGrassSprite = LegacyWidgets::SpriteAt("LEGACY/FIELD/GRASS", {0.5f, 0.0f});
    field->crushedGrassSprite = LegacyWidgets::SpriteAt("LEGACY/FIELD/GRASS-CRUSHED", {0.5f, 0.0f});
    // Clips that fail to load are left out, so the list holds usable clips but can be shorter than
    // the folder, or empty.
    for (const std::string& path : engine::Resources::List(kStepSoundFolder)) {
        if (auto clip = engine::AudioClip::Load(path)) {
            field->stepSounds.push_back(clip);
        }
    }
}
