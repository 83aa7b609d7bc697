/*
 * Takes each requested quad through recording, culling and cutting before the implementation sees
 * it. Draw notes the command in the draw list, drops it when its turned box misses the clip or the
 * target, and submits the pieces that can show. BeginFrame has to run first, because it measures
 * the target that culling tests against and resets the clip stack, the draw list and the counts.
 * The top of the clip stack is already the intersection of the clips below it, so Draw looks at
 * that one alone.
 */
#include "engine/render/Renderer.h"

#include "engine/log/Log.h"
#include "engine/render/DrawCrop.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {
// The box around a quad as drawn, turned about its centre.
Rect Extent(const DrawCommand& command) {
    const Rect& quad = command.screen;
    if (command.rotation == 0.0f) {
        return quad;
    }
    const float radians = command.rotation * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float cx = quad.x + command.center.x;
    const float cy = quad.y + command.center.y;
    // The box grows from the turning centre, so it takes in that point even when it lies outside
    // the quad: it can be too large, which only costs a draw. A 100 x 20 quad at (0, 0) turned 90
    // degrees about (50, 10) gives x from 40 to 60 and y from -40 to 60.
    float left = cx, right = cx, top = cy, bottom = cy;
    for (const auto& [x, y] : {std::pair{quad.x, quad.y}, std::pair{quad.xMax(), quad.y},
                               std::pair{quad.x, quad.yMax()}, std::pair{quad.xMax(), quad.yMax()}}) {
        const float dx = x - cx;
        const float dy = y - cy;
        const float px = cx + dx * c - dy * s;
        const float py = cy + dx * s + dy * c;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    return {left, top, right - left, bottom - top};
}

// A pixel of margin: edges that land on a pixel's border still draw it.
bool Meets(const Rect& a, const Rect& b) {
    // A quad whose right edge is at x = 0 still meets a target starting at 0, since 0 < 0 + 1; one
    // ending at -1 does not.
    return a.x < b.xMax() + 1.0f && b.x < a.xMax() + 1.0f && a.y < b.yMax() + 1.0f && b.y < a.yMax() + 1.0f;
}
} // namespace

void Renderer::BeginFrame(Color background) {
    frame_.Clear();
    clips_.clear();
    stats_ = {};
    target_ = {0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())};
    Clear(background, std::nullopt);
}

void Renderer::Fill(Color color) {
    Clear(color, clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back()));
}

void Renderer::Draw(const DrawCommand& command) {
    std::optional<Rect> clip;
    if (!clips_.empty()) {
        clip = clips_.back();
    }
    // The draw list shows what was asked for, also what the clip or the screen's edge leaves out.
    if (recording_) {
        frame_.Add({std::string(command.label), command.texture ? command.texture->Name() : std::string(),
                    command.screen, command.rotation, command.flipX, command.flipY, command.tint, command.silhouette,
                    clip, command.object});
    }
    const Rect area = clip ? clip->Intersect(target_) : target_;
    if (!Meets(Extent(command), area)) {
        ++stats_.culled;
        return;
    }
    // Scaled and turned pictures reach the implementation cut to what can show (with a pixel of margin).
    DrawCrop::ToVisible(command, {area.x - 1.0f, area.y - 1.0f, area.width + 2.0f, area.height + 2.0f}, pieces_);
    // The box may meet the area while no part of the quad does, so this counts as culled too.
    if (pieces_.empty()) {
        ++stats_.culled;
        return;
    }
    ++stats_.draws;
    for (const DrawCommand& piece : pieces_) {
        Submit(piece, clip);
    }
}

void Renderer::PushClip(const Rect& clip) {
    clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
}

void Renderer::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

void Renderer::EndFrame() {
    Present();
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> pixels = ReadPixels();
    if (pixels.empty()) {
        Log::Error("[Renderer] - nothing to save for screenshot " + path);
        return false;
    }
    // The surface borrows `pixels` and does not copy them, so the vector has to outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Width(), Height(), 32, Width() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        Log::Error("[Renderer] - cannot write screenshot " + path + ": " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
