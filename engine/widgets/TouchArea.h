// The part of a sprite widget (or of any world object) that the pointer can touch: a box in local
// units, by default the widget's own rectangle (or the sprite's, on a sprite renderer). The pointer's events go to the
// PointerHandler components of its object (buttons, the game's own handlers); drags go to the nearest drag handler at
// or above it (a scroll panel).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;

class TouchArea : public Behaviour<TouchArea> {
public:
    // A size of zero (the default) follows the widget or the sprite renderer on the same object.
    Vector2 center() const { return center_; }
    Vector2 size() const { return size_; }
    void SetBox(Vector2 center, Vector2 size);

    // The box in local units.
    Rect box() const;
    bool Contains(Vector3 worldPoint) const;
    // The box as `camera` shows it: the screen rectangle (points, origin bottom-left) around its corners.
    Rect ScreenRect(const Camera& camera) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 center_;
    Vector2 size_;
};

} // namespace engine
