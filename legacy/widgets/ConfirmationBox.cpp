/*
 * Turns the taps of two sprite buttons into one yes or no answer: Start makes the box the handler
 * of both, and spriteButtonPressed tells them apart by address.
 */
#include "legacy/widgets/ConfirmationBox.h"

void ConfirmationBox::Start() {
    for (SpriteButton* button : {yesButton.get(), noButton.get()}) {
        if (button) {
            button->handler = this;
        }
    }
    if (yesLabel) {
        yesLabel->SetText("SI");
    }
    if (noLabel) {
        noLabel->SetText("NO");
    }
}

void ConfirmationBox::Update() {
    if (messageLabel) {
        messageLabel->SetText(text);
    }
}

void ConfirmationBox::spriteButtonPressed(SpriteButton& button) {
    const bool yes = yesButton.get() == &button;
    // A press from some other button is ignored instead of counting as no.
    if (!yes && noButton.get() != &button) {
        return;
    }
    if (handler) {
        handler->confirmationBoxClosed(*this, yes);
    }
}
