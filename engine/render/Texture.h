// A picture in memory: RGBA8 pixels, rows from the top, with the filter used when it is scaled.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A rectangle of whole pixels, rows from the top.
struct PixelRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Point keeps pixels sharp; bilinear blends neighbours. Trilinear is kept for callers that ask for it and
// draws as bilinear: textures have no mipmaps.
enum class FilterMode { Point, Bilinear, Trilinear };

class AtlasPage;

// The copy of a texture that a renderer keeps on its side (made on first draw, freed with the texture).
class RendererTexture {
public:
    RendererTexture() { ++live_; }
    virtual ~RendererTexture() { --live_; }
    RendererTexture(const RendererTexture&) = delete;
    RendererTexture& operator=(const RendererTexture&) = delete;
    // Renderer-side textures alive now (pictures of their own and atlas pages), across all renderers.
    static int LiveCount() { return live_; }

private:
    static inline int live_ = 0;
};

class Texture {
public:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba, FilterMode filter);
    // A picture whose pixels `make` gives the first time anything reads them, on whichever thread reads
    // first: loaders put off work that only a renderer drawing pixels needs.
    Texture(std::string name, int width, int height, std::function<std::vector<std::uint8_t>()> make,
            FilterMode filter);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes PNG bytes after checking their header; none (with a log line) when they are not a usable PNG.
    static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes, FilterMode filter,
                                            const std::string& name);
    // The PNG resource at `path` (without extension); none when it is missing (quietly: callers decide
    // whether a missing picture is an error) or not a usable PNG (with a log line). Loads share one texture
    // per path and filter while any holder keeps it; the last holder to let go frees it.
    static std::shared_ptr<Texture> Load(const std::string& path, FilterMode filter);

    const std::string& Name() const { return name_; }
    // Names this picture for as long as it lives and is never reused, unlike its address: what is kept
    // for a picture (scaled frames) is found by it.
    std::uint64_t Serial() const { return serial_; }
    // Expires when this picture goes: a renderer lets its kept frames of a picture go with the picture.
    // Asked on the thread that draws.
    std::weak_ptr<const void> Life() const;
    // How many pictures have gone so far; a keeper of frames looks for expired pictures only when it grew.
    static std::uint64_t GoneCount() { return gone_.load(std::memory_order_acquire); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter) { filter_ = filter; }
    const std::vector<std::uint8_t>& Pixels() const {
        if (!pixelsMade_.load(std::memory_order_acquire)) {
            MakePixels();
        }
        return rgba_;
    }
    // The RGBA of pixel (x, y), y counted from the top row.
    std::uint32_t PixelAt(int x, int y) const;

    // True when every pixel is fully opaque (worked out once), so it can be drawn without blending.
    bool IsOpaque() const;
    // True when every pixel is the same (worked out once), giving its RGBA bytes: scaled, such a picture
    // is a plain rectangle.
    bool IsSolid(std::uint32_t& rgba) const;
    // Runs of rows by what they hold, top to bottom (worked out once): no pixel that shows, only opaque
    // pixels, or both. A software target skips the first and copies the second without blending. Short runs
    // are counted as mixed, so a picture has few.
    enum class RowKind : std::uint8_t { Clear, Opaque, Mixed };
    struct RowBand {
        int y;
        int height;
        RowKind kind;
    };
    const std::vector<RowBand>& RowBands() const;
    // A point (texture pixels) around which every pixel is opaque white, so that a plain rectangle can be
    // drawn from this texture; false when there is none (only atlas pages keep one).
    virtual bool WhitePoint(float& x, float& y) const { return false; }

    // Renderer-side copies: the normal one and the flat-white silhouette one.
    std::unique_ptr<RendererTexture>& RendererCopy(bool silhouette) const { return copies_[silhouette ? 1 : 0]; }
    // What a renderer reads for this picture: the atlas page it was packed into (with the picture's
    // corner in it), or the texture itself at (0, 0).
    const Texture& DrawSource(int& x, int& y) const;
    // Grows whenever the pixels change (only atlas pages change); renderer copies compare it.
    std::uint64_t Version() const { return version_; }
    // The regions changed after `version`, oldest first; false when they are no longer known (then the
    // whole picture is to be taken again).
    bool ChangesSince(std::uint64_t version, std::vector<PixelRegion>& out) const;

protected:
    std::vector<std::uint8_t>& MutablePixels() { return rgba_; }
    void MarkChanged(int x, int y, int width, int height);

private:
    friend class TextureAtlas;

    void MakePixels() const;

    // Pictures are decoded on worker threads too.
    static inline std::atomic<std::uint64_t> made_{0};
    static inline std::atomic<std::uint64_t> gone_{0};

    std::string name_;
    const std::uint64_t serial_ = made_.fetch_add(1) + 1;
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> rgba_;
    // Until the pixels are made: what makes them.
    mutable std::function<std::vector<std::uint8_t>()> make_;
    mutable std::once_flag makeOnce_;
    mutable std::atomic<bool> pixelsMade_{true};
    FilterMode filter_;
    mutable std::unique_ptr<RendererTexture> copies_[2];
    mutable std::shared_ptr<const char> life_; // made when first asked
    mutable signed char opaque_ = -1;          // unknown until asked
    mutable signed char solid_ = -1;           // unknown until asked
    mutable std::vector<RowBand> bands_;       // empty until asked
    std::uint64_t version_ = 0;
    std::vector<std::pair<std::uint64_t, PixelRegion>> changes_;
    // Set once the atlas has looked at the picture: the page it went into, if any, and its place there.
    mutable bool packed_ = false;
    mutable std::shared_ptr<AtlasPage> page_;
    mutable int pageX_ = 0;
    mutable int pageY_ = 0;
};

} // namespace engine
