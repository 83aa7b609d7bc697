// Small steps the menu device repeats on its template references, each skipping an unset reference:
// showing, hiding, asking whether shown, writing a label, showing a picture, and the opening's "show at t"
// and "pop in at t".
#pragma once

#include "engine/codec/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/EditionPictures.h"
#include "services/cache/VelkCache.h"

#include <memory>
#include <string>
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

// The component of the named child of `slot`, or null.
template <class T> T* ChildOf(engine::GameObject& slot, const char* name) {
    engine::Transform* child = slot.transform().Find(name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

inline void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// Shows `sprite` at its native size, at 0.65 of it on the desktop when `desktopScale`.
inline void ShowSprite(engine::Image* image, std::shared_ptr<engine::Sprite> sprite, bool desktopScale) {
    if (!image) {
        return;
    }
    image->gameObject().SetActive(true);
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
    // Only the desktop's larger pictures are rescaled; others keep the scale they have.
    if (const float scale = EditionPictures::DatabaseScale(); desktopScale && scale != 1.0f) {
        image->transform().SetLocalScale({scale, scale, 1});
    }
}

inline void ShowElement(engine::Image* icon, const std::string& element) {
    ShowSprite(icon, VelkCache::GetElementIconSprite(engine::Utf8::ToUpper(element)), false);
}

} // namespace ZarnPadMotion
