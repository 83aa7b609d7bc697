// A rectangle of a texture with a pivot, drawn at `pixelsPerUnit` texture pixels per world unit.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    // `rect` is in texture pixels with its origin at the texture's bottom-left corner; `pivot` is normalised
    // to the rectangle ((0, 0) bottom-left, (1, 1) top-right). A width or height of 0 is allowed (an empty
    // bar). None, with a log line, when the rectangle leaves the texture or `pixelsPerUnit` is not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 1.0f, std::string name = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit = 1.0f);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const Rect& TextureRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The rectangle in the texture's own rows (origin top-left), as renderers read pixels.
    Rect SourceRect() const;

private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, std::string name);

    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
};

} // namespace engine
