// Draws through an SDL_Renderer: a window's (backend) or the software one over an off-screen surface.
// A window's renderer packs pictures into atlas pages and merges runs of quads that share a page and clip
// into one SDL_RenderGeometry batch; the software renderer draws quad by quad through SDL's blitters from
// each picture's own texture (what a software target is fastest at), without blending where a picture
// and its tint are fully opaque.
#pragma once

#include "engine/render/Renderer.h"

#include <SDL_render.h>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;
    std::vector<std::uint8_t> ReadPixels() override;

protected:
    SdlRenderer();
    // Takes ownership of `renderer` in place of the current one; the subclass keeps whatever it draws into
    // alive until the renderer is released.
    void Adopt(SDL_Renderer* renderer);
    SDL_Renderer* Handle() const { return renderer_; }
    // Destroys the SDL renderer and with it every texture copy made for it.
    void ReleaseHandle();
    void SetBatching(bool batching) { batching_ = batching; }

    void Clear(Color color, const std::optional<Rect>& clip) override;
    void Submit(const DrawCommand& command, const std::optional<Rect>& clip) override;
    void Present() override;

private:
    SDL_Texture* CopyOf(const Texture& texture, bool silhouette);
    void ApplyClip(const std::optional<Rect>& clip);
    void SubmitOne(const DrawCommand& command, SDL_Texture* texture, const Rect& source);
    void AddToBatch(const DrawCommand& command, SDL_Texture* texture, const Rect& source, float pageWidth,
                    float pageHeight);
    // Hands the gathered batch to SDL.
    void Flush();
    void CountBatch(SDL_Texture* texture);

    SDL_Renderer* renderer_ = nullptr;
    // Texture copies check this token so that none outlives the renderer it was made by.
    std::shared_ptr<char> life_;
    bool batching_ = false;
    std::optional<Rect> appliedClip_;
    bool clipApplied_ = false;
    // The batch being gathered: one texture (none for plain rectangles) under one clip.
    bool batchOpen_ = false;
    SDL_Texture* batchTexture_ = nullptr;
    std::optional<Rect> batchClip_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The texture of the last batch, to count switches.
    bool anyBatch_ = false;
    SDL_Texture* lastTexture_ = nullptr;
};

} // namespace engine
