/*
 * Runs a talk of one message list over the field. Load must come before Start, since it fills the
 * list that Start shows from. Each press moves one line on, and a press on the last line starts
 * the closing that ends in InteriorFinished.
 */
#include "legacy/interiors/InteriorController.h"

#include "engine/core/Time.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/field/PrimaryPointer.h"

void InteriorController::Load(int interiorId) {
    id = interiorId;
    interiorData = view.Open(id);
    messages = Interiors::List(interiorData, "MESSAGES");
}

void InteriorController::Start() {
    view.SlideIn(550.0f);
    showCurrentMessage();
}

void InteriorController::showCurrentMessage() {
    view.ShowMessage(messageIndex < static_cast<int>(messages.size()) ? messages[messageIndex] : "");
}

void InteriorController::Update() {
    if (PrimaryPointer::Pressed()) {
        // With four lines, three presses advance and the fourth closes. The cast to int matters
        // for an empty list: the bound becomes -1 and the first press closes.
        if (messageIndex < static_cast<int>(messages.size()) - 1) {
            ++messageIndex;
            showCurrentMessage();
        } else if (!view.closing) {
            view.SlideOut(400.0f);
        }
    }
    if (view.StepClosing(engine::Time::deltaTime()) && FieldScreenController::instance) {
        FieldScreenController::instance->InteriorFinished();
    }
}
