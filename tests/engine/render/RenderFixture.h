// A headless engine drawing into the software renderer at a chosen size, with the generated test pictures.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/SoftwareScreen.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace engine::test {

class RenderFixture : public SoftwareScreen {
public:
    using SoftwareScreen::SoftwareScreen;

    SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<Texture> texture, Vector3 position,
                              int sortingOrder, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetLocalPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(std::move(texture), pivot));
        sprite->SetSortingOrder(sortingOrder);
        return *sprite;
    }
};

} // namespace engine::test
