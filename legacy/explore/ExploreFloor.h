// The explore screen's floor: while a finger holds it, its frames play as if the player walked. A touch let
// go before the first step shows the hint that the floor is held to walk; the first step hides it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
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
    engine::Ref<engine::GameObject> hint;

    void Start() override;
    void Update() override;
    void Refresh();

    void OnPointerEnter(const engine::PointerEvent& event) override { inside_ = true; }
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

private:
    void ShowHint(bool shown);

    bool inside_ = false;
    // A touch began on the floor and has not been let go; it has made a step.
    bool pressed_ = false;
    bool stepped_ = false;
};
