// The post-game backdrop of the title (template "PREFABS/ChasmTitle"): a prison over a chasm that zooms in
// from afar, with bobbing rocks, a pulsing light, fires rising from below and its own gyroscope parallax.
// Every tween it starts carries the id "title_chasm" and dies with it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <array>

class ChasmTitlescreen : public engine::Behaviour<ChasmTitlescreen> {
public:
    static constexpr const char* kTemplate = "PREFABS/ChasmTitle";
    static constexpr const char* kTween = "title_chasm";
    static constexpr int kLayerCount = 9;
    static constexpr int kRockCount = 5;

    engine::Ref<engine::Image> solidLayer;
    engine::Ref<engine::RectTransform> container;
    // The parallax layers, nearest first: rock1, rock4, rock2, rock3, rock5, prison, bridge, far, sky.
    std::array<engine::Ref<engine::RectTransform>, kLayerCount> layers;
    engine::Ref<engine::Image> light;
    // The bobbing rocks crock1 to crock5.
    std::array<engine::Ref<engine::RectTransform>, kRockCount> crocks;
    engine::Ref<engine::GameObject> fireTemplate;
    engine::Ref<engine::RectTransform> botFire;
    engine::Ref<engine::RectTransform> topFire;

    // Rest positions of `layers`.
    std::array<engine::Vector3, kLayerCount> rest{};
    // Starts at 1 s, so the first frame makes fires.
    float fireTimer = 1.0f;
    float movement = 0.0f;
    float yMovement = 0.0f;

    static void Register();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SpawnFires(engine::RectTransform& parent, int count);
};
