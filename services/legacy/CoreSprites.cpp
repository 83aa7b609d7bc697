// The hub's sprite builders: PNG bytes to sprites for frame animations, maps, cut-scenes and the older
// screens, plus the screen capture and the one-sprite button helper.
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/WidgetButton.h"
#include "services/cache/SpriteDecoder.h"
#include "services/legacy/Core.h"

// Null until a capture succeeds and again after one fails, so a reader has to check it.
std::shared_ptr<engine::Texture> Core::screenshotTexture;

Core::SpriteRef Core::SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot,
                                      engine::FilterMode filterMode) {
    // Unlike the resource cache's builder, this one always compresses pictures whose sides allow it.
    return SpriteDecoder::Decode(bytes, pivot, filterMode, 1.0f, true, "");
}

Core::SpriteRef Core::SpriteFromBytes(std::span<const std::uint8_t> bytes, engine::Vector2 pivot) {
    return SpriteFromBytes(bytes, pivot, engine::FilterMode::Trilinear);
}

Core::SpriteRef Core::SpriteFromBytesResource(const std::string& name, engine::Vector2 pivot) {
    const std::shared_ptr<const std::string> bytes = engine::Resources::Bytes(name);
    if (!bytes) {
        // This warning covers only a missing resource; bytes that do not decode also give null,
        // through SpriteFromBytes.
        engine::Log::Warning("[Core] no picture at " + name);
        return nullptr;
    }
    return SpriteFromBytes(SpriteDecoder::View(*bytes), pivot);
}

std::vector<Core::SpriteRef> Core::LoadSpritesFromFolder(const std::string& folder) {
    std::vector<SpriteRef> sprites;
    for (const std::string& path : engine::Resources::List(folder)) {
        const std::shared_ptr<const std::string> bytes = engine::Resources::Bytes(path);
        if (!bytes) {
            continue;
        }
        // Null sprites are skipped, so positions in the result can differ from those in the
        // listing: with five resources of which the third does not decode, the fourth lands at
        // index 2.
        if (SpriteRef sprite = SpriteFromBytes(SpriteDecoder::View(*bytes), {0.5f, 0.5f})) {
            sprites.push_back(std::move(sprite));
        }
    }
    return sprites;
}

void Core::ChangeWidgetButtonSprites(engine::WidgetButton& button, SpriteRef sprite) {
    button.SetSprites(sprite, sprite, sprite, sprite);
}

void Core::TakeScreenshot() {
    engine::Renderer* renderer = engine::Graphics::renderer();
    std::vector<std::uint8_t> pixels = renderer ? renderer->ReadPixels() : std::vector<std::uint8_t>{};
    // A missing renderer and an empty read-back both end here. The previous capture is dropped
    // too, so nobody mistakes an old picture for the current screen.
    if (pixels.empty()) {
        engine::Log::Warning("[Core] no screen to capture");
        screenshotTexture = nullptr;
        return;
    }
    // Pixels can only have come from a renderer, so the pointer is valid here. Each capture makes
    // a new texture; whoever still holds the previous one keeps its picture unchanged.
    screenshotTexture = std::make_shared<engine::Texture>("screenshot", renderer->Width(), renderer->Height(),
                                                          std::move(pixels), engine::FilterMode::Bilinear);
}
