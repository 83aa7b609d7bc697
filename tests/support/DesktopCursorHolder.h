// The desktop edition's cursor holder as the game makes it: a canvas with the cursor container and its
// cursor picture, and the registered holder component that moves them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/VelkSteam.h"

inline VelkSteam& MakeDesktopCursorHolder() {
    engine::Canvas& canvas = engine::Canvas::Create("CursorCanvas");
    auto* container =
        engine::GameObject::Create("CursorContainer", &canvas.transform())->AddComponent<engine::RectTransform>();
    auto* cursor = engine::GameObject::Create("Cursor", &container->transform());
    cursor->AddComponent<engine::RectTransform>();
    auto* image = cursor->AddComponent<engine::Image>();
    auto* holder = engine::GameObject::Create("VelkSteam")->AddComponent<VelkSteam>();
    holder->cursorContainer = engine::Ref<engine::RectTransform>(container);
    holder->cursor = engine::Ref<engine::Image>(image);
    // The game's cursor pictures, so that screenshots show where the cursor is.
    canvas.SetSortingOrder(900);
    holder->LoadCursorSprites();
    return *holder;
}
