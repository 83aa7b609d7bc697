/*
 * Adjusts objects for tall or notched phones according to the answers of DisplayDevice.
 * DisableIfPhoneX repeats its check every frame, while the other components ask once in Start, so
 * an answer that changes afterwards has no effect on them.
 */
#include "platform/display/NotchedPhoneLayout.h"

#include "engine/core/GameObject.h"
#include "platform/display/DisplayDevice.h"
#include "services/util/XQExtensions.h"

namespace {

void MoveAll(const std::vector<engine::Ref<engine::Transform>>& transforms, engine::Vector3 offset) {
    for (const auto& transform : transforms) {
        if (transform) {
            XQExtensions::TranslateLocal(*transform, offset);
        }
    }
}

} // namespace

void DisableIfPhoneX::Check() {
    // This only switches the object off: clearing the flag later does not bring it back, and while
    // the flag is set, reactivating the object is undone by the next check.
    if (DisplayDevice::TallPhone()) {
        gameObject().SetActive(false);
    }
}

void IPhoneXHelper::Start() {
    // The tablet test comes first, so a device that answers yes to both questions is treated as a
    // tablet.
    if (DisplayDevice::Tablet()) {
        RunningIPhoneX = false;
        return;
    }
    RunningIPhoneX = DisplayDevice::NotchedLayout();
    if (!RunningIPhoneX) {
        return;
    }
    for (const auto& canvas : ScaledCanvases) {
        if (canvas) {
            canvas->SetMatchWidthOrHeight(1);
        }
    }
    MoveAll(LeftAnchors, {-57, 0, 0});
    MoveAll(SuperLeftAnchors, {-88, 0, 0});
    MoveAll(RightAnchors, {57, 0, 0});
    MoveAll(BottomAnchors, {0, 50, 0});
    for (const auto& mask : RectMasksToDeactivate) {
        if (mask) {
            mask->SetEnabled(false);
        }
    }
    for (const auto& item : ItemsToScale) {
        if (item) {
            // The quarter is added, not multiplied: scale 1 becomes 1.25, but 0.5 becomes 0.75,
            // half as large again.
            const engine::Vector3 scale = item->localScale();
            item->SetLocalScale({scale.x + 0.25f, scale.y + 0.25f, scale.z + 0.25f});
        }
    }
}

void IPhoneXLocalTranslator::Start() {
    if (DisplayDevice::NotchedLayout()) {
        XQExtensions::TranslateLocal(transform(), translation);
    }
}

void IPhoneXLocalizer::Start() {
    if (DisplayDevice::NotchedLayout()) {
        transform().SetLocalPosition(localPosition);
    }
}
