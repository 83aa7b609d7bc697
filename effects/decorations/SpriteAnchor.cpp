#include "effects/decorations/SpriteAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void SpriteAnchor::Awake() {
    const engine::Camera* camera = engine::Camera::main();
    const float o = camera ? camera->orthographicSize() : 0.0f;
    const engine::Vector3 c = camera ? camera->transform().position() : engine::Vector3{};
    // Both axes use the orthographic size, and the bottom row leaves out the camera's place (except the
    // x of the bottom-left corner): the scenes were laid out that way.
    float x = 0.0f;
    float y = 0.0f;
    switch (alignment) {
    case SpriteAnchorAlignment::TopLeft:
        x = c.x - o, y = c.y + o;
        break;
    case SpriteAnchorAlignment::Top:
        x = c.x, y = c.y + o;
        break;
    case SpriteAnchorAlignment::TopRight:
        x = c.x + o, y = c.y + o;
        break;
    case SpriteAnchorAlignment::Left:
        x = c.x - o, y = c.y;
        break;
    case SpriteAnchorAlignment::Right:
        x = c.x + o, y = c.y;
        break;
    case SpriteAnchorAlignment::BottomLeft:
        x = c.x - o, y = -o;
        break;
    case SpriteAnchorAlignment::Bottom:
        y = -o;
        break;
    case SpriteAnchorAlignment::BottomRight:
        x = o, y = -o;
        break;
    }
    transform().SetLocalPosition({x, y, 0.0f});
}
