/*
 * Keeps the screens as references that may go dead, since a screen can be destroyed without
 * leaving the stack. Each operation therefore tests a reference before touching its object, while
 * the entry itself is still counted and removed.
 */
#include "services/screens/ScreenStack.h"

#include "engine/log/Log.h"

std::vector<engine::Ref<engine::GameObject>> ScreenStack::containerStack;

void ScreenStack::PushContainer(engine::GameObject* container) {
    for (auto it = containerStack.rbegin(); it != containerStack.rend(); ++it) {
        // A screen destroyed by other means reads as none and is passed over.
        if (engine::GameObject* screen = it->get()) {
            engine::Log::Info("///" + screen->name());
            screen->SetActive(false);
        }
    }
    containerStack.emplace_back(container);
}

void ScreenStack::PopContainer() {
    if (containerStack.empty()) {
        return;
    }
    // The object is fetched before its entry goes; a dead top is still removed, so the screen
    // below gets its turn.
    engine::GameObject* top = containerStack.back().get();
    containerStack.pop_back();
    if (top) {
        engine::GameObject::Destroy(top);
    }
    if (!containerStack.empty()) {
        // Only the next entry is tried: if that screen is gone too, nothing is activated.
        if (engine::GameObject* below = containerStack.back().get()) {
            below->SetActive(true);
        }
    }
}

void ScreenStack::ReplaceContainer(engine::GameObject* container) {
    if (!containerStack.empty()) {
        if (engine::GameObject* top = containerStack.back().get()) {
            engine::GameObject::Destroy(top);
        }
        // Removed even when its object is already gone, so the stack keeps its depth.
        containerStack.pop_back();
    }
    containerStack.emplace_back(container);
}

void ScreenStack::ClearContainers() {
    for (const engine::Ref<engine::GameObject>& screen : containerStack) {
        if (engine::GameObject* object = screen.get()) {
            engine::GameObject::Destroy(object);
        }
    }
    containerStack.clear();
}
