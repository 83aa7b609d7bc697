/*
 * Chooses one tint from the interactable, pressed and hovered state and puts it on the target
 * graphic. The pointer callbacks only set flags; the colour follows when LateUpdate next runs.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic_) {
        targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
    }
}

void Selectable::LateUpdate() {
    Graphic* graphic = targetGraphic_.get();
    if (!graphic) {
        return;
    }
    // The order of the tests is the priority: disabled hides a press, and a press hides hovering.
    if (!IsInteractable()) {
        graphic->SetStateTint(colors_.disabled);
    } else if (pressed_) {
        graphic->SetStateTint(colors_.pressed);
    } else if (hovered_) {
        graphic->SetStateTint(colors_.highlighted);
    } else {
        graphic->SetStateTint(colors_.normal);
    }
}

// Without the reset, a control disabled while pressed would come back looking pressed.
void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = false;
    if (Graphic* graphic = targetGraphic_.get()) {
        graphic->SetStateTint(colors_.normal);
    }
}

void Selectable::RemapAfterCopy(const CloneMap& map) {
    map.Remap(targetGraphic_);
}

} // namespace engine
