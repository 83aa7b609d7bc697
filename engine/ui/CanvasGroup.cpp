/*
 * Limits a group's alpha and searches an object's ancestors for a group that forbids interaction.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    // Clamp would let NaN through, so a value that is not finite becomes 0.
    alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        for (const CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace engine
