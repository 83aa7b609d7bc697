// The map's top menu: the menu-device and backpack buttons at the top left with the wardens button beside
// them, the premium-store and prize-box buttons with their counters at the top right, the two tutorial
// arrows, the desktop key hints, and the full-screen cover the prize boxes fade away when they close.
// Also where each button rests, which the close calls tween back to and a map clear restores.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine
class VelkMap;

class TopMenuLayout {
public:
    TopMenuLayout() = delete;

    // Builds the top menu under the controller's object `root` and binds the map's fields.
    static void Build(VelkMap& map, engine::GameObject& root);

    // A resting place: an anchored position, or a local position where the layout gives one.
    struct Home {
        bool anchored = true;
        engine::Vector2 position;
    };
    // The menu-device and backpack buttons (which the opening animations move away); none where the
    // backpack has no place to go back to (a mobile button without a rectangle).
    static Home ZarnPadHome(const VelkMap& map);
    static bool BackpackHome(const VelkMap& map, Home& home);
    // The anchored places of the premium-store and prize-box buttons.
    static constexpr engine::Vector2 kPremiumHome{-347, -60};
    static constexpr engine::Vector2 kWheelHome{-137, -60};
    // 0.75 on the desktop edition, 1 elsewhere.
    static float RestingScale();
    // Every button at once where it rests, upright, opaque and interactable: a map change kills the close
    // calls' timelines half-way, which would otherwise leave buttons displaced and refusing presses.
    static void RestoreButtons(VelkMap& map);
    // Places `button` at `home` at once.
    static void Place(engine::Button& button, Home home);
};
