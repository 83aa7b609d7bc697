/*
 * Finds methods for delayed calls by name and hands enable changes and delayed calls to the World,
 * while the transform and the active state are read through the owning game object, which must be
 * attached before they are asked for.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const std::function<void(Component&)>* Component::FindInvokable(const std::string& name) const {
    // A derived class's registration under a name wins over its base's, as it came later.
    for (auto it = invokables_.rbegin(); it != invokables_.rend(); ++it) {
        if (auto found = (*it)->find(name); found != (*it)->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    // Setting the value it already has does not reach the World; a real change is stored before
    // Sync is called with this component.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    World::Get().Sync(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_->activeInHierarchy() && !gameObject_->IsBeingDestroyed();
}

void Component::Invoke(const std::string& method, float delay) {
    World::Get().Invoke(*this, method, delay);
}

bool Component::IsInvoking() const {
    return World::Get().IsInvoking(*this, nullptr);
}

bool Component::IsInvoking(const std::string& method) const {
    return World::Get().IsInvoking(*this, &method);
}

} // namespace engine
