// Draws through an SDL_Renderer: a window's (backend) or the software one over an off-screen surface.
// A window's renderer packs pictures into atlas pages and merges runs of quads that share a page and clip
// (plain rectangles drawn from the page's white pixels) into one SDL_RenderGeometry batch; the software renderer draws
// quad by quad from each picture's own pixels (what a software target is fastest at), through SDL's blitters or its
// own loops that give the same pixels, without blending where a picture and its tint are fully opaque.
#pragma once

#include "engine/render/Renderer.h"

#include <SDL_render.h>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class TurnedFrames;

class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;
    std::vector<std::uint8_t> ReadPixels() override;
    bool DrawsGlyphs() const override { return batching_; }

protected:
    SdlRenderer();
    // Takes ownership of `renderer` in place of the current one; the subclass keeps whatever it draws into
    // alive until the renderer is released.
    void Adopt(SDL_Renderer* renderer);
    SDL_Renderer* Handle() const { return renderer_; }
    // Destroys the SDL renderer and with it every texture copy made for it.
    void ReleaseHandle();
    void SetBatching(bool batching) { batching_ = batching; }
    // The ways a software target draws faster while giving SDL's pixels: turned and mirrored pictures kept
    // turned (TurnedFrames), smooth scaled ones kept scaled (DrawScaled), upright ones at their size drawn
    // by bands of rows (clear rows left out, opaque ones copied, DrawRows), translucent rectangles blended
    // by our own loop (FillTranslucent), clears of the whole target put off until something shows them.
    // Off: SDL draws everything itself, as tests compare.
    void SetSoftwareFastPaths(bool on);
    bool softwareFastPaths() const { return fastPaths_; }

    // Blends a rectangle of a colour that is not opaque into the target as SDL's software renderer does;
    // false when the target cannot (then SDL fills it).
    virtual bool FillTranslucent(const SDL_FRect& screen, SDL_Color color) { return false; }
    // Draws rows `rows` of `picture` at their size with their corner at (left, top), copied or blended
    // (under `tint` as colour and alpha modulation) as SDL's software renderer does; false when the target
    // cannot (then SDL draws them).
    virtual bool DrawRows(const Texture& picture, const SDL_Rect& rows, int left, int top, SDL_Color tint, bool blend) {
        return false;
    }
    // Draws the part `source` of `picture` (named by `copy` for as long as it lives, never reused) scaled to
    // `at`, smoothly or to the nearest pixel (`point`), as SDL's software renderer does; false when the
    // target cannot or the draw is not one it keeps.
    virtual bool DrawScaled(const Texture& picture, std::uint64_t copy, const SDL_Rect& source, const SDL_Rect& at,
                            bool point, SDL_Color tint, bool blend) {
        return false;
    }

    void Clear(Color color, const std::optional<Rect>& clip) override;
    void Submit(const DrawCommand& command, const std::optional<Rect>& clip) override;
    void Present() override;

private:
    SDL_Texture* CopyOf(const Texture& texture, bool silhouette);
    // The copy of the command's picture under `tint` as colour and alpha modulation; null when SDL cannot
    // make one.
    SDL_Texture* TintedCopyOf(const DrawCommand& command, SDL_Color tint);
    void ApplyClip(const std::optional<Rect>& clip);
    // Fills the target with the clear colour put off so far, if any.
    void ApplyPendingClear();
    // Whether `command` covers every pixel of the target with opaque pixels, so that nothing drawn before
    // it shows (a full-screen background picture).
    bool CoversTarget(const DrawCommand& command) const;
    // One quad drawn at once (no batching); the picture's copy is made only if SDL is to draw it.
    void SubmitOne(const DrawCommand& command);
    // An upright picture at its own size on whole pixels, drawn band by band of its rows (clear rows left
    // out, opaque ones copied); false when the draw is not one.
    bool SubmitBands(const DrawCommand& command, const SDL_Rect& pixels, const SDL_FRect& screen, SDL_Color tint);
    void AddToBatch(const DrawCommand& command, SDL_Texture* texture, const Rect& source, float pageWidth,
                    float pageHeight);
    // Hands the gathered batch to SDL.
    void Flush();
    // Counts a batch drawn from `texture` (anything that names what it is drawn from; null: plain fills).
    void CountBatch(const void* texture);

    SDL_Renderer* renderer_ = nullptr;
    bool fastPaths_ = false;
    std::unique_ptr<TurnedFrames> turned_;
    // Texture copies check this token so that none outlives the renderer it was made by.
    std::shared_ptr<char> life_;
    bool batching_ = false;
    std::optional<Rect> appliedClip_;
    bool clipApplied_ = false;
    // A clear of the whole target, put off until something else is drawn: the frame's clear followed by a
    // camera's, or by a background that covers the screen, then costs one fill or none (software drawing
    // quad by quad only).
    std::optional<SDL_Color> pendingClear_;
    // The batch being gathered: one texture under one clip. Plain rectangles draw from the white point of
    // the batch's page; a batch of plain rectangles only has no texture until a picture of a page follows.
    bool batchOpen_ = false;
    SDL_Texture* batchTexture_ = nullptr;
    std::optional<SDL_FPoint> batchWhite_;
    std::optional<Rect> batchClip_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    // The texture of the last batch, to count switches.
    bool anyBatch_ = false;
    const void* lastTexture_ = nullptr;
};

} // namespace engine
