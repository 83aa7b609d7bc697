// A yes/no box on two widget buttons, labelled "YES" and "NO" (template "NewPartyConfirmationBox"); it
// reports every answer to its handler and leaves its closing to the handler.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetLabel.h"

#include <string>

class NewPartyConfirmationBox;

class NewPartyConfirmationBoxHandler {
public:
    virtual ~NewPartyConfirmationBoxHandler() = default;
    virtual void confirmationBoxClosed(NewPartyConfirmationBox& button, bool yes) = 0;
};

class NewPartyConfirmationBox : public engine::Behaviour<NewPartyConfirmationBox> {
public:
    static constexpr const char* kTemplate = "NewPartyConfirmationBox";

    std::string text;
    engine::Ref<engine::WidgetLabel> messageLabel;
    engine::Ref<engine::WidgetLabel> yesLabel;
    engine::Ref<engine::WidgetLabel> noLabel;
    NewPartyConfirmationBoxHandler* handler = nullptr;

    void Start() override;
    void Update() override;
    void YesPressed();
    void NoPressed();

    static void Register();
};
