#include "engine/render/Graphics.h"

#include "engine/log/Log.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <vector>

namespace engine {

void Graphics::SetRenderer(Renderer* renderer) {
    renderer_ = renderer;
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
    std::stable_sort(passes.begin(), passes.end(),
                     [](const RenderPass* a, const RenderPass* b) { return a->PassOrder() < b->PassOrder(); });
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
    return nextSequence_++;
}

void Graphics::RemoveDrawable(std::uint64_t sequence) {
    drawables_.erase(sequence);
}

} // namespace engine
