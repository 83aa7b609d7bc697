// Small probes the scenery tests share: live particles of an emitter, objects made since a mark, gfx
// of a name on the map.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/VelkMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace scenery_probe {

// The particles an emitter holds now (its own, not those of an emitter nested in it).
inline std::vector<engine::GameObject*> Particles(const engine::GameObject* emitter) {
    std::vector<engine::GameObject*> found;
    if (!emitter) {
        return found;
    }
    for (engine::Transform* child : emitter->transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (object.name() == "Particle" && !object.IsBeingDestroyed()) {
            found.push_back(&object);
        }
    }
    return found;
}

inline int ParticleCount(const engine::GameObject* emitter) {
    return static_cast<int>(Particles(emitter).size());
}

inline float Alpha(const engine::GameObject* object) {
    const auto* widget = object->GetComponent<engine::WidgetSprite>();
    return widget ? widget->color().a : -1;
}

// Every object and component gets the next instance id, so the ids tell how many were made in between.
inline std::uint64_t ObjectMark() {
    return engine::Object().InstanceId();
}
inline std::uint64_t ObjectsMadeSince(std::uint64_t mark) {
    return ObjectMark() - mark - 1;
}

// Live gfx objects named "gfx_" + `gfx` on the map, on either layer.
inline int LiveGfx(const VelkMap& map, const std::string& gfx) {
    int count = 0;
    for (const auto& object : map.knownGFXObjects) {
        count += object && !object->IsBeingDestroyed() && object->name() == "gfx_" + gfx ? 1 : 0;
    }
    return count;
}

} // namespace scenery_probe
