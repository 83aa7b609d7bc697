// Draws through an SDL_Renderer: a window's (backend) or the software one over an off-screen surface.
#pragma once

#include "engine/render/Renderer.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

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

    void Clear(Color color, const std::optional<Rect>& clip) override;
    void Submit(const DrawCommand& command, const std::optional<Rect>& clip) override;
    void Present() override;

private:
    SDL_Texture* CopyOf(const Texture& texture, bool silhouette);
    void ApplyClip(const std::optional<Rect>& clip);

    SDL_Renderer* renderer_ = nullptr;
    // Texture copies check this token so that none outlives the renderer it was made by.
    std::shared_ptr<char> life_;
};

} // namespace engine
