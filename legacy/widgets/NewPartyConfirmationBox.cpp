/*
 * Builds a prompt with two answers and passes the chosen one to a handler. Register stores a
 * builder that creates the labels and ties the buttons to YesPressed and NoPressed, which call the
 * handler with true or false. The owner sets the text and the handler on the component; without a
 * handler a press does nothing.
 */
#include "legacy/widgets/NewPartyConfirmationBox.h"

#include "engine/core/Templates.h"
#include "legacy/widgets/LegacyWidgets.h"

void NewPartyConfirmationBox::Start() {
    if (yesLabel) {
        yesLabel->SetText("YES");
    }
    if (noLabel) {
        noLabel->SetText("NO");
    }
}

void NewPartyConfirmationBox::Update() {
    if (messageLabel) {
        // Written on every frame, so a changed text shows without a further call.
        messageLabel->SetText(text);
    }
}

void NewPartyConfirmationBox::YesPressed() {
    if (handler) {
        handler->confirmationBoxClosed(*this, true);
    }
}

void NewPartyConfirmationBox::NoPressed() {
    if (handler) {
        handler->confirmationBoxClosed(*this, false);
    }
}

void NewPartyConfirmationBox::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        using LegacyWidgets::Label;
        LegacyWidgets::Panel(root, LegacyWidgets::kPromptDepth).SetSortingOrder(LegacyWidgets::kPromptOrder);
        auto* box = root.AddComponent<NewPartyConfirmationBox>();
        engine::Transform& at = root.transform();
        LegacyWidgets::Sprite("Box", at, {}, {900, 300}, 0, LegacyWidgets::Picture("PROMPT"));
        box->messageLabel = engine::Ref<engine::WidgetLabel>(&Label("Message", at, {0, 50}, {840, 150}, 30, 1));
        // Makes one answer button and returns its caption label; the member pointer decides which
        // answer a tap gives. Capturing by reference works because the lambda is called only
        // before the builder returns.
        const auto answer = [&](const char* name, float x, void (NewPartyConfirmationBox::*pressed)()) {
            engine::WidgetButton& button =
                LegacyWidgets::Button(name, at, {x, -90}, {220, 80}, 1, LegacyWidgets::Picture("BUTTON"));
            button.onClick().AddListener(*box, pressed);
            return engine::Ref<engine::WidgetLabel>(&Label("Label", button.transform(), {}, {220, 80}, 30, 2));
        };
        // Centres at -150 and 150 with a width of 220 put the inner edges at -40 and 40, a gap of
        // 80 units.
        box->yesLabel = answer("YesButton", -150, &NewPartyConfirmationBox::YesPressed);
        box->noLabel = answer("NoButton", 150, &NewPartyConfirmationBox::NoPressed);
    });
}
