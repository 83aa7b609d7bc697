// Small steps the battle and its follow-up screens share: finding named children of a template, showing
// a picture, filling a health bar and showing, hiding or asking after an object that may be missing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string_view>

namespace BattleScreens {

// The first object named `name` below `root` (depth first, hidden ones included); null when there is none.
engine::GameObject* FindObject(engine::GameObject& root, std::string_view name);

template <class T> T* Find(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = FindObject(root, name);
    return found ? found->GetComponent<T>() : nullptr;
}

// Shows `sprite` at its native size; a missing picture leaves the image empty.
void ShowSprite(engine::Image& image, const std::shared_ptr<engine::Sprite>& sprite);

// Scales the bar along x to hp / maxHP and colours its image by the health percentage.
void FillHealthBar(engine::GameObject& bar, int hp, int maxHP);

// The screen was released this frame: the mouse button or any finger.
bool PointerReleased();

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

inline bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

// The grey a refused command's button takes.
inline void Grey(const engine::Ref<engine::Image>& display) {
    if (display) {
        display->SetColor({0.5f, 0.5f, 0.5f, 1});
    }
}

} // namespace BattleScreens
