// Lays the active children of its rectangle out in cells from the top-left corner, row by row, with a fixed or a
// fitting number of columns; optionally grows its own rectangle to hold them, as the content of a scroll view needs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Behaviour<GridLayoutGroup> {
public:
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    void SetPadding(float left, float right, float top, float bottom);
    GridConstraint constraint() const { return constraint_; }
    // `count` is the number of columns or rows; held to at least 1.
    void SetConstraint(GridConstraint constraint, int count = 1);
    int constraintCount() const { return constraintCount_; }
    bool resizeToContent() const { return resizeToContent_; }
    void SetResizeToContent(bool resize);

    // Places the children now (the canvas does it whenever its layout changed).
    void Arrange();

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    float padLeft_ = 0.0f;
    float padRight_ = 0.0f;
    float padTop_ = 0.0f;
    float padBottom_ = 0.0f;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 1;
    bool resizeToContent_ = false;
};

} // namespace engine
