/*
 * Moves the arrows in place and keeps the list ordered from top to bottom, since the wrap test
 * reads only its two ends.
 */
#include "effects/decorations/ArrowLine.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kTop = 60.0f;
constexpr float kSpacing = 123.0f;

} // namespace

void ArrowLine::Update() {
    for (const auto& arrow : arrows) {
        if (arrow) {
            // One unit along the arrow's own up axis, per engine frame.
            const float turn = arrow->localRotationZ() * std::numbers::pi_v<float> / 180.0f;
            engine::Vector3 position = arrow->localPosition();
            // A positive turn leans the up axis to the left: at 90 degrees the arrow moves one
            // unit towards negative x.
            position.x -= std::sin(turn);
            position.y += std::cos(turn);
            arrow->SetLocalPosition(position);
        }
    }
    if (arrows.empty() || !arrows.front() || !arrows.back()) {
        return;
    }
    if (arrows.front()->localPosition().y > kTop) {
        const engine::Vector3 last = arrows.back()->localPosition();
        // The arrow becomes the new last entry, so the next one down is tested in the following
        // frame.
        arrows.front()->SetLocalPosition({last.x, last.y - kSpacing, last.z});
        arrows.push_back(arrows.front());
        arrows.erase(arrows.begin());
    }
}
