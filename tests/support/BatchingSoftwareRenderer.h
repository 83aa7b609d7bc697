// The software target drawn through the path a window uses: pictures packed into atlas pages and runs of
// quads merged into SDL_RenderGeometry batches, so tests can count pages, batches and renderer textures
// without a display.
#pragma once

#include "engine/render/SoftwareRenderer.h"

namespace engine::test {

class BatchingSoftwareRenderer : public SoftwareRenderer {
public:
    BatchingSoftwareRenderer(int width, int height) : SoftwareRenderer(width, height) { SetBatching(true); }
};

} // namespace engine::test
