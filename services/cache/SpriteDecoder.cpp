/*
 * Decodes a PNG into a texture, swaps it for a compressed one where asked and possible, and makes
 * a sprite over the whole picture. When pixels are drawn the compression happens at once;
 * otherwise a callback holds the decoded texture and compresses it on demand.
 */
#include "services/cache/SpriteDecoder.h"

#include "engine/render/Graphics.h"
#include "services/cache/TextureCompressor.h"

std::shared_ptr<engine::Sprite> SpriteDecoder::Decode(std::span<const std::uint8_t> bytes, engine::Vector2 pivot,
                                                      engine::FilterMode filter, float pixelsPerUnit, bool compress,
                                                      const std::string& name) {
    std::shared_ptr<engine::Texture> texture = engine::Texture::FromPng(bytes, filter, name);
    if (!texture) {
        return nullptr;
    }
    // Read now, because the texture may be moved into the callback below and the sprite still
    // needs its size.
    const int width = texture->Width();
    const int height = texture->Height();
    // A 64 by 48 picture qualifies; a 64 by 50 one keeps its decoded texture, as 50 leaves a
    // remainder of 2.
    if (compress && width % 4 == 0 && height % 4 == 0) {
        if (engine::Graphics::DrawsPixels()) {
            texture = std::make_shared<engine::Texture>(
                name, width, height, TextureCompressor::Compress(texture->Pixels(), width, height), filter);
        } else {
            // Nothing draws pixels yet (headless runs): compressed only if they are ever read.
            texture = std::make_shared<engine::Texture>(
                name, width, height,
                [decoded = std::move(texture), width, height] {
                    return TextureCompressor::Compress(decoded->Pixels(), width, height);
                },
                filter);
        }
    }
    const engine::Rect whole{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    return engine::Sprite::Create(std::move(texture), whole, pivot, pixelsPerUnit, name);
}

std::span<const std::uint8_t> SpriteDecoder::View(const std::string& bytes) {
    // Nothing is copied: the string must outlive the view and stay unchanged.
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}
