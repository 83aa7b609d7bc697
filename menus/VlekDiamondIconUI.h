// A diamond icon playing its frames back and forth at ten frames a second. With no frames it shows
// nothing; with one it stays on it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

class VlekDiamondIconUI : public engine::Behaviour<VlekDiamondIconUI> {
public:
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    engine::Ref<engine::Image> display;
    int index = 0;
    float timer = 0;
    bool reverse = false;

    void Update() override;
};
