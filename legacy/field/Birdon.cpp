/*
 * A drag counts once one of its events has delta.y at or below 0.2; the second counted drag calls
 * the field's change().
 */
#include "legacy/field/Birdon.h"

#include "legacy/field/FieldScreenController.h"

void Birdon::OnDrag(const engine::PointerEvent& event) {
    if (event.delta.y <= 0.2f) {
        possible = true;
    }
}

void Birdon::OnEndDrag(const engine::PointerEvent& event) {
    if (!possible) {
        return;
    }
    possible = false;
    if (++times >= 2) {
        times = 0;
        if (FieldScreenController::instance) {
            FieldScreenController::instance->change();
        }
    }
}
