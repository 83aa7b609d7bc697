/*
 * Keeps the registries of passes and drawables and runs a frame over them. Both take their keys
 * from one counter that starts at 1, so 0 stays free to mean unregistered and walking either map
 * follows registration order. RenderFrame drops the cached drawing order before the passes run;
 * the first call to SortedDrawables after that rebuilds it, and later calls reuse it until a
 * drawable comes or goes.
 */
#include "engine/render/Graphics.h"

#include "engine/log/Log.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <vector>

namespace engine {

void Graphics::SetRenderer(Renderer* renderer) {
    renderer_ = renderer;
    // Held apart from the pointer as an atomic, so worker threads can ask without touching the
    // renderer.
    drawsPixels_.store(renderer_ && renderer_->DrawsPixels(), std::memory_order_release);
    if (renderer_) {
        Screen::SetSize(renderer_->Width(), renderer_->Height(), Screen::fullScreen());
    }
}

void Graphics::RenderFrame() {
    if (!renderer_) {
        return;
    }
    // Copied first: a pass may enable or disable others while it draws.
    std::vector<RenderPass*> passes;
    passes.reserve(passes_.size());
    for (const auto& [sequence, pass] : passes_) {
        passes.push_back(pass);
    }
    // Stable, so passes of equal order keep the registration order in which the map listed them.
    std::stable_sort(passes.begin(), passes.end(),
                     [](const RenderPass* a, const RenderPass* b) { return a->PassOrder() < b->PassOrder(); });
    sortedValid_ = false; // positions and orders may have changed since the last frame
    renderer_->BeginFrame(Color::Black());
    for (RenderPass* pass : passes) {
        pass->Render(*renderer_);
    }
    renderer_->EndFrame();
}

const DrawList& Graphics::LastFrame() {
    static const DrawList empty;
    return renderer_ ? renderer_->Frame() : empty;
}

bool Graphics::CaptureScreenshot(const std::string& path) {
    if (!renderer_) {
        Log::Error("[Graphics] - no renderer for screenshot " + path);
        return false;
    }
    return renderer_->SaveScreenshot(path);
}

std::uint64_t Graphics::AddPass(RenderPass* pass) {
    passes_[nextSequence_] = pass;
    return nextSequence_++;
}

void Graphics::RemovePass(std::uint64_t sequence) {
    passes_.erase(sequence);
}

std::uint64_t Graphics::AddDrawable(Drawable* drawable) {
    drawables_[nextSequence_] = drawable;
    sortedValid_ = false;
    return nextSequence_++;
}

void Graphics::RemoveDrawable(std::uint64_t sequence) {
    drawables_.erase(sequence);
    sortedValid_ = false;
}

const std::vector<Graphics::SortedDrawable>& Graphics::SortedDrawables() {
    if (sortedValid_) {
        return sorted_;
    }
    struct Keyed {
        int order;
        float depth;
        std::uint64_t sequence;
        SortedDrawable entry;
    };
    // Keys are read once per drawable up front, which spares virtual calls in each comparison and
    // keeps the keys fixed while sorting.
    std::vector<Keyed> keyed;
    keyed.reserve(drawables_.size());
    for (const auto& [sequence, drawable] : drawables_) {
        keyed.push_back({drawable->SortingOrder(), drawable->SortDepth(), sequence, {drawable, drawable->Layer()}});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        // Sequences are unique, so ties end here and the unstable sort still gives one definite
        // order.
        return a.sequence < b.sequence;
    });
    sorted_.clear();
    for (const Keyed& each : keyed) {
        sorted_.push_back(each.entry);
    }
    sortedValid_ = true;
    return sorted_;
}

} // namespace engine
