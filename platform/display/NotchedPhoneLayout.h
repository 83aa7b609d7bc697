// The components that adapt a screen to the notched-phone layout. That layout never runs in this game's
// editions (its device class answers no), so they only act where a test turns the class on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

#include <vector>

// Deactivates its object while the start-up's long-screen flag is set.
class DisableIfPhoneX : public engine::Behaviour<DisableIfPhoneX> {
public:
    void OnEnable() override { Check(); }
    void Update() override { Check(); }

private:
    void Check();
};

// Moves the screen's edge elements in from the notch, matches canvases to the height, switches masks off
// and enlarges chosen items. Missing list elements are skipped.
// Nothing in the game adds this component.
class IPhoneXHelper : public engine::Behaviour<IPhoneXHelper> {
public:
    std::vector<engine::Ref<engine::Canvas>> ScaledCanvases;
    std::vector<engine::Ref<engine::Transform>> LeftAnchors;
    std::vector<engine::Ref<engine::Transform>> RightAnchors;
    std::vector<engine::Ref<engine::Transform>> BottomAnchors;
    std::vector<engine::Ref<engine::Transform>> SuperLeftAnchors;
    std::vector<engine::Ref<engine::RectMask>> RectMasksToDeactivate;
    std::vector<engine::Ref<engine::Transform>> ItemsToScale;
    bool RunningIPhoneX = false;

    void Start() override;
};

// Moves its object by `translation` in its parent's space on the notched layout.
// Nothing in the game adds this component.
class IPhoneXLocalTranslator : public engine::Behaviour<IPhoneXLocalTranslator> {
public:
    engine::Vector3 translation{};
    void Start() override;
};

// Puts its object at `localPosition` on the notched layout.
// Nothing in the game adds this component.
class IPhoneXLocalizer : public engine::Behaviour<IPhoneXLocalizer> {
public:
    engine::Vector3 localPosition{};
    void Start() override;
};
