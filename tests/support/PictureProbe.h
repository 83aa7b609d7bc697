// Probes of what a software-rendered frame shows: an element's pixels (those that change when it is
// drawn clear), its uncovered middle, or its absence. The screenshot tests check their pictures with them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace PictureProbe {

struct Showing {
    int pixels = 0;      // pixels that change
    double share = 0.0;  // of the element's own box on screen, when it has one (else of the changes' box)
    bool centre = false; // the middle of that box changes: nothing covers it there
    bool text = false;   // a label, whose box is that of its ink
};

// What the current frame shows of `element` and everything under it: the pixels that change when their
// canvas graphics, widgets and sprites are drawn clear (nothing else changes, not even for a frame).
Showing Shows(engine::SoftwareRenderer& renderer, engine::GameObject& element);
// Expects the frame to show `element`: at least a fifth of its box (a label: some ink), and its middle
// uncovered; a panel over it, a layer no camera draws or a place off screen fails.
void ExpectShown(engine::SoftwareRenderer& renderer, engine::GameObject* element, const std::string& what);
// Expects the frame not to show `element` (hidden, covered or away).
void ExpectHidden(engine::SoftwareRenderer& renderer, engine::GameObject* element, const std::string& what);
// Expects `element`'s box to lie wholly inside the frame (nothing of it cut by an edge).
void ExpectInside(engine::SoftwareRenderer& renderer, engine::GameObject* element, const std::string& what);
// Pixel (x, y) of the current frame, rows from the top, as 0xRRGGBB.
std::uint32_t Pixel(engine::SoftwareRenderer& renderer, int x, int y);
// How many colours the current frame has, up to `cap`: a blank or single-colour frame has 1.
int Colours(engine::SoftwareRenderer& renderer, int cap = 64);

inline engine::GameObject* ObjectOf(engine::GameObject* object) {
    return object;
}
inline engine::GameObject* ObjectOf(engine::Component* component) {
    return component ? &component->gameObject() : nullptr;
}
inline engine::GameObject* ObjectOf(engine::Transform* transform) {
    return transform ? &transform->gameObject() : nullptr;
}
inline void ExpectShown(engine::SoftwareRenderer& renderer, engine::Component* element, const std::string& what) {
    ExpectShown(renderer, ObjectOf(element), what);
}
inline void ExpectHidden(engine::SoftwareRenderer& renderer, engine::Component* element, const std::string& what) {
    ExpectHidden(renderer, ObjectOf(element), what);
}

} // namespace PictureProbe
