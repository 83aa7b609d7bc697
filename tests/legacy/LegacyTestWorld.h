// Small worlds for the legacy widget tests: a camera of one world unit per screen pixel centred on the
// 1334 x 750 headless screen, plain pictures made in memory, and screen points of world points.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/HeadlessFixture.h"

#include <memory>
#include <string>
#include <vector>

class LegacyTestWorld : public HeadlessFixture {
protected:
    // A picture of one colour.
    static std::shared_ptr<engine::Sprite> Plain(int width, int height, engine::Vector2 pivot = {0.5f, 0.5f}) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        auto texture =
            std::make_shared<engine::Texture>("plain", width, height, std::move(rgba), engine::FilterMode::Point);
        return engine::Sprite::Create(std::move(texture), pivot);
    }

    // A camera for layer 0 (objects outside panels) and for the legacy screens' layer.
    static engine::Camera& PixelCamera() {
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(375.0f);
        camera->SetCullingMask(~0u);
        return *camera;
    }

    // The screen point of world point (x, y) under PixelCamera.
    static engine::Vector2 At(float x, float y) { return {667.0f + x, 375.0f + y}; }

    static engine::SpriteRenderer& SpriteObject(const std::string& name, engine::Vector3 at, int size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetLocalPosition(at);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(Plain(size, size));
        return *renderer;
    }
};
