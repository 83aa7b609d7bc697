// Scrolls a clipped panel: drags on the touch areas inside it move its content (by default its first
// child) along the allowed axes, kept so that the widgets of the content cover the panel's clip
// rectangle where they are big enough to.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };

class WidgetScrollPanel : public Behaviour<WidgetScrollPanel>, public PointerHandler {
public:
    ScrollMovement movement() const { return movement_; }
    void SetMovement(ScrollMovement movement) { movement_ = movement; }
    Transform* content() const;
    void SetContent(Transform* content) { content_ = Ref<Transform>(content); }

    // Moves the content by a drag of `screenDelta` pixels on a camera showing `pixelsPerUnit`.
    void Scroll(Vector2 screenDelta, float pixelsPerUnit);

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

    void RemapAfterCopy(const CloneMap& map) override { map.Remap(content_); }

private:
    void KeepInside(Transform& content);

    ScrollMovement movement_ = ScrollMovement::Vertical;
    Ref<Transform> content_;
};

} // namespace engine
