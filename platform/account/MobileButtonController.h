// Turns a canvas button's events into per-frame queries: whether it was tapped in this frame, and
// whether it is being held. Images in `displaysToReflectPressOn` mirror the button's pressed state.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

class MobileButtonController : public engine::Behaviour<MobileButtonController>, public engine::PointerHandler {
public:
    engine::Ref<engine::Button> buttonComponent;
    // Set by a click; cleared at the end of every frame, so a tap is seen only in the frame it arrived.
    bool tappedOnLastFrame = false;
    bool beingHeld = false;
    bool pressDirty = false;
    std::vector<engine::Ref<engine::Image>> displaysToReflectPressOn;

    // The controller on the object (none when it has none, or for none).
    static MobileButtonController* Get(const engine::GameObject* object);
    static MobileButtonController* Get(const engine::Component* component);
    static bool WasTapped(const engine::Component* component);
    // Nothing in the game calls this.
    static bool IsBeingHeld(const engine::Component* component);

    // Takes (or adds) the object's button, makes it interactable with white colour states, and puts
    // its own click listener in place of every other.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    void Tapped();
};
