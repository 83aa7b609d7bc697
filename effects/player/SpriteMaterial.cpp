/*
 * Keeps shared, read-only materials by name and applies an object's current one by switching its
 * sprite renderer's silhouette on or off.
 */
#include "effects/player/SpriteMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <map>

namespace {

std::map<std::string, SpriteMaterialRef>& Registry() {
    static std::map<std::string, SpriteMaterialRef> materials;
    return materials;
}

} // namespace

SpriteMaterialRef SpriteMaterial::Load(const std::string& name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

void SpriteMaterial::Register(const std::string& name, SpriteMaterialRef material) {
    // Registering a name again replaces its entry; slots already holding the old material keep it.
    Registry()[name] = std::move(material);
}

const SpriteMaterialRef& SpriteMaterial::Default() {
    static const SpriteMaterialRef sprites = std::make_shared<const SpriteMaterial>(SpriteMaterial{"Sprites-Default"});
    return sprites;
}

void DrawMaterial::SetMaterial(SpriteMaterialRef material) {
    // Null selects the default, so material_ can be dereferenced below.
    material_ = material ? std::move(material) : SpriteMaterial::Default();
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSilhouette(material_->flatWhite);
    }
}
