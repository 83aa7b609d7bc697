// The explore screen's scenery: pictures that scroll past along a bar while the player walks.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "legacy/explore/ExploreFloor.h"

#include <memory>
#include <vector>

class ExploreBar : public engine::Behaviour<ExploreBar> {
public:
    // Units every object moves left per frame while walking (per frame, not per second).
    static constexpr float kStep = 4.3f;
    static constexpr float kSpawnX = 700.0f;
    static constexpr float kGoneX = -700.0f;

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<engine::Ref<engine::GameObject>> objects;
    float timer = 0;
    engine::Ref<ExploreFloor> floor;

    void Start() override;
    void Update() override;
    void CreateObject(float x);
};
