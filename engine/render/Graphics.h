// Draws frames: the registered passes (cameras by depth, then screen layers) into the backend's renderer.
#pragma once

#include "engine/render/DrawList.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Drawable;
class Renderer;
class RenderPass;

class Graphics {
public:
    // Set by the backend (which owns the renderer); null detaches. Also reports the renderer's size to Screen.
    static void SetRenderer(Renderer* renderer);
    static Renderer* renderer() { return renderer_; }
    // Whether the attached renderer reads pictures' pixels. Asked on worker threads too: loaders put off
    // work on pixels that nothing reads yet.
    static bool DrawsPixels() { return drawsPixels_.load(std::memory_order_acquire); }

    // One frame: background black, every pass in order, then presentation. Backends call it when they
    // present; without a renderer it does nothing.
    static void RenderFrame();
    // What the last frame drew; empty without a renderer.
    static const DrawList& LastFrame();
    // Writes the last frame as PNG; false (logged) when there is no renderer or the file cannot be written.
    static bool CaptureScreenshot(const std::string& path);

    // Registries used by RenderPass and Drawable; keys are registration sequence numbers.
    static std::uint64_t AddPass(RenderPass* pass);
    static void RemovePass(std::uint64_t sequence);
    static std::uint64_t AddDrawable(Drawable* drawable);
    static void RemoveDrawable(std::uint64_t sequence);
    static const std::map<std::uint64_t, Drawable*>& Drawables() { return drawables_; }
    // Every registered drawable in drawing order (ascending sorting order, then farther first, then
    // registration), with the layer each is on. The keys are read once a frame, or again after a drawable
    // comes or goes.
    struct SortedDrawable {
        Drawable* drawable;
        int layer;
    };
    static const std::vector<SortedDrawable>& SortedDrawables();

private:
    static inline Renderer* renderer_ = nullptr;
    static inline std::atomic<bool> drawsPixels_{false};
    static inline std::uint64_t nextSequence_ = 1;
    static inline std::map<std::uint64_t, RenderPass*> passes_;
    static inline std::map<std::uint64_t, Drawable*> drawables_;
    static inline std::vector<SortedDrawable> sorted_;
    static inline bool sortedValid_ = false;
};

} // namespace engine
