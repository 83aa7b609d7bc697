// Draws the sprite widgets below it, in ascending widget depth (hierarchy order for equal depths),
// among a camera's sprites: panels sort by sorting order, then by panel depth. With soft clipping only
// the clip rectangle (centre and size in the panel's local units) shows, and widgets fade out over the
// `softness` units inside its edges (by where each widget's centre lies). A panel below another keeps
// its own depth and is clipped by the panels above it as well.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Drawable.h"
#include "engine/render/Rect.h"

#include <optional>
#include <vector>

namespace engine {

enum class PanelClipping { None, SoftClip };

class WidgetPanel : public Behaviour<WidgetPanel>, public Drawable {
public:
    int depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // The camera layer it is drawn on (0 to 31).
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    PanelClipping clipping() const { return clipping_; }
    void SetClipping(PanelClipping clipping) { clipping_ = clipping; }
    Vector2 clipCenter() const { return clipCenter_; }
    Vector2 clipSize() const { return clipSize_; }
    Vector2 clipSoftness() const { return clipSoftness_; }
    // Centre and size of the visible rectangle, and the fade inside its edges, in local units.
    void SetClipRegion(Vector2 center, Vector2 size, Vector2 softness = {});

    // Whether a world point is inside this panel's clip rectangle and those of the panels above it
    // (always, without clipping): touches outside are not seen.
    bool Shows(Vector3 worldPoint) const;
    // The alpha the soft edges give a widget centred at `worldPoint`: 1 farther than the softness
    // inside every edge, down to 0 at the edge and beyond.
    float Fade(Vector3 worldPoint) const;
    // This panel's clip rectangle as `camera` shows it, renderer pixels (origin top-left).
    Rect PixelClip(const Camera& camera) const;

    void OnEnable() override { RegisterDrawable(); }
    void OnDisable() override { UnregisterDrawable(); }
    int SortingOrder() const override { return sortingOrder_; }
    // Cameras draw larger sort depths first; a deeper panel is drawn later.
    float SortDepth() const override { return -static_cast<float>(depth_); }
    int Layer() const override { return layer_; }
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    // How far inside the clip rectangle's edges a point is, along x and y (negative outside).
    Vector2 Inside(Vector3 worldPoint) const;
    // Fade through the soft edges of `chain`, the clipping panels from this one up.
    static float FadeThrough(const std::vector<const WidgetPanel*>& chain, Vector3 worldPoint);

    int depth_ = 0;
    int sortingOrder_ = 0;
    int layer_ = 0;
    PanelClipping clipping_ = PanelClipping::None;
    Vector2 clipCenter_;
    Vector2 clipSize_{100.0f, 100.0f};
    Vector2 clipSoftness_;
};

} // namespace engine
