/*
 * Assembles the map scene in code and hands its parts to the VelkMap component on the root object.
 * Registration ties the two scene names to the same builder, which differs between them only in
 * the scale of the interface. The builder makes two cameras, then a tree of zoom, shake and layer
 * objects, storing references in the map's fields as it goes. The interface comes last, because it
 * is built from that partly filled map. A developer build can also start a game directly, by
 * making a fresh save current and loading the scene.
 */
#include "overworld/map/VelkMapScene.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/VelkMap.h"
#include "overworld/map/VelkMapInterface.h"
#include "overworld/scenery/VelkClouds.h"
#include "overworld/scenery/VelkLiquidLayer.h"
#include "overworld/tables/RespawnPoints.h"
#include "platform/display/ScaleMapBasedOnResolutionProfile.h"

#include <string>

namespace {

// Camera layers: the map's content, and the map's interface drawn over it.
constexpr int kMapLayer = 0;
constexpr int kInterfaceLayer = 1;
// World units from the centre to the top edge: the reference canvas height, so a phone shows 1334 units
// across and a 4:3 tablet 1000.
constexpr float kOrthographicSize = 375.0f;
// The interface is laid out on the phone's 1334 units; the tablet view is 1000 across.
constexpr float kTabletInterfaceScale = 1000.0f / 1334.0f;

// Panel depths of the map's layers; events draw in their own panels at 60 - row,
// so between the grass panel and the top layer.
constexpr int kLiquidPanelDepth = -30;
constexpr int kSuperBottomPanelDepth = -20;
constexpr int kBottomPanelDepth = -10;
// Events at 60 - row must stay above this value: row 10 draws at 50 and row 58 at 2, but row 59
// would tie with the grass at 1.
constexpr int kGrassPanelDepth = 1;
constexpr int kTopPanelDepth = 1000;
constexpr int kCloudsPanelDepth = 1500;
constexpr int kBubblesPanelDepth = 2000;
constexpr int kAnimationsPanelDepth = 2500;

engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
    return *engine::GameObject::Create(name, &parent.transform());
}

engine::WidgetPanel& Panel(engine::GameObject& object, int depth, int layer) {
    auto* panel = object.AddComponent<engine::WidgetPanel>();
    panel->SetDepth(depth);
    panel->SetLayer(layer);
    return *panel;
}

// The mask holds the single bit of the given layer, so layer 1 gives mask 2 and the camera draws
// nothing from layer 0. With `clear` false only depth is cleared, which keeps what an earlier
// camera drew.
engine::Camera& MakeCamera(const std::string& name, int layer, float depth, bool clear) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kOrthographicSize);
    camera->SetCullingMask(1u << layer);
    camera->SetDepth(depth);
    camera->SetBackgroundColor(engine::Color::Black());
    camera->SetClearFlags(clear ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::DepthOnly);
    return *camera;
}

// A layer object with its own panel and one picture widget.
engine::WidgetSprite& PictureLayer(const std::string& name, engine::GameObject& parent, int panelDepth) {
    // Each picture has a panel of its own, so its place among the events and other layers is set
    // by panel depth, not by the widget's depth of 0.
    engine::GameObject& object = Child(name, parent);
    Panel(object, panelDepth, kMapLayer);
    auto* widget = object.AddComponent<engine::WidgetSprite>();
    widget->SetDepth(0);
    widget->SetPivot({0.5f, 0.5f});
    widget->SetSize(0, 0);
    return *widget;
}

} // namespace

void VelkMapScene::Register() {
    engine::SceneManager::RegisterScene(VelkMap::kSceneName, [] { Build(false); });
    engine::SceneManager::RegisterScene(VelkMap::kSceneNameIPad, [] { Build(true); });
}

void VelkMapScene::Build(bool tablet) {
    engine::Camera& mapCamera = MakeCamera("MapCamera", kMapLayer, 0.0f, true);
    mapCamera.gameObject().SetTag("MainCamera");
    // Depth 1 puts this camera after the map camera at 0. It must not clear colour, or the
    // interface would replace the map instead of lying over it.
    engine::Camera& widgetCamera = MakeCamera("WidgetCamera", kInterfaceLayer, 1.0f, false);

    engine::GameObject* root = engine::GameObject::Create("MapContainer");
    auto* map = root->AddComponent<VelkMap>();
    root->AddComponent<ScaleMapBasedOnResolutionProfile>();
    map->widgetCamera = engine::Ref<engine::Camera>(&widgetCamera);
    map->interfaceCamera = engine::Ref<engine::Camera>(&widgetCamera);

    // Shake sits inside zoom, so the two can move and scale independently. VelkMap::ClearMap puts
    // both back to position zero and scale one, so no lasting offset can be kept on either.
    engine::GameObject& zoom = Child("ZoomContainer", *root);
    engine::GameObject& shake = Child("ShakeContainer", zoom);
    map->zoomContainer = engine::Ref<engine::GameObject>(&zoom);
    map->shakeContainer = engine::Ref<engine::GameObject>(&shake);

    engine::GameObject& liquid = Child("LiquidLayer", shake);
    Panel(liquid, kLiquidPanelDepth, kMapLayer);
    map->liquidLayer = engine::Ref<VelkLiquidLayer>(liquid.AddComponent<VelkLiquidLayer>());
    map->superBottomSprite =
        engine::Ref<engine::WidgetSprite>(&PictureLayer("SuperBottomSprite", shake, kSuperBottomPanelDepth));
    engine::WidgetSprite& bottom = PictureLayer("BottomSprite", shake, kBottomPanelDepth);
    map->mapBotSprite = engine::Ref<engine::WidgetSprite>(&bottom);
    // Two fields lead to the same object: one holds the widget, the other the object that
    // TransferToMap searches for that widget.
    map->bottomSprite = engine::Ref<engine::GameObject>(&bottom.gameObject());

    engine::GameObject& events = Child("EventsContainer", shake);
    Panel(events, kGrassPanelDepth, kMapLayer);
    map->eventsContainer = engine::Ref<engine::GameObject>(&events);

    engine::WidgetSprite& top = PictureLayer("TopSprite", shake, kTopPanelDepth);
    map->mapTopSprite = engine::Ref<engine::WidgetSprite>(&top);

    engine::GameObject& clouds = Child("Clouds", shake);
    Panel(clouds, kCloudsPanelDepth, kMapLayer);
    map->cloudManager = engine::Ref<VelkClouds>(clouds.AddComponent<VelkClouds>());

    // ClearMap destroys every child of this container on a map change, so nothing that must
    // outlive a map belongs here.
    engine::GameObject& bubbles = Child("BubblesContainer", shake);
    Panel(bubbles, kBubblesPanelDepth, kMapLayer);
    map->bubblesContainer = engine::Ref<engine::GameObject>(&bubbles);
    engine::GameObject& animations = Child("BottomAnimationsContainer", shake);
    Panel(animations, kAnimationsPanelDepth, kMapLayer);
    map->bottomAnimationsContainer = engine::Ref<engine::GameObject>(&animations);

    // A child of the root rather than of the shake container, so zooming or shaking the map leaves
    // the interface still.
    engine::GameObject& interface = Child("InterfaceContainer", *root);
    Panel(interface, 0, kInterfaceLayer);
    if (tablet) {
        interface.transform().SetLocalScale({kTabletInterfaceScale, kTabletInterfaceScale, 1});
    }
    // These three fields share one object, so hiding or scaling it through one of them affects the
    // others.
    map->interfaceContainer = engine::Ref<engine::GameObject>(&interface);
    map->mapUIRoot = engine::Ref<engine::GameObject>(&interface);
    map->ipadScaler = engine::Ref<engine::GameObject>(&interface);
    VelkMapInterface::Build(*map, *root, interface);
}

#ifdef VELK_DEVELOPER_BUILD
void VelkMapScene::StartNewGameOn(int mapID) {
    // Cross-multiplying compares the ratio without a division: 1024 x 768 gives 2048 < 2304, a
    // tablet, while 1334 x 750 gives 2668 against 2250, a phone. Exactly 3:2 counts as a phone.
    VelkSaveData::ipad = engine::Screen::width() * 2 < engine::Screen::height() * 3;
    auto save = std::make_shared<VelkSaveData>();
    save->mapID = mapID;
    const RespawnPoints::Tile* respawn = RespawnPoints::Get(mapID);
    save->playerX = respawn ? respawn->x : 10;
    save->playerY = respawn ? respawn->y : 5;
    VelkSaveData::current = save;
    engine::SceneManager::LoadScene(VelkMap::SceneName());
}
#endif
