// Scenes registered by name as builder functions, loaded at the end of the frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
public:
    // The builder makes the scene's objects; they are awoken once it returns.
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Every registered name, in alphabetical order.
    static std::vector<std::string> SceneNames();
    // Asks for `name` at the end of this frame: every object not kept with DontDestroyOnLoad is
    // destroyed, then the builder runs. An unknown name logs an error and changes nothing. The last
    // request of a frame wins.
    static void LoadScene(const std::string& name);
    // Name of the scene loaded last; empty before the first load.
    static const std::string& ActiveSceneName();

private:
    friend class Application;
    friend class World;
    // Runs at the end of the frame; true when a scene was loaded.
    static bool LoadPending();
    static void Reset();
};

} // namespace engine
