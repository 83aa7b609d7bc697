/*
 * Turns PNG bytes into sprites by handing them to SpriteDecoder with fixed settings. The other
 * entry points end in the SpriteFromBytes that takes a filter: the shorter overload picks
 * trilinear filtering, and the two loaders first fetch the bytes from the resources. A picture
 * that does not decode gives a null sprite.
 */
#include "services/cache/ByteSprites.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "services/cache/SpriteDecoder.h"

ByteSprites::SpriteRef ByteSprites::SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot,
                                                    engine::FilterMode filterMode) {
    // Unlike the resource cache's builder, this one always compresses pictures whose sides allow it.
    return SpriteDecoder::Decode(bytes, pivot, filterMode, 1.0f, true, "");
}

ByteSprites::SpriteRef ByteSprites::SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot) {
    return SpriteFromBytes(bytes, pivot, engine::FilterMode::Trilinear);
}

ByteSprites::SpriteRef ByteSprites::SpriteFromBytesResource(const std::string& name, engine::Vector2 pivot) {
    const std::shared_ptr<const std::string> bytes = engine::Resources::Bytes(name);
    if (!bytes) {
        engine::Log::Warning("[Core] no picture at " + name);
        return nullptr;
    }
    // The view does not own the data; `bytes` keeps it alive during the decoding.
    return SpriteFromBytes(SpriteDecoder::View(*bytes), pivot);
}

std::vector<ByteSprites::SpriteRef> ByteSprites::LoadSpritesFromFolder(const std::string& folder) {
    std::vector<SpriteRef> sprites;
    for (const std::string& path : engine::Resources::List(folder)) {
        const std::shared_ptr<const std::string> bytes = engine::Resources::Bytes(path);
        // Skipped without leaving a gap, so an index in the result may differ from the one in the
        // listing.
        if (!bytes) {
            continue;
        }
        if (SpriteRef sprite = SpriteFromBytes(SpriteDecoder::View(*bytes), {0.5f, 0.5f})) {
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}
