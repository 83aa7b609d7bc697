// The older screens' screen capture and one-sprite button helper.
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/WidgetButton.h"
#include "legacy/state/Core.h"

std::shared_ptr<engine::Texture> Core::screenshotTexture;

void Core::ChangeWidgetButtonSprites(engine::WidgetButton& button, SpriteRef sprite) {
    button.SetSprites(sprite, sprite, sprite, sprite);
}

void Core::TakeScreenshot() {
    engine::Renderer* renderer = engine::Graphics::renderer();
    // A missing renderer gives an empty vector, so it shares the exit below with a read that
    // returned no pixels.
    std::vector<std::uint8_t> pixels = renderer ? renderer->ReadPixels() : std::vector<std::uint8_t>{};
    if (pixels.empty()) {
        engine::Log::Warning("[Core] no screen to capture");
        // The earlier capture is dropped too, so a failed attempt never leaves an old picture
        // behind.
        screenshotTexture = nullptr;
        return;
    }
    // Pixels can only have come from a renderer, so it is not null here.
    screenshotTexture = std::make_shared<engine::Texture>("screenshot", renderer->Width(), renderer->Height(),
                                                          std::move(pixels), engine::FilterMode::Bilinear);
}
