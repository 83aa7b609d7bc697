#include "overworld/scenery/VelkClouds.h"

#include "engine/random/Random.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/map/MapLog.h"
#include "services/cache/VelkCache.h"

#include <array>
#include <string>
#include <utility>

namespace {

// Runs of cloud map ids: 135 maps.
constexpr std::pair<int, int> kCloudMaps[] = {
    {3, 10},    {12, 12},   {18, 19},   {22, 22},   {25, 26},   {28, 28},   {30, 43},   {46, 51},
    {55, 63},   {87, 87},   {89, 100},  {102, 119}, {131, 137}, {140, 140}, {143, 150}, {166, 174},
    {178, 190}, {197, 199}, {203, 209}, {217, 219}, {221, 222}, {229, 233}, {291, 292},
};

constexpr std::array<std::pair<int, int>, 9> kStartPlaces = {
    {{-450, 280}, {0, 0}, {450, -280}, {800, 0}, {600, 280}, {-500, -280}, {1350, -280}, {1700, 0}, {1500, 280}}};

constexpr float kAlpha = 0.6f;
constexpr int kDepth = 1000;
constexpr float kZ = 10;
// A cloud's right edge leaves at x -680 and comes back with its left edge at x 1400.
constexpr float kLeaveX = -680;
constexpr float kReturnLeftEdge = 1400;
// World units each cloud moves left in every frame, whatever the frame time: the scene's world is in
// pixels, and this is a slow drift of about 22 pixels a second at 60 frames per second.
constexpr float kStepPerFrame = 0.375f;

} // namespace

bool VelkClouds::IsCloudMap(int mapID) {
    for (const auto& [first, last] : kCloudMaps) {
        if (mapID >= first && mapID <= last) {
            return true;
        }
    }
    return false;
}

void VelkClouds::Awake() {
    for (int n = 1; n <= 4; ++n) {
        if (auto picture = VelkCache::GetPictureSprite("Cloud" + std::to_string(n))) {
            cloudSprites.push_back(std::move(picture));
        }
    }
}

void VelkClouds::Restart() {
    Clear();
    for (const auto& [x, y] : kStartPlaces) {
        SpawnCloud(x, y);
    }
}

void VelkClouds::SpawnCloud(int x, int y) {
    if (cloudSprites.empty()) {
        MapWarning("no cloud pictures; no cloud spawned");
        return;
    }
    const auto& picture =
        cloudSprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cloudSprites.size())))];
    engine::GameObject* cloud = engine::GameObject::Create("Cloud", &transform());
    auto* widget = cloud->AddComponent<engine::WidgetSprite>();
    widget->SetPivot({1.0f, 0.5f});
    widget->SetSprite(picture);
    widget->SetSize(static_cast<int>(picture->Size().x), static_cast<int>(picture->Size().y));
    widget->SetColor({1, 1, 1, kAlpha});
    widget->SetDepth(kDepth);
    cloud->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), kZ});
    cloudObjects.emplace_back(cloud);
}

void VelkClouds::Clear() {
    for (const auto& cloud : cloudObjects) {
        if (cloud) {
            engine::GameObject::Destroy(cloud.get());
        }
    }
    cloudObjects.clear();
}

void VelkClouds::Update() {
    for (const auto& cloud : cloudObjects) {
        if (!cloud) {
            continue;
        }
        engine::Transform& transform = cloud->transform();
        // Along the cloud's own x axis in world space, so the drift looks the same at every zoom.
        const engine::Vector3 before = transform.localPosition();
        const engine::Vector3 world = transform.position();
        transform.SetPosition({world.x - kStepPerFrame, world.y, world.z});
        const engine::Vector3 after = transform.localPosition();
        if (after.x < kLeaveX) {
            const auto* widget = cloud->GetComponent<engine::WidgetSprite>();
            const float width = widget ? static_cast<float>(widget->width()) : 0;
            transform.SetLocalPosition({width + kReturnLeftEdge, before.y, before.z});
        }
    }
}
