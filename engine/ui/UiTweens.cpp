/*
 * Builds tweens that drive a canvas element's position, size or group alpha. Each function wraps a
 * getter and a setter lambda around the component in a ValueTween, and the shared Targeting helper
 * ties that tween to the component and plays it, so callers receive a tween that has already been
 * started.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

template <class T> std::shared_ptr<T> Targeting(Component& component, std::shared_ptr<T> tween) {
    // The lambdas hold their component by bare reference, so the target that ties the tween to it
    // is set before the tween is handed to the player.
    tween->SetTarget(component, &component.gameObject());
    return Tweens::Play(std::move(tween));
}

} // namespace

std::shared_ptr<ValueTween<Vector2>> UiTweens::AnchorPos(RectTransform& rect, Vector2 to, float duration,
                                                         bool snapping) {
    return Targeting(rect, std::make_shared<ValueTween<Vector2>>(
                               [&rect] { return rect.anchoredPosition(); },
                               [&rect, snapping](const Vector2& v) {
                                   // Rounding applies only to the value written: 10.4 shows as 10
                                   // and 10.6 as 11, and halves go away from zero, so -2.5 becomes
                                   // -3.
                                   rect.SetAnchoredPosition(snapping ? Vector2{std::round(v.x), std::round(v.y)} : v);
                               },
                               to, duration));
}

std::shared_ptr<ValueTween<Vector2>> UiTweens::SizeDelta(RectTransform& rect, Vector2 to, float duration) {
    return Targeting(rect, std::make_shared<ValueTween<Vector2>>([&rect] { return rect.sizeDelta(); },
                                                                 [&rect](const Vector2& v) { rect.SetSizeDelta(v); },
                                                                 to, duration));
}

std::shared_ptr<ValueTween<float>> UiTweens::GroupAlpha(CanvasGroup& group, float to, float duration) {
    return Targeting(group, std::make_shared<ValueTween<float>>([&group] { return group.alpha(); },
                                                                [&group](const float& a) { group.SetAlpha(a); }, to,
                                                                duration));
}

} // namespace engine
