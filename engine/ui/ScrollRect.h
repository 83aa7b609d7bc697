// A scroll view: dragging anywhere inside moves its content rectangle along the allowed axes, kept so
// that the content covers the viewport (the masked rectangle it is seen through) where it can.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour<ScrollRect>, public PointerHandler {
public:
    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = Ref<RectTransform>(viewport); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }

    // The content position that brings `child` (an element inside the content) to the viewport's
    // origin: -(viewport's local position + child's local position), read after a layout update of
    // every canvas. Zero, with a log line, when no viewport is set.
    Vector2 SnapPositionToBringChildIntoView(const RectTransform& child);

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

    void RemapAfterCopy(const CloneMap& map) override;

private:
    // Moves the content back so that it covers the viewport where it is big enough to.
    void KeepInside();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
};

} // namespace engine
