// Base of the sprite widgets: a rectangle of whole pixels (world units) about a pivot, an integer
// depth that orders it within its panel, a tint and a flip. Widgets are drawn by the panel above them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/ScreenQuad.h"

namespace engine {

class Camera;
class Renderer;

class Widget : public Component {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below 0 are taken as 0.
    void SetSize(int width, int height);
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // (0, 0) bottom-left, (1, 1) top-right of the rectangle.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // The rectangle in local units, y up, origin at the pivot.
    Rect localRect() const;
    // The rectangle's centre in world space.
    Vector3 WorldCenter() const;

    // Draws with the colour's alpha multiplied by `alpha` (the panel's soft edge).
    virtual void Draw(Renderer& renderer, const Camera& camera, float alpha) = 0;

protected:
    Widget() = default;
    Widget(const Widget&) = default;

    ScreenQuad Quad(const Camera& camera) const;

private:
    int width_ = 100;
    int height_ = 100;
    int depth_ = 0;
    Color color_ = Color::White();
    Vector2 pivot_{0.5f, 0.5f};
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace engine
