// Places the active children of its object in cells of a fixed size, from the origin rightwards and
// downwards (or downwards, then rightwards), starting a new line after `maxPerLine` (0: never).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

enum class GridArrangement { Horizontal, Vertical };

class WidgetGrid : public Behaviour<WidgetGrid> {
public:
    float cellWidth() const { return cellWidth_; }
    float cellHeight() const { return cellHeight_; }
    void SetCellSize(float width, float height);
    int maxPerLine() const { return maxPerLine_; }
    void SetMaxPerLine(int count) { maxPerLine_ = count > 0 ? count : 0; }
    GridArrangement arrangement() const { return arrangement_; }
    void SetArrangement(GridArrangement arrangement) { arrangement_ = arrangement; }

    // Places the children now; it is also done when the grid starts.
    void Reposition();

    void Start() override { Reposition(); }

private:
    float cellWidth_ = 100.0f;
    float cellHeight_ = 100.0f;
    int maxPerLine_ = 0;
    GridArrangement arrangement_ = GridArrangement::Horizontal;
};

} // namespace engine
