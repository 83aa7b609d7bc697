// The dream slideshow laid over the map (template "UlzarsDream/UlzarsDream"): pictures fade in one after
// another and stay until the dream fades them all out or is removed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class UlzarsDream : public engine::Behaviour<UlzarsDream> {
public:
    static constexpr const char* kTemplate = "UlzarsDream/UlzarsDream";

    // Byte resource paths of the pictures (picture n is element n - 1), set by the template.
    std::vector<std::string> dreamPictures;
    // The decoded pictures, same order.
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    // The pictures shown so far, in the order shown.
    std::vector<engine::Ref<engine::GameObject>> slides;

    static void Register();

    // Fades picture `index` (from 1) in over 2 s; the earlier ones stay.
    void ShowPicture(int index);
    // Fades every shown picture out over 2 s and removes it.
    void FadeOutDream();

    void Start() override;
};
