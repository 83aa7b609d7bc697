// What both kinds of interior show and how they come and go: a portrait that slides in from the left, a
// message box that slides up from below, a name and one message line, and the 0.6 s after the slide-out
// that ends with the field's InteriorFinished.
#pragma once

#include "engine/core/Ref.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/interiors/Interiors.h"

#include <string>

struct InteriorView {
    static constexpr float kClosingSeconds = 0.6f;

    engine::Ref<engine::WidgetSprite> portrait;
    engine::Ref<engine::WidgetSprite> messageBox;
    engine::Ref<engine::WidgetLabel> messageName;
    engine::Ref<engine::WidgetLabel> messageContents;
    bool closing = false;
    bool finished = false;
    float closingTimer = 0.0f;

    // Starts the portrait 400 units to the left and the box `boxBelow` units below their places and slides
    // them back (0.4 s and 0.3 s).
    void SlideIn(float boxBelow);
    // Starts closing: the portrait slides `distance` to the left in 0.2 s, the box `distance` down in 0.6 s.
    void SlideOut(float distance);
    // The interior's entries from `Interiors`, its "NAME" shown.
    Interiors::Entries Open(int id);
    // The text of a "file,line" message.
    void ShowMessage(const std::string& message);
    // Counts the closing time; true once, on the frame it reaches 0.6 s.
    bool StepClosing(float deltaTime);
};
