// A picture in memory: RGBA8 pixels, rows from the top, with the filter used when it is scaled.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Point keeps pixels sharp; bilinear blends neighbours. Trilinear is kept for callers that ask for it and
// draws as bilinear: textures have no mipmaps.
enum class FilterMode { Point, Bilinear, Trilinear };

// The copy of a texture that a renderer keeps on its side (made on first draw, freed with the texture).
class RendererTexture {
public:
    virtual ~RendererTexture() = default;
};

class Texture {
public:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba, FilterMode filter);

    // Decodes PNG bytes after checking their header; none (with a log line) when they are not a usable PNG.
    static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes, FilterMode filter,
                                            const std::string& name);
    // The PNG resource at `path` (without extension); none when it is missing (quietly: callers decide
    // whether a missing picture is an error) or not a usable PNG (with a log line).
    static std::shared_ptr<Texture> Load(const std::string& path, FilterMode filter);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter) { filter_ = filter; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    // The RGBA of pixel (x, y), y counted from the top row.
    std::uint32_t PixelAt(int x, int y) const;

    // Renderer-side copies: the normal one and the flat-white silhouette one.
    std::unique_ptr<RendererTexture>& RendererCopy(bool silhouette) const { return copies_[silhouette ? 1 : 0]; }

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    FilterMode filter_;
    mutable std::unique_ptr<RendererTexture> copies_[2];
};

} // namespace engine
