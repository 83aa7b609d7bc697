// The plain totem selector (template "Velk/ENGINE/VelkTotemUI"): the twelve totems on one picture, each
// unlocked one travelling at once when pressed, without sound, confirmation or fade. The game itself opens
// the totem screen VelkTotem instead.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <vector>

class VelkTotemUI : public engine::Behaviour<VelkTotemUI> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkTotemUI";

    engine::Ref<engine::Image> background;
    // One per totem, in id order; each with a child "LabelBG" holding a "Label".
    std::vector<engine::Ref<engine::Image>> totemButtons;

    void Start() override;
    void TotemPressed(int index);
    void BackButtonPressed();

    static void Register();
};
