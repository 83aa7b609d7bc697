/*
 * Lays out active children in hierarchy order, and only when Reposition runs, so children shown or
 * hidden later leave the others in place until the next call.
 */
#include "engine/widgets/WidgetGrid.h"

#include "engine/core/GameObject.h"

namespace engine {

void WidgetGrid::SetCellSize(float width, float height) {
    cellWidth_ = width;
    cellHeight_ = height;
}

void WidgetGrid::Reposition() {
    int index = 0;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) {
            continue;
        }
        // With three per line, index 4 gives along 1 and across 1. Testing for 0 also avoids
        // dividing by it.
        const int along = maxPerLine_ > 0 ? index % maxPerLine_ : index;
        const int across = maxPerLine_ > 0 ? index / maxPerLine_ : 0;
        const bool rows = arrangement_ == GridArrangement::Horizontal;
        Vector3 local = child->localPosition();
        local.x = static_cast<float>(rows ? along : across) * cellWidth_;
        local.y = -static_cast<float>(rows ? across : along) * cellHeight_;
        child->SetLocalPosition(local);
        // Counting only placed children means hidden ones leave no gap.
        ++index;
    }
}

} // namespace engine
