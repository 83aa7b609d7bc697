/*
 * Takes over an object's button and keeps its state in flags that other code can poll. A click
 * sets the tap flag and LateUpdate clears it, so a tap has to be queried before that step of the
 * same frame. Pointer events track holding and mark the display images for repainting, which
 * Update then does once per change.
 */
#include "platform/account/MobileButtonController.h"

#include "engine/core/GameObject.h"

MobileButtonController* MobileButtonController::Get(const engine::GameObject* object) {
    return object ? object->GetComponent<MobileButtonController>() : nullptr;
}

MobileButtonController* MobileButtonController::Get(const engine::Component* component) {
    return component ? Get(&component->gameObject()) : nullptr;
}

// Answers false for a null component and for an object without a controller, so callers need no
// check of their own.
bool MobileButtonController::WasTapped(const engine::Component* component) {
    const MobileButtonController* controller = Get(component);
    return controller && controller->tappedOnLastFrame;
}

bool MobileButtonController::IsBeingHeld(const engine::Component* component) {
    const MobileButtonController* controller = Get(component);
    return controller && controller->beingHeld;
}

// Listeners added to the button before this point are dropped; others have to be added afterwards.
void MobileButtonController::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        button = gameObject().AddComponent<engine::Button>();
    }
    buttonComponent = engine::Ref<engine::Button>(button);
    button->SetInteractable(true);
    const engine::Color white = engine::Color::White();
    button->SetColors({white, white, {1.0f, 1.0f, 1.0f, 0.35f}, {1.0f, 1.0f, 1.0f, 0.4f}});
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetRaycastTarget(true);
    }
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(*this, &MobileButtonController::Tapped);
    pressDirty = true;
}

void MobileButtonController::Tapped() {
    tappedOnLastFrame = true;
    beingHeld = false;
}

void MobileButtonController::OnPointerDown(const engine::PointerEvent&) {
    beingHeld = true;
    pressDirty = true;
}

void MobileButtonController::OnPointerUp(const engine::PointerEvent&) {
    beingHeld = false;
    pressDirty = true;
}

void MobileButtonController::Update() {
    const engine::Button* button = buttonComponent.get();
    // The dirty mark survives this early return, so images put in the list later still get the
    // current tint.
    if (!pressDirty || displaysToReflectPressOn.empty() || !button) {
        return;
    }
    pressDirty = false;
    const engine::Color tint = beingHeld ? button->colors().pressed : button->colors().normal;
    for (const engine::Ref<engine::Image>& display : displaysToReflectPressOn) {
        if (engine::Image* image = display.get()) {
            image->SetColor(tint);
        }
    }
}

void MobileButtonController::LateUpdate() {
    tappedOnLastFrame = false;
}

// A release may not arrive once the object is disabled, so the hold ends here. The mark makes the
// first Update after enabling restore the normal tint.
void MobileButtonController::OnDisable() {
    tappedOnLastFrame = false;
    beingHeld = false;
    pressDirty = true;
}
