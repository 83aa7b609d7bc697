// What the battle, capture and evolution screens do differently in the desktop edition, shared by them: the
// keys that confirm a notice, the finer animation frames and the smaller pictures. The screens call these in
// every edition; the phone and tablet editions get the touch screen's answer.
#pragma once

#include <string>

namespace engine {
class Image;
}

class BattleNavigation {
public:
    BattleNavigation() = delete;

    // The edition flag the battle rules take (capture odds, move outcomes).
    static bool DesktopRules();
    // Whether this frame's action or cancel key dismisses a notice; never without keys.
    static bool ConfirmPressed();
    // This frame's presses of the keys the screens' cursors answer to.
    struct Presses {
        bool right;
        bool left;
        bool action;
        bool cancel;
    };
    static Presses Pressed();
    // The frame-animation folder of `name`: the desktop's finer frames.
    static std::string AnimationFolder(const char* name);
    // The sprite list name of `name`: the desktop's finer pictures.
    static std::string SharpName(const char* name);
    // A monster picture just set to its native size: the desktop's finer frames show at two thirds.
    static void FitMonsterPicture(engine::Image& picture);
};
