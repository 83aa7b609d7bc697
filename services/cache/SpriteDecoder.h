// Decodes a PNG file into a texture and a sprite over the whole of it. Every decoder of the game's art
// goes through here, so the header checks, the size limits and the compression rule are written once.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class SpriteDecoder {
public:
    SpriteDecoder() = delete;

    // RGBA8 pixels, the size taken from the PNG header; block-compressed when `compress` is set and both
    // sides are multiples of 4 (while no attached renderer draws pixels, when the pixels are first read).
    // None, with a log line, when the header is damaged or the size is out of
    // bounds: that one sprite fails and nothing else.
    static std::shared_ptr<engine::Sprite> Decode(std::span<const std::uint8_t> bytes, engine::Vector2 pivot,
                                                  engine::FilterMode filter, float pixelsPerUnit, bool compress,
                                                  const std::string& name);
    // The bytes of a byte resource as the decoder reads them.
    static std::span<const std::uint8_t> View(const std::string& bytes);
};
