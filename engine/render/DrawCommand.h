// One textured (or plain) quad as the renderer receives it, in screen pixels with the origin top-left.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

#include <string_view>

namespace engine {

class GameObject;
class Texture;

struct DrawCommand {
    const Texture* texture = nullptr; // none: a rectangle filled with `tint`
    Rect source;                      // texture pixels, origin top-left
    Rect screen;                      // where the unrotated quad lands
    float rotation = 0.0f;            // degrees, clockwise on screen, about `center`
    Vector2 center;                   // rotation centre, relative to `screen`'s corner
    bool flipX = false;
    bool flipY = false;
    Color tint = Color::White();
    bool silhouette = false; // flat white in the texture's shape, then tinted
    std::string_view label;  // what asked for the quad (object or sprite name), for the draw list
    const GameObject* object = nullptr; // the object that drew it, for the draw list
};

} // namespace engine
