/*
 * Builds sprites behind a check of their rectangle and scale, and turns the stored rectangle
 * upside down for renderers. The shorter factory only measures the texture and hands on to the
 * longer one, so the checks stand in one place.
 */
#include "engine/render/Sprite.h"

#include "engine/log/Log.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit), name_(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string name) {
    if (!texture) {
        Log::Error("[Sprite] - no texture for sprite '" + name + "'");
        return nullptr;
    }
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                        rect.xMax() <= static_cast<float>(texture->Width()) &&
                        rect.yMax() <= static_cast<float>(texture->Height());
    // Written as a negated comparison so that NaN is refused too; a NaN in the rectangle already
    // makes `inside` false.
    if (!inside || !(pixelsPerUnit > 0.0f)) {
        Log::Error("[Sprite] - rectangle or pixels per unit out of range for '" + texture->Name() + "'");
        return nullptr;
    }
    if (name.empty()) {
        name = texture->Name();
    }
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name)));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit) {
    // A null texture gives an empty rectangle here, and the other Create reports it.
    const Rect whole{0.0f, 0.0f, texture ? static_cast<float>(texture->Width()) : 0.0f,
                     texture ? static_cast<float>(texture->Height()) : 0.0f};
    return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

// In a texture 100 rows high, y 10 and height 20 become row 70.
Rect Sprite::SourceRect() const {
    return {rect_.x, static_cast<float>(texture_->Height()) - rect_.yMax(), rect_.width, rect_.height};
}

} // namespace engine
