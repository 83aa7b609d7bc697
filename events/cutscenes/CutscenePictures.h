// Small helpers the cut-scene components share: decoding a picture resource with a pivot, and drawing a
// component's pictures on the camera layer of the panel it was placed under.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

class CutscenePictures {
public:
    CutscenePictures() = delete;

    // The PNG byte resource at `path` decoded with `pivot`; none (with a log line) when it is missing.
    static std::shared_ptr<engine::Sprite> Decode(const std::string& path, engine::Vector2 pivot);
    // Gives the object's own panel the layer of the nearest panel above it.
    static void MatchLayerOfParent(engine::GameObject& object);
};
