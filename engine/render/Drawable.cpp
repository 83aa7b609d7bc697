/*
 * Ties a drawable's registration to its lifetime; a sequence of zero means unregistered, which
 * makes repeated calls harmless.
 */
#include "engine/render/Drawable.h"

#include "engine/render/Graphics.h"

namespace engine {

Drawable::~Drawable() {
    UnregisterDrawable();
}

void Drawable::RegisterDrawable() {
    if (sequence_ == 0) {
        sequence_ = Graphics::AddDrawable(this);
    }
}

void Drawable::UnregisterDrawable() {
    if (sequence_ != 0) {
        Graphics::RemoveDrawable(sequence_);
        sequence_ = 0;
    }
}

} // namespace engine
