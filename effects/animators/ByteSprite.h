// Shows one picture decoded from PNG bytes on the object's sprite renderer, or else its sprite widget
// (sized to the picture), when the object is created.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>

// Nothing in the game adds this component.
class ByteSprite : public engine::Behaviour<ByteSprite> {
public:
    // The PNG file's bytes.
    std::shared_ptr<const std::string> bytesFile;
    engine::Vector2 pivot{0.5f, 0.5f};

    void Awake() override;
};
