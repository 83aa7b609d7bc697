/*
 * Turns cell size, spacing, padding and constraint into positions for the active children. The
 * setters store their values and mark the layout as changed; Arrange collects the children's
 * rectangles, picks a column count, overwrites each one's anchors, size and position, and may then
 * resize its own rectangle. Cells follow the order of the children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void GridLayoutGroup::SetCellSize(Vector2 size) {
    cellSize_ = size;
    RectTransform::MarkLayoutChanged();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    spacing_ = spacing;
    RectTransform::MarkLayoutChanged();
}

void GridLayoutGroup::SetPadding(float left, float right, float top, float bottom) {
    padLeft_ = left;
    padRight_ = right;
    padTop_ = top;
    padBottom_ = bottom;
    RectTransform::MarkLayoutChanged();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
    constraint_ = constraint;
    constraintCount_ = std::max(1, count);
    RectTransform::MarkLayoutChanged();
}

void GridLayoutGroup::SetResizeToContent(bool resize) {
    resizeToContent_ = resize;
    RectTransform::MarkLayoutChanged();
}

void GridLayoutGroup::Arrange() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children()) {
        if (child->gameObject().activeSelf()) {
            if (auto* rect = child->gameObject().GetComponent<RectTransform>()) {
                cells.push_back(rect);
            }
        }
    }
    const int count = static_cast<int>(cells.size());
    const Vector2 step{cellSize_.x + spacing_.x, cellSize_.y + spacing_.y};
    int columns = 1;
    if (constraint_ == GridConstraint::FixedColumnCount) {
        columns = constraintCount_;
    } else if (constraint_ == GridConstraint::FixedRowCount) {
        // Rounds up so that the given rows suffice: 7 children in 3 rows take (7 + 3 - 1) / 3 = 3
        // columns.
        columns = std::max(1, (count + constraintCount_ - 1) / constraintCount_);
    } else if (step.x > 0.0f) {
        // The last column has no spacing after it, so one spacing is added back: a width of 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns, where 320 / 110 would give
        // only 2.
        const float room = own->size().x - padLeft_ - padRight_ + spacing_.x;
        columns = std::max(1, static_cast<int>(std::floor(room / step.x)));
    }
    const int rows = std::max(1, (count + columns - 1) / columns);
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        RectTransform& cell = *cells[static_cast<std::size_t>(i)];
        cell.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cell.SetSizeDelta(cellSize_);
        const Vector2 pivot = cell.pivot();
        // The position is that of the pivot, measured from the parent's top-left corner with y up,
        // so lower rows are more negative. Without padding, a cell 100 high with pivot 0.5 and
        // spacing 10 lands in row 1 at -(110 + 50) = -160.
        cell.SetAnchoredPosition({padLeft_ + column * step.x + pivot.x * cellSize_.x,
                                  -(padTop_ + row * step.y + (1.0f - pivot.y) * cellSize_.y)});
    }
    if (resizeToContent_ && count > 0) {
        own->SetSize(
            {padLeft_ + columns * step.x - spacing_.x + padRight_, padTop_ + rows * step.y - spacing_.y + padBottom_});
    }
}

} // namespace engine
