// A headless engine drawing into the software renderer at a chosen screen size, with scripted pointer
// input and helpers that build canvas elements; the sprite-widget tests use it too.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/SoftwareScreen.h"
#include "tests/support/TestPictures.h"

#include <memory>
#include <string>

namespace engine::test {

// A test picture as a sprite pivoted at its centre.
inline std::shared_ptr<Sprite> TestSprite(const std::string& name) {
    return Sprite::Create(TestPicture(name), {0.5f, 0.5f});
}

class UiScene : public SoftwareScreen {
public:
    using SoftwareScreen::SoftwareScreen;

    // An element under `parent` with its pivot at `position` from the parent's centre.
    static RectTransform& Node(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
        GameObject* object = GameObject::Create(name, &parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return *rect;
    }
    static Image& AddImage(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                           std::shared_ptr<Sprite> sprite = nullptr) {
        Image* image = Node(name, parent, position, size).gameObject().AddComponent<Image>();
        image->SetSprite(std::move(sprite));
        return *image;
    }
    // A plain white button counting its clicks into `clicks`.
    static Button& AddButton(const std::string& name, Transform& parent, Vector2 position, Vector2 size, int& clicks) {
        Image& face = AddImage(name, parent, position, size);
        Button* button = face.gameObject().AddComponent<Button>();
        button->onClick().AddListener([&clicks] { ++clicks; });
        return *button;
    }
};

} // namespace engine::test
