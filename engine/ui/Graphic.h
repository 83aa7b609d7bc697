// Base of what a canvas draws (images, texts): colour, whether it catches the pointer, and the tint a
// button's colour state lays over it without touching the colour the game sets and tweens.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class RectTransform;
class Renderer;

// What a canvas hands each graphic while it draws.
struct CanvasDrawContext {
    Renderer& renderer;
    float screenHeight; // canvas space has y up; renderer rows go down
    float alpha;        // product of the canvas groups above
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Whether the pointer stops at this graphic (and so reaches the button it belongs to).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // The object's rectangle; null when the object has none (then nothing is drawn or hit).
    RectTransform* rectTransform() const;
    // Colour, state tint and group alpha together.
    Color DrawColor(const CanvasDrawContext& context) const;

    virtual void Draw(const CanvasDrawContext& context) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
};

} // namespace engine
