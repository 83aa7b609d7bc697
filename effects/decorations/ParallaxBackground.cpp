/*
 * Decodes a picture once per name, lays out four tiles of it under this object and moves them in
 * Update. The static cache is shared by all instances, so a second background with the same name
 * reuses the first one's picture without reading its own bytes. When there is no picture, Start
 * switches the component off and makes no tiles.
 */
#include "effects/decorations/ParallaxBackground.h"

#include "engine/widgets/WidgetSprite.h"
#include "services/cache/ByteSprites.h"
#include "services/cache/SpriteDecoder.h"

std::map<std::string, std::shared_ptr<engine::Sprite>> ParallaxBackground::cache;

void ParallaxBackground::Start() {
    if (!backgroundBytesFile) {
        SetEnabled(false);
        return;
    }
    auto& cached = cache[backgroundName];
    if (!cached) {
        // Pivot at the top-left corner; the size comes from the checked PNG header.
        cached = ByteSprites::SpriteFromBytes(SpriteDecoder::View(*backgroundBytesFile), {0.0f, 1.0f});
    }
    spriteTexture = cached;
    if (!spriteTexture) {
        // The lookup above has already inserted an empty entry; removing it leaves no trace of the
        // failed decode in the cache.
        cache.erase(backgroundName);
        SetEnabled(false);
        return;
    }
    const float w = static_cast<float>(spriteTexture->GetTexture()->Width());
    const float h = static_cast<float>(spriteTexture->GetTexture()->Height());
    // With the pivot at the top-left, the tile at height h fills the space from h down to 0,
    // directly above the first one.
    const engine::Vector3 places[] = {{0.0f, 0.0f, 0.0f}, {0.0f, h, 0.0f}, {w, 0.0f, 0.0f}, {w, h, 0.0f}};
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        engine::GameObject* tile = engine::GameObject::Create("Chunk" + std::to_string(i), &transform());
        auto* widget = tile->AddComponent<engine::WidgetSprite>();
        widget->SetSprite(spriteTexture);
        widget->SetPivot({0.0f, 1.0f});
        widget->SetSize(static_cast<int>(w), static_cast<int>(h));
        tile->transform().SetLocalPosition(places[i]);
        chunks[i] = tile;
    }
}

void ParallaxBackground::Update() {
    if (!spriteTexture) {
        return;
    }
    const float w = static_cast<float>(spriteTexture->GetTexture()->Width());
    const float h = static_cast<float>(spriteTexture->GetTexture()->Height());
    for (const auto& chunk : chunks) {
        if (!chunk) {
            continue;
        }
        engine::Vector3 p = chunk->transform().localPosition() + movementVector;
        // A tile exactly at w stays; one step beyond, it jumps to -w. For a width of 100 and a
        // step of 2.5, it goes from 100 to -100. The tests below do the same for the other
        // directions, so negative movement works too.
        if (p.x > w) {
            p.x = -w;
        }
        if (p.x < -w) {
            p.x = w;
        }
        if (p.y > h) {
            p.y = -h;
        }
        if (p.y < -h) {
            p.y = h;
        }
        chunk->transform().SetLocalPosition(p);
    }
}
