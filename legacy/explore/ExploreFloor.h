// The explore screen's floor: while a finger holds it, its frames play as if the player walked.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerHandler.h"

#include <memory>
#include <vector>

class ExploreFloor : public engine::Behaviour<ExploreFloor>, public engine::PointerHandler {
public:
    static constexpr float kFrameSeconds = 0.085f;

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    int index = 0;
    float timer = 0;
    bool moving = false;

    void Start() override;
    void Update() override;
    void Refresh();

    void OnPointerEnter(const engine::PointerEvent& event) override { inside_ = true; }
    void OnPointerDown(const engine::PointerEvent& event) override { inside_ = true; }
    void OnPointerExit(const engine::PointerEvent& event) override;

private:
    bool inside_ = false;
};
