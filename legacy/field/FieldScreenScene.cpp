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
#include "legacy/widgets/LegacyWidgets.h"
#include "services/legacy/Core.h"

namespace {

using engine::GameObject;

constexpr float kOrthographicSize = 375.0f;
constexpr int kBottomDepth = -10;
constexpr int kBottomSpritesDepth = -5;
constexpr int kGrassDepth = 1;
constexpr int kTopSpritesDepth = 900;
constexpr int kTopDepth = 1000;
// The interface is laid out on the phone's 1334 units; a 4:3 screen shows 1000 across.
constexpr float kTabletInterfaceScale = 1000.0f / 1334.0f;

GameObject& Child(const std::string& name, GameObject& parent, engine::Vector3 at = {}) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->transform().SetLocalPosition(at);
    return *object;
}

engine::WidgetPanel& Panel(GameObject& object, int depth, int layer) {
    auto* panel = object.AddComponent<engine::WidgetPanel>();
    panel->SetDepth(depth);
    panel->SetLayer(layer);
    return *panel;
}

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
    widget->SetSize(0, 0);
    return *widget;
}

void BuildEventContainer(GameObject& holder) {
    Panel(holder, 0, FieldScreenScene::kMapLayer);
    GameObject& figure = Child("MapEvent", holder);
    auto* widget = figure.AddComponent<engine::WidgetSprite>();
    widget->SetPivot({0.5f, 0.0f});
    widget->SetSize(0, 0);
    figure.AddComponent<MapEvent>();
}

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
    effect->sprites = Core::LoadSpritesFromFolder(FieldScreenScene::kRustleFolder);
}

} // namespace

void FieldScreenScene::Register() {
    engine::SceneManager::RegisterScene(FieldScreenController::kScene, Build);
    engine::Templates::Register("EventContainer", BuildEventContainer);
    engine::Templates::Register(MapSprite::kTemplate, BuildMapSprite);
    engine::Templates::Register(GrassEffect::kTemplate, BuildGrassEffect);
}

void FieldScreenScene::Build() {
    MakeCamera("MapCamera", kMapLayer, 0.0f, true).gameObject().SetTag("MainCamera");
    engine::Camera& widgetCamera = MakeCamera("WidgetCamera", kInterfaceLayer, 1.0f, false);

    GameObject* screen = GameObject::Create("FieldScreen");
    auto* field = screen->AddComponent<FieldScreenController>();
    field->widgetCamera = engine::Ref<engine::Camera>(&widgetCamera);
    field->soundSource = engine::Ref<engine::AudioSource>(screen->AddComponent<engine::AudioSource>());

    GameObject& map = Child("Map", *screen);
    Panel(map, kGrassDepth, kMapLayer);
    field->map = engine::Ref<GameObject>(&map);
    field->mapBottom = engine::Ref<engine::WidgetSprite>(&MapPicture("MapBottom", map, kBottomDepth));
    GameObject& bottomSprites = Child("BottomSprites", map);
    Panel(bottomSprites, kBottomSpritesDepth, kMapLayer);
    field->bottomSpritesContainer = engine::Ref<GameObject>(&bottomSprites);
    GameObject& playerHolder = Child("PlayerContainer", map);
    field->playerContainer = engine::Ref<engine::WidgetPanel>(&Panel(playerHolder, 0, kMapLayer));
    GameObject& player = Child("Player", playerHolder);
    auto* playerWidget = player.AddComponent<engine::WidgetSprite>();
    playerWidget->SetPivot({0.5f, 0.0f});
    playerWidget->SetSize(0, 0);
    field->player = engine::Ref<GameCharacterController>(player.AddComponent<GameCharacterController>());
    GameObject& topSprites = Child("TopSprites", map);
    Panel(topSprites, kTopSpritesDepth, kMapLayer);
    field->topSpritesContainer = engine::Ref<GameObject>(&topSprites);
    field->mapTop = engine::Ref<engine::WidgetSprite>(&MapPicture("MapTop", map, kTopDepth));
    GameObject& vortex = Child("VortexContainer", *screen);
    field->vortexContainer = engine::Ref<GameObject>(&vortex);

    GameObject& interface = Child("Interface", *screen);
    Panel(interface, 0, kInterfaceLayer);
    if (engine::Screen::width() * 3 <= engine::Screen::height() * 4) {
        interface.transform().SetLocalScale({kTabletInterfaceScale, kTabletInterfaceScale, 1});
    }
    field->root = engine::Ref<GameObject>(&interface);
    field->interfaceContainer = engine::Ref<GameObject>(&interface);
    GameObject& area = Child("MapJoystickCollider", interface);
    auto* areaWidget = area.AddComponent<engine::WidgetSprite>();
    areaWidget->SetSize(1500, 900);
    areaWidget->SetColor(engine::Color::Clear());
    area.AddComponent<engine::TouchArea>();
    field->mapJoystickCollider = engine::Ref<MapJoystickCollider>(area.AddComponent<MapJoystickCollider>());

    engine::WidgetButton& action = LegacyWidgets::Button("ActionButton", interface.transform(), {560, -250, 0},
                                                         {130, 130}, 10, LegacyWidgets::Picture("FIELD/ACTION"));
    action.onClick().AddListener(*field, &FieldScreenController::ActionButtonPressed);
    field->actionButton = engine::Ref<GameObject>(&action.gameObject());
    engine::WidgetButton& device = LegacyWidgets::Button("PLinkerButton", interface.transform(), {590, 300, 0},
                                                         {100, 100}, 10, LegacyWidgets::Picture("FIELD/DEVICE"));
    device.onClick().AddListener(*field, &FieldScreenController::PLinkerButtonPressed);
    field->pLinkerButton = engine::Ref<GameObject>(&device.gameObject());

    engine::WidgetLabel& loading =
        LegacyWidgets::Label("LoadingLabel", interface.transform(), {0, 0, 0}, {600, 80}, 48, 30);
    loading.SetText("LOADING...");
    loading.gameObject().SetActive(false);
    field->loadingLabel = engine::Ref<GameObject>(&loading.gameObject());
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

    field->normalGrassSprite = LegacyWidgets::SpriteAt("LEGACY/FIELD/GRASS", {0.5f, 0.0f});
    field->crushedGrassSprite = LegacyWidgets::SpriteAt("LEGACY/FIELD/GRASS-CRUSHED", {0.5f, 0.0f});
    for (const std::string& path : engine::Resources::List(kStepSoundFolder)) {
        if (auto clip = engine::AudioClip::Load(path)) {
            field->stepSounds.push_back(clip);
        }
    }
}
