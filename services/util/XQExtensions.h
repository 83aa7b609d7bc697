// Small helpers the screens share: moving an object by an offset, and where to scroll a list so that one
// of its entries shows.
#pragma once

#include "engine/core/Vector3.h"

#include <utility>

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
} // namespace engine

class XQExtensions {
public:
    XQExtensions() = delete;

    static void TranslateLocal(engine::Transform& target, engine::Vector3 offset);
    static void TranslateLocal(engine::Transform& target, int x, int y);
    // The content position (x, y) that brings `child`, an element inside the scroll view's content, to
    // the viewport's origin, read after the layout of every canvas is brought up to date. Callers set the
    // content's local y from it and keep its x.
    static std::pair<float, float> GetSnapToPositionToBringChildIntoView(engine::ScrollRect& instance,
                                                                         const engine::RectTransform& child);
};
