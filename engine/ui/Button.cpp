/*
 * Runs the click listeners only while the button can react, and remaps them after copying.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick_.Invoke();
    }
}

void Button::RemapAfterCopy(const CloneMap& map) {
    Selectable::RemapAfterCopy(map);
    onClick_.Remap(map);
}

} // namespace engine
