// The rectangle of a canvas element: anchors in its parent's rectangle, a pivot, a size and the
// position of the pivot relative to the anchors. Works alongside the object's Transform: setting the
// local position moves the anchored position with it, and a parent that changes size moves the
// children that are anchored to its edges.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Rect.h"
#include "engine/ui/ScreenQuad.h"

#include <cstdint>

namespace engine {

class RectTransform : public Behaviour<RectTransform> {
public:
    // Anchors and pivot are fractions of the parent's rectangle and of this one ((0, 0) bottom-left).
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchor(Vector2 anchor) { SetAnchors(anchor, anchor); }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    // The size beyond what the anchors span (the whole size when both anchors are the same point).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 sizeDelta);

    // The pivot's position relative to the anchors' reference point, in the parent's units.
    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 position);

    // The rectangle's size, and setting it with the anchors where they are.
    Vector2 size() const;
    void SetSize(Vector2 size);
    // In local units, y up, origin at the pivot.
    Rect rect() const;

    // Whether a point of canvas space (screen points, origin bottom-left) falls inside the rectangle.
    bool Contains(Vector2 screenPoint) const;
    // The rectangle on screen in renderer pixels (origin top-left), for a screen `screenHeight` high.
    ScreenQuad Quad(float screenHeight) const;
    // The axis-aligned box around the rectangle on screen, renderer pixels; what masks clip to.
    Rect PixelBounds(float screenHeight) const;

    // Brings the local position and the anchored position in line: keeps a local position that was
    // set directly, otherwise places the object from its anchored position. The canvas calls it for
    // every element before it draws or hit-tests.
    void SyncPosition();

    void Awake() override { SyncPosition(); }

    // What the sizes and places of all rectangles follow besides their own fields: the settings of every
    // rectangle, grid and canvas, the hierarchy (Transform::StructureVersion) and the screen size. While it
    // stays the same, a layout done before still holds.
    struct LayoutStamp {
        std::uint64_t settings = 0;
        std::uint64_t structure = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        bool operator==(const LayoutStamp&) const = default;
    };
    static LayoutStamp CurrentLayout();
    // Called by whatever changes a layout setting (rectangles, grids, canvases).
    static void MarkLayoutChanged() { ++settingsVersion_; }

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_;
    Vector3 written_;     // the local position as last placed or seen
    bool placed_ = false; // false until the first sync: the local position given so far is the truth
    // The size as last worked out, and the layout it was worked out in.
    mutable Vector2 size_;
    mutable LayoutStamp sizeStamp_;
    mutable bool sized_ = false;

    static inline std::uint64_t settingsVersion_ = 0;
};

} // namespace engine
