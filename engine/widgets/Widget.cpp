/*
 * Turns a widget's size and pivot into its local rectangle, its world centre and the pixel quad it
 * is drawn with. WorldCenter builds on localRect, while Quad works straight from the transform's
 * position, scale and rotation.
 */
#include "engine/widgets/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Widget::SetSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

Rect Widget::localRect() const {
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    // A 100 by 40 widget with pivot (0.5, 0) gives x -50 and y 0, which puts the pivot at the
    // local origin.
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector3 Widget::WorldCenter() const {
    const Rect rect = localRect();
    return transform().TransformPoint({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0.0f});
}

ScreenQuad Widget::Quad(const Camera& camera) const {
    const Transform& place = transform();
    const Vector3 scale = place.lossyScale();
    const float k = camera.UnitsToPixels();
    // The absolute scale keeps the size from going negative; the sign is passed on through the
    // flips.
    const Vector2 size{static_cast<float>(width_) * std::fabs(scale.x) * k,
                       static_cast<float>(height_) * std::fabs(scale.y) * k};
    // A flip and a negative scale both mirror about the pivot; together they cancel.
    return ScreenQuad::Around(camera.WorldToPixel(place.position()), size, pivot_, -place.rotationZ(),
                              flipX_ != (scale.x < 0.0f), flipY_ != (scale.y < 0.0f));
}

} // namespace engine
