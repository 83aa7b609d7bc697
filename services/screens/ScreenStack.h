// The stack of the older family's screens: the visible one on top, the ones below it inactive. The live
// map pushes the older shop on it; every other push, pop and clear comes from the older screens.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

class ScreenStack {
public:
    ScreenStack() = delete;

    // The open screens, bottom first; the last is the visible one.
    static std::vector<engine::Ref<engine::GameObject>> containerStack;

    // Deactivates every screen on the stack (logging "///" + its name, top first) and pushes `container`.
    static void PushContainer(engine::GameObject* container);
    // Destroys the top screen and activates the one below it; nothing on an empty stack.
    static void PopContainer();
    // Destroys the top screen (when there is one) and pushes `container`, activating nothing.
    // Nothing in the game calls this.
    static void ReplaceContainer(engine::GameObject* container);
    // Destroys every screen on the stack and empties it.
    static void ClearContainers();
};
