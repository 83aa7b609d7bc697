// The new-game name box: the text typed on the keyboard goes into its label, Backspace takes the last
// character away.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetLabel.h"

class NameInputField : public engine::Behaviour<NameInputField> {
public:
    engine::Ref<engine::WidgetLabel> label;

    void Update() override;
};
