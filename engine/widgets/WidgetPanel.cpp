/*
 * Draws the widgets under a panel in depth order, cut and faded by the soft clips that apply to
 * it. Draw collects and sorts the widgets, gathers the chain of clipping panels from itself up to
 * the root, pushes one clip for each, draws, and pops them again. Shows and Fade put single world
 * points through the same chain, and all of them measure distance with Inside.
 */
#include "engine/widgets/WidgetPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Widget.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The widgets this panel draws: below it and not below a panel of their own.
void Collect(GameObject& node, const WidgetPanel& owner, std::vector<Widget*>& out) {
    // The walk starts at the owner's own object, hence the comparison with it. A disabled nested
    // panel does not end the walk, so its widgets are drawn by this one.
    if (auto* nested = node.GetComponent<WidgetPanel>(); nested && nested != &owner && nested->enabled()) {
        return;
    }
    node.VisitComponents<Widget>([&out](Widget& widget) {
        if (widget.enabled()) {
            out.push_back(&widget);
        }
    });
    for (Transform* child : node.transform().children()) {
        // An inactive child takes its whole branch out of the drawing.
        if (child->gameObject().activeSelf()) {
            Collect(child->gameObject(), owner, out);
        }
    }
}

// Fraction of the way from an edge to `softness` inside it; a hard edge leaves the cut to the clip.
float EdgeFade(float inside, float softness) {
    // With softness 10, a point 4 units inside gets 0.4 and one outside gets 0. Without softness
    // the result is 1 even outside, and nothing is divided by zero.
    return softness > 0.0f ? std::clamp(inside / softness, 0.0f, 1.0f) : 1.0f;
}

std::vector<const WidgetPanel*> ClippingChain(const WidgetPanel& panel) {
    std::vector<const WidgetPanel*> chain;
    for (const Transform* at = &panel.transform(); at; at = at->parent()) {
        for (const WidgetPanel* above : at->gameObject().GetComponents<WidgetPanel>()) {
            // A panel without clipping is passed over, but the walk goes on, so clipping panels
            // higher up still count.
            if (above->enabled() && above->clipping() == PanelClipping::SoftClip) {
                chain.push_back(above);
            }
        }
    }
    return chain;
}

} // namespace

void WidgetPanel::SetClipRegion(Vector2 center, Vector2 size, Vector2 softness) {
    clipCenter_ = center;
    clipSize_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    clipSoftness_ = {std::max(0.0f, softness.x), std::max(0.0f, softness.y)};
}

Vector2 WidgetPanel::Inside(Vector3 worldPoint) const {
    const Vector3 local = transform().InverseTransformPoint(worldPoint);
    // Gives the distance to the nearer edge on each axis: for a width of 100 centred on 0, x = 30
    // gives 20 and x = 60 gives -10.
    return {clipSize_.x * 0.5f - std::fabs(local.x - clipCenter_.x),
            clipSize_.y * 0.5f - std::fabs(local.y - clipCenter_.y)};
}

bool WidgetPanel::Shows(Vector3 worldPoint) const {
    for (const WidgetPanel* panel : ClippingChain(*this)) {
        const Vector2 inside = panel->Inside(worldPoint);
        // A point exactly on the edge is still shown, although a soft edge fades it to 0 there.
        if (inside.x < 0.0f || inside.y < 0.0f) {
            return false;
        }
    }
    return true;
}

float WidgetPanel::Fade(Vector3 worldPoint) const {
    return FadeThrough(ClippingChain(*this), worldPoint);
}

float WidgetPanel::FadeThrough(const std::vector<const WidgetPanel*>& chain, Vector3 worldPoint) {
    float fade = 1.0f;
    for (const WidgetPanel* panel : chain) {
        const Vector2 inside = panel->Inside(worldPoint);
        // The fades multiply across axes and panels: halfway through both soft edges at a corner
        // gives 0.5 * 0.5 = 0.25.
        fade *= EdgeFade(inside.x, panel->clipSoftness_.x) * EdgeFade(inside.y, panel->clipSoftness_.y);
    }
    return fade;
}

Rect WidgetPanel::PixelClip(const Camera& camera) const {
    const Vector2 half = clipSize_ * 0.5f;
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    bool first = true;
    // All four corners are projected, so a rotated panel yields the upright rectangle around it.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            const Vector3 world =
                transform().TransformPoint({clipCenter_.x + sx * half.x, clipCenter_.y + sy * half.y, 0.0f});
            const Vector2 pixel = camera.WorldToPixel(world);
            left = first ? pixel.x : std::min(left, pixel.x);
            right = first ? pixel.x : std::max(right, pixel.x);
            top = first ? pixel.y : std::min(top, pixel.y);
            bottom = first ? pixel.y : std::max(bottom, pixel.y);
            first = false;
        }
    }
    return {left, top, right - left, bottom - top};
}

void WidgetPanel::Draw(Renderer& renderer, const Camera& camera) {
    std::vector<Widget*> widgets;
    Collect(gameObject(), *this, widgets);
    // The sort must be stable: widgets of equal depth keep the parent-first order in which Collect
    // found them.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const Widget* a, const Widget* b) { return a->depth() < b->depth(); });
    // The chain of clipping panels is gathered once for all the widgets.
    const std::vector<const WidgetPanel*> clips = ClippingChain(*this);
    for (const WidgetPanel* clip : clips) {
        renderer.PushClip(clip->PixelClip(camera));
    }
    for (Widget* widget : widgets) {
        // The fade is taken once, at the widget's centre, and applies to the whole widget. One
        // whose centre reaches a soft edge is skipped.
        const float fade = clips.empty() ? 1.0f : FadeThrough(clips, widget->WorldCenter());
        if (fade > 0.0f) {
            widget->Draw(renderer, camera, fade);
        }
    }
    // Pops must match the pushes above, or this panel's clips would stay on the renderer for
    // whatever is drawn next.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        renderer.PopClip();
    }
}

} // namespace engine
