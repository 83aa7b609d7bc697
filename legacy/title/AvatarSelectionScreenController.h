// An older gender choice: the chosen legacy body, then the introduction. Its scene "AvatarSelection" is
// reached only with --scene in developer builds.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetLabel.h"

class AvatarSelectionScreenController : public engine::Behaviour<AvatarSelectionScreenController> {
public:
    static constexpr const char* kScene = "AvatarSelection";
    static constexpr const char* kFemaleBody = "M2-P-002";

    engine::Ref<engine::WidgetLabel> title, maleLabel, femaleLabel;

    void Start() override;
    void MalePressed();
    void FemalePressed();

    static void Register();
};
