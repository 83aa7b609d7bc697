/*
 * Changes the transform's x and y scale each frame, up or down as the swing counter directs.
 */
#include "legacy/widgets/DatabaseSelector.h"

#include "engine/core/Transform.h"

void DatabaseSelector::Update() {
    // Fourteen growing frames add 14 * 0.0014 = 0.0196, and the next fourteen take it away again.
    const float step = swing.Step() ? 0.0014f : -0.0014f;
    engine::Vector3 scale = transform().localScale();
    scale.x += step;
    scale.y += step;
    transform().SetLocalScale(scale);
}
