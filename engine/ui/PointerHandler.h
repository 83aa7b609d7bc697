// What a component receives from the pointer (mouse or touch 0) through PointerInput. Canvas
// selectables and scroll views, and the touch areas of the sprite widgets, implement it.
#pragma once

#include "engine/core/Vector2.h"

namespace engine {

struct PointerEvent {
    Vector2 position;      // screen point, origin bottom-left
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // movement since the last frame, in screen pixels
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Whether presses and clicks go to this handler, and whether drags do. Presses go to the nearest
    // handler of presses from the object hit upwards, drags to the nearest handler of drags.
    virtual bool HandlesPress() const { return true; }
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}
    virtual void OnPointerDown(const PointerEvent& event) {}
    // To the handler that got the press, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEvent& event) {}
    // Release over the pressed handler, with no movement past the drag threshold in between.
    virtual void OnPointerClick(const PointerEvent& event) {}
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
};

} // namespace engine
