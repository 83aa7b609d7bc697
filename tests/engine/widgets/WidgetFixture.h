// A pixel camera (one world unit per screen pixel, origin at the screen's centre) over a 1334 x 750
// headless screen, and helpers that build sprite widgets.
#pragma once

#include "engine/render/Camera.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "tests/engine/ui/UiScene.h"

#include <string>

namespace engine::test {

struct WidgetScene {
    UiScene scene{1334, 750};
    Camera& camera = scene.AddPixelCamera();

    static WidgetPanel& Panel(const std::string& name, Vector3 position, int depth = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetLocalPosition(position);
        auto* panel = object->AddComponent<WidgetPanel>();
        panel->SetDepth(depth);
        return *panel;
    }
    static WidgetSprite& Sprite(const std::string& name, Transform& parent, Vector3 position, int size, int depth,
                                bool touchable = false) {
        GameObject* object = GameObject::Create(name, &parent);
        object->transform().SetLocalPosition(position);
        auto* sprite = object->AddComponent<WidgetSprite>();
        sprite->SetSize(size, size);
        sprite->SetDepth(depth);
        if (touchable) {
            object->AddComponent<TouchArea>();
        }
        return *sprite;
    }
    // World point (x, y) as a screen point for the scripted pointer.
    static Vector2 At(float x, float y) { return {667 + x, 375 + y}; }
};

} // namespace engine::test
