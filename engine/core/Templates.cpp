/*
 * Keeps template builders by path and turns a path into a placed object tree: Instantiate creates
 * the root, lets the builder fill it, then applies the caller's placement.
 */
#include "engine/core/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <map>
#include <utility>

namespace engine {

namespace {
std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> registry;
    return registry;
}
} // namespace

void Templates::Register(const std::string& path, Builder builder) {
    Registry()[path] = std::move(builder);
}

bool Templates::Exists(const std::string& path) {
    return Registry().contains(path);
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent, Vector3 localPosition,
                                   Vector3 localScale) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("[Engine] Instantiate: no template \"" + path + "\"");
        return nullptr;
    }
    // Copied so that a builder which registers its own path again does not replace the function
    // being run.
    const Builder builder = it->second;
    World::BuildScope scope;
    const std::size_t slash = path.rfind('/');
    // "Velk/ENGINE/VelkBattleContainer" names the root "VelkBattleContainer"; a path without '/'
    // is used whole.
    GameObject* root = GameObject::Create(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    // A builder that throws leaves a partly built tree, which is destroyed, and the caller gets
    // null.
    if (!CallGuarded("builder of template \"" + path + "\"", [&] { builder(*root); })) {
        GameObject::Destroy(root);
        return nullptr;
    }
    // The caller's placement wins over whatever the builder gave the root.
    root->transform().SetLocalPosition(localPosition);
    root->transform().SetLocalScale(localScale);
    return root;
}

} // namespace engine
