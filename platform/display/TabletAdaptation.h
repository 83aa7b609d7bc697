// Small start-up adjustments of tablet and canvas layouts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// Scales its object uniformly by `ScaleForIPads` on a tablet.
// Nothing in the game adds this component.
class IpadScaler : public engine::Behaviour<IpadScaler> {
public:
    float ScaleForIPads = 1;
    void Start() override;
};

// Colours the tablet layout's two background bands opaque black.
// Nothing in the game adds this component.
class IPADBG : public engine::Behaviour<IPADBG> {
public:
    engine::Ref<engine::Image> top;
    engine::Ref<engine::Image> bot;
    void Start() override;
};

// Puts its object back at scale 1.
// Nothing in the game adds this component.
class DeviceScaler : public engine::Behaviour<DeviceScaler> {
public:
    void Start() override;
};

// On phones and tablets, its canvas matches `targetScale`.
// Nothing in the game adds this component.
class AndroidCanvasFitter : public engine::Behaviour<AndroidCanvasFitter> {
public:
    float targetScale = 1;
    void Start() override;
};
