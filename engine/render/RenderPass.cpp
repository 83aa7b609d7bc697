/*
 * Ties a pass's registration to a nonzero sequence number from Graphics, so that registering or
 * unregistering twice in a row does nothing.
 */
#include "engine/render/RenderPass.h"

#include "engine/render/Graphics.h"

namespace engine {

RenderPass::~RenderPass() {
    UnregisterPass();
}

void RenderPass::RegisterPass() {
    if (sequence_ == 0) {
        sequence_ = Graphics::AddPass(this);
    }
}

void RenderPass::UnregisterPass() {
    if (sequence_ != 0) {
        Graphics::RemovePass(sequence_);
        sequence_ = 0;
    }
}

} // namespace engine
