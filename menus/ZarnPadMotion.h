// Small steps the menu device repeats on its template references, each skipping an unset reference:
// showing, hiding, asking whether shown, and the opening's "show at t" and "pop in at t".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

#include <type_traits>

namespace ZarnPadMotion {

template <class T> engine::GameObject& ObjectOf(T& element) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return element;
    } else {
        return element.gameObject();
    }
}

template <class T> void Show(const engine::Ref<T>& element, bool shown = true) {
    if (element) {
        ObjectOf(*element).SetActive(shown);
    }
}

template <class T> void Hide(const engine::Ref<T>& element) {
    Show(element, false);
}

template <class T> bool Shown(const engine::Ref<T>& element) {
    return element && ObjectOf(*element).activeSelf();
}

template <class T> void ShowAt(engine::Sequence& sequence, float at, const engine::Ref<T>& element) {
    if (element) {
        engine::Ref<T> target = element;
        sequence.InsertCallback(at, [target] { Show(target); });
    }
}

// Shown at `at`, then scaled to 1.15 over 0.3 s and back to 1 over 0.15 s.
template <class T> void PopAt(engine::Sequence& sequence, float at, const engine::Ref<T>& element) {
    if (element) {
        ShowAt(sequence, at, element);
        sequence.Insert(at, engine::TransformTweens::Scale(element->transform(), 1.15f, 0.3f));
        sequence.Insert(at + 0.3f, engine::TransformTweens::Scale(element->transform(), 1.0f, 0.15f));
    }
}

} // namespace ZarnPadMotion
