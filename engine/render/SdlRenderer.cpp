/*
 * Draws commands through an SDL_Renderer in one of two ways. When batching, Submit gathers quads
 * that share a texture and a clip, and Flush hands them over as triangles; otherwise SubmitOne
 * draws each quad at once, trying the software fast paths before falling back to SDL's own copy
 * call. SDL's copies of pictures sit in slots on the textures and are matched to this renderer by
 * its life token, so the handle can be replaced while the textures live on. Before the target is
 * read or shown, the open batch is flushed and a clear that was put off is carried out.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TurnedFrames.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// SDL's side of one picture, kept in a slot on the engine's texture, which may outlive the
// renderer. `version` is the state of the pixels last uploaded and `filter` the one SDL's scale
// mode was last set for, so CopyOf sends only what differs.
class SdlTextureCopy : public RendererTexture {
public:
    // Members are initialised in the order they are declared, so the token is taken from the
    // parameter before the parameter is moved into `owner`. Declaring `owner` above `token` would
    // leave the token null, and CopyOf would remake the copy at every draw.
    SdlTextureCopy(SDL_Texture* texture, std::weak_ptr<char> owner)
        : texture(texture), token(owner.lock().get()), owner(std::move(owner)) {}
    ~SdlTextureCopy() override {
        // A copy whose renderer is gone was freed with it.
        if (!owner.expired()) {
            SDL_DestroyTexture(texture);
        }
    }

    SDL_Texture* texture;
    const char* token; // the renderer's life token; its address stays taken while `owner` watches it
    std::weak_ptr<char> owner;
    FilterMode filter = FilterMode::Point;
    std::uint64_t version = 0;
};

std::uint8_t Channel(float value) {
    // Clamped first, because a value outside 0 to 255 would not fit the byte. Halves round up: 0.5
    // gives 127.5 and so 128.
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

SDL_Color Channels(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

SDL_Rect PixelRect(const Rect& rect) {
    // The smallest whole-pixel rectangle that holds `rect`. The size comes from the rounded edges,
    // not from rounding the width: x = 1.5 with width 2 runs from 1 to 4, so it is 3 wide, where a
    // rounded width would lose the last column.
    const int left = static_cast<int>(std::floor(rect.x));
    const int top = static_cast<int>(std::floor(rect.y));
    return {left, top, static_cast<int>(std::ceil(rect.xMax())) - left, static_cast<int>(std::ceil(rect.yMax())) - top};
}

// Uploads `region` of `texture`'s pixels (flat white where they are not transparent, for a silhouette).
void Upload(SDL_Texture* made, const Texture& texture, const PixelRegion& region, bool silhouette) {
    // Points at the region's first pixel inside the full picture. The pitch handed to SDL below is
    // a whole picture row, so it steps over the pixels beside the region.
    const std::uint8_t* first =
        texture.Pixels().data() + (static_cast<std::size_t>(region.y) * texture.Width() + region.x) * 4;
    const SDL_Rect rect{region.x, region.y, region.width, region.height};
    if (!silhouette) {
        SDL_UpdateTexture(made, &rect, first, texture.Width() * 4);
        return;
    }
    // White with the picture's own alpha keeps the shape and lets the tint alone decide the
    // colour. These rows are packed without gaps, hence the pitch of the region's width and not
    // the picture's.
    std::vector<std::uint8_t> white(static_cast<std::size_t>(region.width) * region.height * 4);
    for (int row = 0; row < region.height; ++row) {
        const std::uint8_t* from = first + static_cast<std::size_t>(row) * texture.Width() * 4;
        std::uint8_t* to = white.data() + static_cast<std::size_t>(row) * region.width * 4;
        for (int column = 0; column < region.width; ++column) {
            to[column * 4] = to[column * 4 + 1] = to[column * 4 + 2] = 255;
            to[column * 4 + 3] = from[column * 4 + 3];
        }
    }
    SDL_UpdateTexture(made, &rect, white.data(), region.width * 4);
}

} // namespace

SdlRenderer::SdlRenderer() : life_(std::make_shared<char>()) {}

void SdlRenderer::Adopt(SDL_Renderer* renderer) {
    // The old handle goes first, together with everything that depends on it. The new one belongs
    // to this object from here on and is destroyed by ReleaseHandle; null leaves a renderer that
    // draws nothing and reports size 0.
    ReleaseHandle();
    renderer_ = renderer;
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

SdlRenderer::~SdlRenderer() {
    ReleaseHandle();
}

void SdlRenderer::ReleaseHandle() {
    if (turned_) {
        turned_->Clear();
    }
    // Replacing the token expires the `owner` of the copies made so far, so their destructors
    // leave alone the textures that SDL_DestroyRenderer frees below. It also makes CopyOf treat
    // them as foreign and build new ones for the next handle.
    life_ = std::make_shared<char>();
    // Quads and a clear still waiting are dropped, not drawn: they refer to the handle that is
    // about to go.
    batchOpen_ = false;
    pendingClear_.reset();
    vertices_.clear();
    indices_.clear();
    clipApplied_ = false;
    anyBatch_ = false;
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
}

int SdlRenderer::Width() const {
    int width = 0;
    int height = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    return width;
}

int SdlRenderer::Height() const {
    int width = 0;
    int height = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
    return height;
}

std::vector<std::uint8_t> SdlRenderer::ReadPixels() {
    const int width = Width();
    const int height = Height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (!renderer_ || pixels.empty()) {
        return {};
    }
    Flush();
    ApplyPendingClear();
    // The clip is taken off without ApplyClip, so `clipApplied_` has to be reset; otherwise the
    // next draw with the remembered clip would skip setting it and draw unclipped.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipApplied_ = false;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        return {};
    }
    return pixels;
}

void SdlRenderer::ApplyClip(const std::optional<Rect>& clip) {
    // The flag is needed beside the value: an empty `appliedClip_` means "no clip" only once it
    // has really been sent to SDL.
    if (clipApplied_ && appliedClip_ == clip) {
        return;
    }
    if (clip) {
        const SDL_Rect rect = PixelRect(*clip);
        SDL_RenderSetClipRect(renderer_, &rect);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    appliedClip_ = clip;
    clipApplied_ = true;
}

void SdlRenderer::ApplyPendingClear() {
    // A full clear is put off in Clear in the hope that the next quad hides it. It must be carried
    // out before anything else is drawn, or it would wipe that drawing out later.
    if (!pendingClear_) {
        return;
    }
    const SDL_Color color = *pendingClear_;
    pendingClear_.reset();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_); // the whole target, whatever the clip
}

bool SdlRenderer::CoversTarget(const DrawCommand& command) const {
    // Answers false whenever in doubt, which costs only a clear that was not needed; a wrong true
    // would leave old pixels showing. The clip looked at is this command's own, since Submit
    // applies it before calling SubmitOne.
    if (command.tint.a < 1.0f || command.rotation != 0.0f || (clipApplied_ && appliedClip_)) {
        return false;
    }
    if (command.texture && (command.silhouette || !command.texture->IsOpaque())) {
        return false;
    }
    // Whole pixels only, so that SDL's rounding of the corners cannot leave an edge out.
    const Rect& quad = command.screen;
    for (const float value : {quad.x, quad.y, quad.width, quad.height}) {
        if (value != std::floor(value)) {
            return false;
        }
    }
    return quad.x <= 0.0f && quad.y <= 0.0f && quad.xMax() >= static_cast<float>(Width()) &&
           quad.yMax() >= static_cast<float>(Height());
}

void SdlRenderer::Clear(Color color, const std::optional<Rect>& clip) {
    if (!renderer_) {
        return;
    }
    // Quads gathered before this call belong under the clear, so they are drawn first.
    Flush();
    const SDL_Color channels = Channels(color);
    if (fastPaths_ && !batching_ && !clip) {
        pendingClear_ = channels; // whatever was put off before is cleared away by this
        return;
    }
    // SDL_RenderClear ignores the clip, so a clear inside one is done as a filled rectangle
    // further down, and a full clear put off earlier has to land before it.
    ApplyPendingClear();
    ApplyClip(clip);
    SDL_SetRenderDrawColor(renderer_, channels.r, channels.g, channels.b, channels.a);
    if (clip) {
        const SDL_Rect rect = PixelRect(*clip);
        // Without blending, a translucent colour replaces the pixels as a clear should, instead of
        // mixing with them. Blending is put back because FillTranslucent's fallback in SubmitOne
        // relies on it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(renderer_);
    }
}

SDL_Texture* SdlRenderer::CopyOf(const Texture& texture, bool silhouette) {
    auto& slot = texture.RendererCopy(silhouette);
    auto* copy = static_cast<SdlTextureCopy*>(slot.get());
    // The slot may be empty or hold a copy made by another renderer or by an earlier handle; SDL
    // textures work only with the renderer that made them, so both cases build a new one.
    if (!copy || copy->token != life_.get()) {
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture.Width(), texture.Height());
        if (!made) {
            Log::Error("[Renderer] - cannot make a texture for '" + texture.Name() + "': " + SDL_GetError());
            return nullptr;
        }
        Upload(made, texture, {0, 0, texture.Width(), texture.Height()}, silhouette);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        // Nearest matches the Point filter a new SdlTextureCopy starts with, so the filter check
        // below acts only when the picture asks for something else.
        SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
        slot = std::make_unique<SdlTextureCopy>(made, life_);
        copy = static_cast<SdlTextureCopy*>(slot.get());
        copy->version = texture.Version();
    }
    if (copy->version != texture.Version()) {
        // An atlas page took more pictures since the copy was made: send what changed.
        std::vector<PixelRegion> changed;
        // When the texture cannot list its changes since that version, the whole picture is sent
        // again.
        if (!texture.ChangesSince(copy->version, changed)) {
            changed = {{0, 0, texture.Width(), texture.Height()}};
        }
        for (const PixelRegion& region : changed) {
            Upload(copy->texture, texture, region, silhouette);
        }
        copy->version = texture.Version();
    }
    if (copy->filter != texture.Filter()) {
        copy->filter = texture.Filter();
        SDL_SetTextureScaleMode(copy->texture,
                                copy->filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return copy->texture;
}

void SdlRenderer::CountBatch(const void* texture) {
    FrameStats& stats = MutableStats();
    ++stats.batches;
    // The pointer serves only as an identity and is never read through. Batches with A, A, B, A
    // count as four batches and two switches; the first batch of a frame is no switch, as Present
    // resets `anyBatch_`.
    if (anyBatch_ && texture != lastTexture_) {
        ++stats.textureSwitches;
    }
    anyBatch_ = true;
    lastTexture_ = texture;
}

void SdlRenderer::Submit(const DrawCommand& command, const std::optional<Rect>& clip) {
    if (!renderer_) {
        return;
    }
    if (!batching_) {
        // Drawing quad by quad makes the renderer's copy of a picture only when SDL is to draw it: the
        // software paths read the picture's own pixels, and a copy of every picture shown would double
        // what the pictures hold.
        ApplyClip(clip);
        SubmitOne(command);
        return;
    }
    SDL_Texture* texture = nullptr;
    Rect source = command.source;
    float pageWidth = 1.0f;
    float pageHeight = 1.0f;
    std::optional<SDL_FPoint> white;
    if (command.texture) {
        // Pages pay off where texture changes cost (a graphics card); a software target reads every
        // picture where it is, which also keeps its blending exactly as SDL's blitters do it.
        TextureAtlas::Pack(*command.texture);
        int x = 0;
        int y = 0;
        const Texture& from = command.texture->DrawSource(x, y);
        texture = CopyOf(from, command.silhouette);
        if (!texture) {
            return;
        }
        // The source moves from the picture's own coordinates to those of the texture really drawn
        // from: a picture placed at x = 100 on its page with source x = 8 is read from 108.
        source.x += static_cast<float>(x);
        source.y += static_cast<float>(y);
        pageWidth = static_cast<float>(from.Width());
        pageHeight = static_cast<float>(from.Height());
        if (float wx = 0.0f, wy = 0.0f; from.WhitePoint(wx, wy)) {
            white = SDL_FPoint{wx / pageWidth, wy / pageHeight};
        }
    }
    // Sharing a page works because SDL multiplies the texel by the vertex colour, and white leaves
    // that colour as it is. Rectangle, picture, rectangle, picture from one page under one clip
    // make a single batch; if the page has no white point they make four.
    if (batchOpen_ && clip == batchClip_) {
        if (!texture && batchWhite_) {
            // A plain rectangle joins the batch of a page, drawn from the page's white pixels.
            AddToBatch(command, nullptr, {}, 1.0f, 1.0f);
            return;
        }
        if (texture && !batchTexture_ && white) {
            // Plain rectangles gathered so far take the page of the first picture that follows them.
            for (SDL_Vertex& vertex : vertices_) {
                vertex.tex_coord = *white;
            }
            batchTexture_ = texture;
            batchWhite_ = white;
        }
    }
    // Quads have to land in the order they were submitted, so a change of texture or clip ends the
    // batch even if a later quad could have joined it.
    if (batchOpen_ && (texture != batchTexture_ || clip != batchClip_)) {
        Flush();
    }
    if (!batchOpen_) {
        batchOpen_ = true;
        batchTexture_ = texture;
        batchWhite_ = white;
        batchClip_ = clip;
    }
    AddToBatch(command, texture, source, pageWidth, pageHeight);
}

SDL_Texture* SdlRenderer::TintedCopyOf(const DrawCommand& command, SDL_Color tint) {
    SDL_Texture* texture = CopyOf(*command.texture, command.silhouette);
    if (texture) {
        // The modulation stays on the SDL texture after the draw, so it is set each time;
        // otherwise a picture would keep the tint of the draw before.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
    }
    return texture;
}

void SdlRenderer::SubmitOne(const DrawCommand& command) {
    // Switches are counted by picture and silhouette, as the copies they stand for would be.
    CountBatch(command.texture ? &command.texture->RendererCopy(command.silhouette) : nullptr);
    // The clear is skipped when this quad hides all of it. In any other case it has to happen now,
    // before the quad is drawn.
    if (pendingClear_ && CoversTarget(command)) {
        pendingClear_.reset();
    }
    ApplyPendingClear();
    const SDL_FRect screen{command.screen.x, command.screen.y, command.screen.width, command.screen.height};
    const bool opaque = command.tint.a >= 1.0f;
    const SDL_Color tint = Channels(command.tint);
    if (!command.texture) {
        if (!opaque && fastPaths_ && FillTranslucent(screen, tint)) {
            return;
        }
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        // A fully opaque fill gives the same pixels with or without blending, so the cheaper mode
        // is used and then put back.
        if (opaque) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        }
        SDL_RenderFillRectF(renderer_, &screen);
        if (opaque) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        return;
    }
    const Texture& picture = *command.texture;
    // An opaque picture under an opaque tint covers what is below: a plain copy does the same as blending.
    // Only upright, unmirrored copies: SDL turns a quad without blending through a slow masked path.
    const bool plain = command.rotation == 0.0f && !command.flipX && !command.flipY;
    const bool copy = opaque && plain && !command.silhouette && picture.IsOpaque();
    const SDL_Rect pixels = PixelRect(command.source);
    // From here the paths go from the most specific to the most general, and each one that returns
    // true has dealt with the quad. Silhouettes skip DrawScaled, which is given only the picture
    // and would draw its real colours.
    if (plain && fastPaths_ && SubmitBands(command, pixels, screen, tint)) {
        return;
    }
    if (plain && fastPaths_ && !command.silhouette) {
        // Where SDL puts a copy: each of the corner and size cut to whole pixels.
        const SDL_Rect at{static_cast<int>(screen.x), static_cast<int>(screen.y), static_cast<int>(screen.w),
                          static_cast<int>(screen.h)};
        if (DrawScaled(picture, picture.Serial(), pixels, at, picture.Filter() == FilterMode::Point, tint, !copy)) {
            return;
        }
    }
    const SDL_FPoint center{command.center.x, command.center.y};
    const auto flip = static_cast<SDL_RendererFlip>((command.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (command.flipY ? SDL_FLIP_VERTICAL : 0));
    // Turned in whole degrees, so that a kept frame serves every draw at that angle. A kept frame is made
    // from the picture's own pixels: only what SDL draws itself gets a copy on its side.
    const double angle = std::round(static_cast<double>(command.rotation));
    // `turned_` exists only while the fast paths are on. It is offered turned and mirrored quads
    // alone; upright ones that the paths above declined go straight to SDL.
    if (turned_ && !plain &&
        turned_->Submit(renderer_, {command.texture, command.silhouette, tint, pixels, screen, angle, center, flip})) {
        return;
    }
    SDL_Texture* texture = TintedCopyOf(command, tint);
    if (!texture) {
        return;
    }
    // The blend mode also stays on the texture, and the same copy may be drawn opaque once and
    // translucent the next time, so both cases set it.
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, texture, &pixels, &screen, angle, &center, flip);
}

bool SdlRenderer::SubmitBands(const DrawCommand& command, const SDL_Rect& pixels, const SDL_FRect& screen,
                              SDL_Color tint) {
    // Whole rows of the picture, drawn at their size on whole pixels: each band of rows lands where the
    // whole picture would put it.
    const Texture& picture = *command.texture;
    // Needs full-width rows drawn at their own size on whole pixels. A quad at x = 0.5, or one
    // scaled to twice its height, returns false with nothing drawn, and SubmitOne goes on to its
    // other paths.
    const bool whole = [&] {
        for (const float value : {screen.x, screen.y, screen.w, screen.h}) {
            if (value != std::floor(value)) {
                return false;
            }
        }
        return pixels.x == 0 && pixels.w == picture.Width() && static_cast<int>(screen.w) == pixels.w &&
               static_cast<int>(screen.h) == pixels.h;
    }();
    if (!whole) {
        return false;
    }
    const bool opaqueTint = command.tint.a >= 1.0f;
    const int left = static_cast<int>(screen.x);
    const int top = static_cast<int>(screen.y);
    for (const Texture::RowBand& band : picture.RowBands()) {
        // Cuts the band to the rows the source asks for. With source rows 20 to 59 drawn at top
        // 100, a band of 50 rows starting at row 30 gives from = 30 and to = 60, so 30 rows land
        // at y = 110.
        const int from = std::max(band.y, pixels.y);
        const int to = std::min(band.y + band.height, pixels.y + pixels.h);
        if (from >= to || band.kind == Texture::RowKind::Clear) {
            continue;
        }
        // Opaque rows under an opaque tint cover what is below: a plain copy does what blending would.
        const bool copy = band.kind == Texture::RowKind::Opaque && opaqueTint;
        const SDL_Rect rows{0, from, pixels.w, to - from};
        const SDL_Rect at{left, top + (from - pixels.y), pixels.w, to - from};
        if (!command.silhouette && DrawRows(picture, rows, at.x, at.y, tint, !copy)) {
            continue;
        }
        SDL_Texture* texture = TintedCopyOf(command, tint);
        if (!texture) {
            // True although the rest is not drawn: bands above may already be on the target, and a
            // second path drawing the whole picture would blend them twice.
            return true;
        }
        SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, texture, &rows, &at);
    }
    return true;
}

void SdlRenderer::SetSoftwareFastPaths(bool on) {
    // A clear put off while the paths were on is still carried out after they go off, since
    // ApplyPendingClear does not look at this flag. Turning them on again while they are on keeps
    // the turned frames already made.
    fastPaths_ = on;
    if (!on) {
        turned_.reset();
    } else if (!turned_) {
        turned_ = std::make_unique<TurnedFrames>();
    }
}

void SdlRenderer::AddToBatch(const DrawCommand& command, SDL_Texture* texture, const Rect& source, float pageWidth,
                             float pageHeight) {
    const Rect& quad = command.screen;
    const float radians = command.rotation * (std::numbers::pi_v<float> / 180.0f);
    // An upright quad gets exact factors, so no rounding from cos and sin shifts its edges.
    const float c = command.rotation == 0.0f ? 1.0f : std::cos(radians);
    const float s = command.rotation == 0.0f ? 0.0f : std::sin(radians);
    const float cx = quad.x + command.center.x;
    const float cy = quad.y + command.center.y;
    // SDL wants texture coordinates as fractions of the page: source x = 64 and width 32 on a page
    // 256 wide give 0.25 and 0.375. Mirroring only swaps these ends; the corners on screen stay
    // where they are.
    float u0 = source.x / pageWidth;
    float u1 = source.xMax() / pageWidth;
    float v0 = source.y / pageHeight;
    float v1 = source.yMax() / pageHeight;
    if (command.flipX) {
        std::swap(u0, u1);
    }
    if (command.flipY) {
        std::swap(v0, v1);
    }
    const SDL_Color color = Channels(command.tint);
    const int first = static_cast<int>(vertices_.size());
    const float corners[4][4] = {{quad.x, quad.y, u0, v0},
                                 {quad.xMax(), quad.y, u1, v0},
                                 {quad.xMax(), quad.yMax(), u1, v1},
                                 {quad.x, quad.yMax(), u0, v1}};
    for (const auto& corner : corners) {
        const float dx = corner[0] - cx;
        const float dy = corner[1] - cy;
        SDL_Vertex vertex;
        vertex.position = {cx + dx * c - dy * s, cy + dx * s + dy * c};
        vertex.color = color;
        // A quad without a texture points all four corners at the white pixel, so its colour is
        // even. With no white point the batch has no texture either, and the coordinates go unused
        // until Submit may rewrite them.
        vertex.tex_coord = texture ? SDL_FPoint{corner[2], corner[3]} : batchWhite_.value_or(SDL_FPoint{0.0f, 0.0f});
        vertices_.push_back(vertex);
    }
    // Two triangles sharing the diagonal from top left to bottom right. The offset makes them
    // refer to this quad's own corners: for the third quad, first = 8 gives 8, 9, 10 and 8, 10,
    // 11.
    for (int index : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(first + index);
    }
}

void SdlRenderer::Flush() {
    if (!batchOpen_) {
        return;
    }
    batchOpen_ = false;
    // The clip is set here and not when the quads were submitted, because other clips may have
    // been applied while they waited.
    ApplyClip(batchClip_);
    CountBatch(batchTexture_);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::Present() {
    if (turned_) {
        turned_->EndFrame();
    }
    if (renderer_) {
        // The batch and then a clear still put off have to reach SDL before the frame is shown. In
        // a frame with no draws that clear is all there is to see.
        Flush();
        ApplyPendingClear();
        SDL_RenderPresent(renderer_);
        anyBatch_ = false;
    }
}

} // namespace engine
