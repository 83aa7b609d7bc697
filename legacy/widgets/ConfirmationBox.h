// A yes/no box on two legacy sprite buttons, labelled "SI" and "NO"; it reports every answer to its
// handler and leaves its closing to the handler.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/widgets/SpriteButton.h"

#include <string>

class ConfirmationBox;

class ConfirmationBoxHandler {
public:
    virtual ~ConfirmationBoxHandler() = default;
    virtual void confirmationBoxClosed(ConfirmationBox& button, bool yes) = 0;
};

// Nothing in the game adds this component.
class ConfirmationBox : public engine::Behaviour<ConfirmationBox>, public SpriteButtonHandler {
public:
    std::string text;
    engine::Ref<engine::WidgetLabel> messageLabel;
    engine::Ref<engine::WidgetLabel> yesLabel;
    engine::Ref<engine::WidgetLabel> noLabel;
    engine::Ref<SpriteButton> yesButton;
    engine::Ref<SpriteButton> noButton;
    ConfirmationBoxHandler* handler = nullptr;

    void Start() override;
    void Update() override;
    void spriteButtonPressed(SpriteButton& button) override;
};
