/*
 * Moves and fills the widgets common to the interiors. Open sets the name and hands back the
 * entries, SlideIn brings portrait and box to their places, and SlideOut sends them off and starts
 * a timer. The owner then calls StepClosing each frame to learn when the closing is over.
 */
#include "legacy/interiors/InteriorView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace {

constexpr float kPortraitOffset = 400.0f;

// Takes the current position as the goal, so the widget must be at rest when this is called. A box
// at y -270 with 550 below starts at -820 and returns to -270.
void SlideBack(engine::Widget* widget, engine::Vector3 offset, float seconds) {
    if (!widget) {
        return;
    }
    engine::Transform& transform = widget->gameObject().transform();
    const engine::Vector3 place = transform.localPosition();
    transform.SetLocalPosition(place + offset);
    engine::TransformTweens::LocalMove(transform, place, seconds);
}

void SlideAway(engine::Widget* widget, engine::Vector3 offset, float seconds) {
    if (widget) {
        engine::Transform& transform = widget->gameObject().transform();
        engine::TransformTweens::LocalMove(transform, transform.localPosition() + offset, seconds);
    }
}

} // namespace

void InteriorView::SlideIn(float boxBelow) {
    SlideBack(portrait.get(), {-kPortraitOffset, 0, 0}, 0.4f);
    SlideBack(messageBox.get(), {0, -boxBelow, 0}, 0.3f);
}

void InteriorView::SlideOut(float distance) {
    // The box's 0.6 s equals kClosingSeconds, so its slide and the timer are meant to end
    // together; change them as a pair.
    closing = true;
    closingTimer = 0.0f;
    SlideAway(portrait.get(), {-distance, 0, 0}, 0.2f);
    SlideAway(messageBox.get(), {0, -distance, 0}, 0.6f);
}

Interiors::Entries InteriorView::Open(int id) {
    Interiors::Entries entries = Interiors::Get(id);
    const std::vector<std::string> name = Interiors::List(entries, "NAME");
    if (messageName) {
        messageName->SetText(name.empty() ? "" : name.front());
    }
    return entries;
}

void InteriorView::ShowMessage(const std::string& message) {
    if (messageContents) {
        // An empty message has no comma, so Text logs a warning and the label goes blank.
        messageContents->SetText(Interiors::Text(message));
    }
}

bool InteriorView::StepClosing(float deltaTime) {
    // Nothing resets `finished`, so a view closes once in its life.
    if (!closing || finished) {
        return false;
    }
    closingTimer += deltaTime;
    if (closingTimer < kClosingSeconds) {
        return false;
    }
    finished = true;
    return true;
}
