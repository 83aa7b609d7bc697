// Sprites from PNG bytes for frame animations, maps, cut-scenes and the older screens: 1 pixel per unit,
// always compressed when both sides are multiples of 4 (unlike the resource cache's own decoder).
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ByteSprites {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;

    ByteSprites() = delete;

    // A sprite over the whole picture, `pivot` as fractions of the size. None, with a log line, when the
    // bytes are not a usable PNG.
    static SpriteRef SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot,
                                     engine::FilterMode filterMode);
    static SpriteRef SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot);
    // The byte resource at `name`; none when it is missing.
    static SpriteRef SpriteFromBytesResource(const std::string& name, engine::Vector2 pivot);
    // One sprite per resource of `folder`, in the resource listing's order, pivot at the centre; resources
    // that do not decode are left out.
    static std::vector<SpriteRef> LoadSpritesFromFolder(const std::string& folder);
};
