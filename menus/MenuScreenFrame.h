// The common frame of the menu screens the map opens: a canvas of their own over the map, the child
// "Canvas" with the group alpha that the map fades, a backdrop over the whole screen, the title and the
// exit button.
#pragma once

#include "engine/render/Color.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
} // namespace engine

struct MenuScreenFrame {
    engine::GameObject* canvas = nullptr;
    engine::Image* backdrop = nullptr;
    // Centred, of the reference size, for the screen's own content.
    engine::Transform* content = nullptr;
    engine::Button* exit = nullptr;

    // `title` and `exitLabel` are lines of "ui/menus".
    static MenuScreenFrame Build(engine::GameObject& root, int sortingOrder, engine::Color backdrop, int title,
                                 int exitLabel = kBackLine);

    static constexpr const char* kTexts = "ui/menus";
    static constexpr int kBackLine = 5;
};
