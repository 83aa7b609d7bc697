/*
 * Keeps a label's character objects in step with its fields by comparing them with the displayed
 * values on every Update. Start must run first, as it builds the font that Update needs. A text
 * change destroys and recreates the objects, after which the colour and order checks restyle them
 * in the same pass.
 */
#include "services/fonts/BMLabel.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

template <class Change> void BMLabel::ForEachRenderer(Change change) {
    for (const auto& object : sprites) {
        if (object) {
            if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) {
                change(*renderer);
            }
        }
    }
}

void BMLabel::Start() {
    sprites.clear();
    font.emplace(fontFile, bitmapFile);
}

void BMLabel::Update() {
    if (!font) {
        return;
    }
    if (text != displayedText) {
        displayedText = text;
        for (const auto& object : sprites) {
            engine::GameObject::Destroy(object.get());
        }
        sprites.clear();
        for (engine::GameObject* object : font->createSprites(displayedText, transform())) {
            sprites.emplace_back(object);
        }
        // front() needs an element; an empty text leaves no objects and the displayed values as
        // they were.
        if (!sprites.empty()) {
            // New renderers are white and at the default order; the next steps bring them to the wanted ones.
            displayedColor = sprites.front()->GetComponent<engine::SpriteRenderer>()->color();
            displayedZOrder = kDefaultOrder;
        }
    }
    if (!(displayedColor == color)) {
        displayedColor = color;
        ForEachRenderer([&](engine::SpriteRenderer& renderer) { renderer.SetColor(color); });
    }
    if (zOrder != displayedZOrder) {
        displayedZOrder = zOrder;
        ForEachRenderer([&](engine::SpriteRenderer& renderer) { renderer.SetSortingOrder(zOrder); });
    }
    // Done on every Update, so a scale set elsewhere on a character object does not last.
    for (const auto& object : sprites) {
        if (object) {
            object->transform().SetLocalScale(engine::Vector3::One());
        }
    }
}

void BMLabel::RemapAfterCopy(const engine::CloneMap& map) {
    for (auto& object : sprites) {
        map.Remap(object);
    }
}
