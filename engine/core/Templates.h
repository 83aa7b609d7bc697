// Object templates: builder functions registered under their resource path ("Velk/ENGINE/VelkBattleContainer").
#pragma once

#include "engine/core/Vector3.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    // The builder gets the template's root object (named after the last path segment) and makes its
    // children and components; the root is then placed as Instantiate was asked, and everything is
    // awoken.
    using Builder = std::function<void(GameObject& root)>;

    // Registration lasts for the process; registering a path again replaces its builder.
    static void Register(const std::string& path, Builder builder);
    static bool Exists(const std::string& path);
    // Builds the template under `parent` (null: scene root) at the given local position and scale.
    // An unknown path logs an error and gives null.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                                   Vector3 localPosition = Vector3::Zero(), Vector3 localScale = Vector3::One());
};

} // namespace engine
