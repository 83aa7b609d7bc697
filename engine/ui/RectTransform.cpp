/*
 * Places and measures canvas rectangles relative to their parents. Sizes are computed from the
 * parent chain on demand and cached under a stamp of everything they depend on, while positions
 * are reconciled with the Transform by SyncPosition. Setters that change the layout must raise the
 * shared settings version, or cached sizes go stale. Hit tests work in local units; Quad and
 * PixelBounds convert to renderer pixels, where y runs down.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform::LayoutStamp RectTransform::CurrentLayout() {
    return {settingsVersion_, Transform::StructureVersion(), Screen::width(), Screen::height()};
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // The first sync takes in any direct move of the Transform while the old anchors still apply;
    // the second moves the object to the new reference point. In a parent 200 wide with a centred
    // pivot, an anchored x of 10 gives local x 10 at anchor 0.5 and 110 at anchor 1.
    SyncPosition();
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    anchorMin_ = min;
    anchorMax_ = max;
    MarkLayoutChanged();
    SyncPosition();
}

void RectTransform::SetPivot(Vector2 pivot) {
    SyncPosition();
    if (pivot == pivot_) {
        return;
    }
    pivot_ = pivot;
    MarkLayoutChanged();
    SyncPosition();
}

// No sync is needed here: an element's own position depends on its parent's rectangle, not on its
// own size.
void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (sizeDelta != sizeDelta_) {
        sizeDelta_ = sizeDelta;
        MarkLayoutChanged();
    }
}

Vector2 RectTransform::anchoredPosition() {
    SyncPosition();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    SyncPosition();
    if (position != anchoredPosition_) {
        anchoredPosition_ = position;
        MarkLayoutChanged();
    }
    const Vector2 reference = AnchorReference();
    Vector3 local = transform().localPosition();
    local.x = reference.x + position.x;
    local.y = reference.y + position.y;
    transform().SetLocalPosition(local);
    // Recorded so that the next SyncPosition takes this position for its own and not for a move
    // from outside.
    written_ = local;
}

Vector2 RectTransform::ParentSize() const {
    const Transform* parent = transform().parent();
    const RectTransform* rect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    // Without a parent rectangle the anchors span nothing, and the size is just sizeDelta.
    return rect ? rect->size() : Vector2{};
}

Vector2 RectTransform::size() const {
    // Worked out once per layout: every element's drawing asks for it, and each level asks its parent.
    const LayoutStamp now = CurrentLayout();
    if (sized_ && sizeStamp_ == now) {
        return size_;
    }
    // A canvas covers the screen from the start, before its first layout has sized its rectangle.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->enabled() && canvas->IsRootCanvas()) {
        size_ = canvas->size();
    } else {
        const Vector2 parent = ParentSize();
        // In a parent 800 wide, anchors at 0.25 and 0.75 span 400, so a sizeDelta of -20 gives a
        // width of 380.
        size_ = {(anchorMax_.x - anchorMin_.x) * parent.x + sizeDelta_.x,
                 (anchorMax_.y - anchorMin_.y) * parent.y + sizeDelta_.y};
    }
    sizeStamp_ = now;
    sized_ = true;
    return size_;
}

// Solves the formula in size() for sizeDelta. The result fits the parent's present size only: with
// stretched anchors the element still grows and shrinks with its parent afterwards.
void RectTransform::SetSize(Vector2 size) {
    const Vector2 parent = ParentSize();
    SetSizeDelta(
        {size.x - (anchorMax_.x - anchorMin_.x) * parent.x, size.y - (anchorMax_.y - anchorMin_.y) * parent.y});
}

Rect RectTransform::rect() const {
    const Vector2 extent = size();
    return {-pivot_.x * extent.x, -pivot_.y * extent.y, extent.x, extent.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Transform* parent = transform().parent();
    const RectTransform* rect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        return {};
    }
    const Rect area = rect->rect();
    // The point between the anchors that the pivot designates.
    const float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {area.x + fx * area.width, area.y + fy * area.height};
}

void RectTransform::SyncPosition() {
    const Vector2 reference = AnchorReference();
    Vector3 local = transform().localPosition();
    // A local position that differs from the last one written was set from outside, so it wins and
    // the anchored position is derived from it. Otherwise the anchored position wins: when the
    // reference x moves from 100 to 200, an element anchored at -10 goes from 90 to 190. The
    // comparison includes z.
    if (!placed_ || local != written_) {
        anchoredPosition_ = {local.x - reference.x, local.y - reference.y};
        placed_ = true;
    } else {
        local.x = reference.x + anchoredPosition_.x;
        local.y = reference.y + anchoredPosition_.y;
        transform().SetLocalPosition(local);
    }
    written_ = local;
}

bool RectTransform::Contains(Vector2 screenPoint) const {
    if (transform().IsFlat()) {
        return false; // scaled to nothing (a button growing in from scale 0 is not there yet)
    }
    // Going to local space undoes rotation and scale, so a plain box test is enough. Edges count
    // as inside.
    const Vector3 local = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    const Rect area = rect();
    return local.x >= area.x && local.x <= area.xMax() && local.y >= area.y && local.y <= area.yMax();
}

ScreenQuad RectTransform::Quad(float screenHeight) const {
    const Transform& place = transform();
    const Vector3 scale = place.lossyScale();
    const Vector2 extent = size();
    const Vector3 anchor = place.position();
    // Turning y over also reverses the sense of rotation, hence the minus sign. The size is passed
    // positive and mirroring as flags, because Around mirrors the pivot itself.
    return ScreenQuad::Around({anchor.x, screenHeight - anchor.y},
                              {extent.x * std::fabs(scale.x), extent.y * std::fabs(scale.y)}, pivot_,
                              -place.rotationZ(), scale.x < 0.0f, scale.y < 0.0f);
}

Rect RectTransform::PixelBounds(float screenHeight) const {
    const Rect area = rect();
    // Rotation or mirroring can make any corner the outermost, so all four are compared. A 100 by
    // 100 square turned by 45 degrees gives a box about 141 wide.
    const Vector3 corners[] = {
        transform().TransformPoint({area.x, area.y, 0.0f}),
        transform().TransformPoint({area.xMax(), area.y, 0.0f}),
        transform().TransformPoint({area.x, area.yMax(), 0.0f}),
        transform().TransformPoint({area.xMax(), area.yMax(), 0.0f}),
    };
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vector3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, screenHeight - top, right - left, top - bottom};
}

} // namespace engine
