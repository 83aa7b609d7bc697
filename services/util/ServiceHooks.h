// What the shared services ask of the game state and the desktop layer, which they cannot link: the game
// sets these at start-up (the desktop switch, the Android flag, the live save's story switches, the desktop
// navigation keys). Until then every answer is "no".
#pragma once

#include <functional>

class ServiceHooks {
public:
    ServiceHooks() = delete;

    // The desktop edition's switch.
    static std::function<bool()> desktopEdition;
    // The Android flag: settings are also kept in the protected store.
    static std::function<bool()> androidEdition;
    // Story switch `id` of the live save; off when there is none.
    static std::function<bool(int id)> storySwitch;
    // Desktop navigation this frame: right or left just pressed, cancel pressed.
    static std::function<bool()> justPressedRight;
    static std::function<bool()> justPressedLeft;
    static std::function<bool()> pressedCancel;

    // Each hook's answer, "no" for a hook that was cleared.
    static bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
    static bool StorySwitch(int id) { return storySwitch && storySwitch(id); }
};
