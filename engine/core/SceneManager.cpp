/*
 * Holds scene builders by name and switches scenes in two steps: LoadScene only notes the request,
 * and LoadPending later clears the old scene and runs the builder. Both work on the one
 * SceneState.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Guarded.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <map>
#include <utility>

namespace engine {

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> scenes;
    // Empty while no load is requested.
    std::string pending;
    std::string active;
};

SceneState& State() {
    static SceneState state;
    return state;
}
} // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    State().scenes[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return State().scenes.contains(name);
}

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : State().scenes) {
        names.push_back(name);
    }
    return names;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[Engine] LoadScene: no scene named \"" + name + "\"");
        return;
    }
    State().pending = name;
}

const std::string& SceneManager::ActiveSceneName() {
    return State().active;
}

bool SceneManager::LoadPending() {
    SceneState& state = State();
    if (state.pending.empty()) {
        return false;
    }
    // Emptied before the old scene is destroyed and the new one built, so a LoadScene call made
    // during either is kept for the next LoadPending.
    const std::string name = std::exchange(state.pending, {});
    World::Get().DestroyScene();
    state.active = name;
    // Copied: the builder may register scenes, which must not pull it from under its own call.
    const Builder builder = state.scenes[name];
    World::BuildScope scope;
    CallGuarded("builder of scene \"" + name + "\"", builder);
    // Also reached when the builder threw, as the old scene is already gone by then.
    return true;
}

// Registered scenes stay, so a later run can load them again.
void SceneManager::Reset() {
    State().pending.clear();
    State().active.clear();
}

} // namespace engine
