// The older field's message box with its speaker name and portraits, the two-option choice box, the
// tutorial tooltip, the notification bar and the full-screen fader, and the taps and timers that close them
// and resume the waiting script.
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/field/PrimaryPointer.h"

#include <algorithm>

namespace {

// Seconds per shake offset: 15 offsets at 0.05 s make a shake of 0.75 s. The last offset has to
// stay 0 so that the box ends where it started.
constexpr float kShakeStep = 0.05f;
constexpr float kShakeOffsets[] = {50, 0, -50, 0, 50, 0, -50, 50, 0, -50, 50, 0, -50, 50, 0};
constexpr float kBarOpen = 0.15f;
constexpr float kBarPause = 0.05f;
// Closing ends at this width, and UpdateNotifications takes a width of 0.02 or less as closed. A
// value above 0.02 would leave the bar open and block the queue.
constexpr float kBarThin = 0.01f;
constexpr float kBarFlat = 0.03f;
// Has to be above 0, because the closing animation starts only from the branch that counts a
// positive timer down.
constexpr float kShortestNotification = 1e-6f;

// An object that is not set counts as hidden; Show and Write likewise skip missing objects, so
// callers need no checks of their own.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void Write(const engine::Ref<engine::WidgetLabel>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// Each channel a fraction of the way towards `target`.
engine::Color Towards(engine::Color from, engine::Color target, float fraction) {
    // Repeated calls approach the target without landing on it: with a fraction of 0.5, alpha goes
    // 0, 0.5, 0.75, 0.875. UpdateFades therefore snaps to the final colour near the end.
    return {from.r + (target.r - from.r) * fraction, from.g + (target.g - from.g) * fraction,
            from.b + (target.b - from.b) * fraction, from.a + (target.a - from.a) * fraction};
}

} // namespace

void FieldScreenController::DisplayText(const std::string& name, const std::string& text) {
    Show(messageBox, true);
    Write(messageBoxLabel, text);
    Write(messageBoxNameLabel, name);
    // An open choice box would make UpdateMessageTap ignore taps, so a plain message has to hide
    // it.
    Show(choiceBox, false);
    if (shakeNextMessage && messageBox) {
        engine::Transform& box = messageBox->transform();
        // Every offset is added to this one starting x, so the moves do not add up: from x = 10
        // the box goes to 60, 10, -40 and so on.
        const float x = box.localPosition().x;
        auto sequence = engine::Tweens::NewSequence();
        for (const float offset : kShakeOffsets) {
            sequence->Append(engine::TransformTweens::LocalMoveX(box, x + offset, kShakeStep));
        }
        sequence->SetTarget(*messageBox);
    }
    // The request covers one message and is dropped even when there was no box to shake.
    shakeNextMessage = false;
}

// The speaker name is left as the last message set it. While the choice box is open only an option
// press closes the message, as UpdateMessageTap steps aside.
void FieldScreenController::DisplayChoiceText(const std::string& text, const std::string& first,
                                              const std::string& second) {
    Show(messageBox, true);
    Write(messageBoxLabel, text);
    Show(choiceBox, true);
    Write(choiceBoxFirstLabel, first);
    Write(choiceBoxSecondLabel, second);
}

void FieldScreenController::ChoiceFirstPressed() {
    ChoicePressed(true);
}

void FieldScreenController::ChoiceSecondPressed() {
    ChoicePressed(false);
}

void FieldScreenController::ChoicePressed(bool first) {
    // A press that arrives after both boxes have closed is ignored, otherwise it would resume the
    // script a second time.
    if (!Shown(messageBox) && !Shown(choiceBox)) {
        return;
    }
    Show(messageBox, false);
    Show(choiceBox, false);
    // The answer is stored before the script resumes, so that conditional lines after the choice
    // can test it.
    lastChoiceFirst = first;
    ResumeEvent();
}

void FieldScreenController::QueueNotification(const std::string& text, float duration) {
    notificationEntries.push_back({text, duration});
}

void FieldScreenController::ShowFader(engine::Color color) {
    if (fader) {
        // The colour is set before the object is activated, so the fader does not appear in its
        // previous colour.
        fader->SetColor(color);
        fader->gameObject().SetActive(true);
    }
}

// Runs one notification at a time through opening, waiting and closing. The timer stands still
// while the bar opens, so a duration of 2 s gives about 0.35 + 2 + 0.35 = 2.7 s on screen.
void FieldScreenController::UpdateNotifications() {
    if (!notificationBar) {
        return;
    }
    engine::Transform& bar = notificationBar->transform();
    if (showingNotification) {
        if (bar.localScale().x >= 1 && bar.localScale().y >= 1) {
            bar.SetLocalScale({1, 1, 1});
            showingNotification = false;
        }
        return;
    }
    if (!hidingNotification && !notificationBar->activeSelf() && notificationTimer <= 0 &&
        !notificationEntries.empty()) {
        // Copied, not referenced, because the erase on the next line removes the queue's own
        // entry.
        const NotificationEntry entry = notificationEntries.front();
        notificationEntries.erase(notificationEntries.begin());
        notificationBar->SetActive(true);
        Write(notificationLabel, entry.text);
        showingNotification = true;
        // A duration of 0 or less closes the bar on the first frame it may, so later notifications are not held.
        notificationTimer = entry.duration > 0 ? entry.duration : kShortestNotification;
        bar.SetLocalScale({kBarThin, kBarFlat, 1});
        engine::Tweens::NewSequence()
            ->Append(engine::TransformTweens::ScaleX(bar, 1, kBarOpen))
            ->AppendInterval(kBarPause)
            ->Append(engine::TransformTweens::ScaleY(bar, 1, kBarOpen))
            ->SetTarget(*notificationBar);
        return;
    }
    if (notificationTimer > 0) {
        notificationTimer -= engine::Time::deltaTime();
        if (notificationTimer <= 0) {
            notificationTimer = 0;
            // Keeps the next queued notification out until the closing sequence has finished and
            // the bar is inactive.
            hidingNotification = true;
            engine::Tweens::NewSequence()
                ->Append(engine::TransformTweens::ScaleY(bar, kBarFlat, kBarOpen))
                ->AppendInterval(kBarPause)
                ->Append(engine::TransformTweens::ScaleX(bar, kBarThin, kBarOpen))
                ->SetTarget(*notificationBar);
        }
    } else if (hidingNotification && bar.localScale().x <= 0.02f) {
        notificationBar->SetActive(false);
        bar.SetLocalScale({1, 1, 1});
        hidingNotification = false;
    }
}

void FieldScreenController::UpdateMessageTap() {
    if (!Shown(messageBox) || Shown(choiceBox) || !PrimaryPointer::Released() || messageBoxLag > 0) {
        return;
    }
    // The box is hidden and the linked name cleared before the script resumes, since the resumed
    // script may at once open another message with its own link.
    Show(messageBox, false);
    if (!eventNameLinkedToMessage.empty()) {
        if (MapEvent* linked = GetMapEventByName(eventNameLinkedToMessage)) {
            linked->KillEmoticon();
        }
        eventNameLinkedToMessage.clear();
    }
    ResumeEvent();
}

void FieldScreenController::UpdateTooltipTap() {
    if (!tutorialTooltip || !PrimaryPointer::Released() || messageBoxLag > 0) {
        return;
    }
    engine::GameObject::Destroy(tutorialTooltip.get());
    // Cleared before resuming, so a tooltip the script creates next is not overwritten and this
    // one is not closed twice.
    tutorialTooltip = {};
    ResumeEvent();
}

// Moves the colour by a fixed fraction per call, not per second, so fade length follows the frame
// rate. If both flags are set, fading out runs first.
void FieldScreenController::UpdateFades() {
    if (!fader) {
        return;
    }
    if (fadingOut) {
        fader->SetColor(Towards(fader->color(), engine::Color::Black(), kFadeStep));
        if (fader->color().a >= 0.92f) {
            fader->SetColor(engine::Color::Black());
            fadingOut = false;
            if (waitingForFade) {
                // Cleared before resuming, because the next script line may start another fade and
                // wait for it.
                waitingForFade = false;
                ResumeEvent();
            }
        }
    } else if (fadingIn) {
        fader->SetColor(Towards(fader->color(), {0, 0, 0, 0}, kFadeStep));
        if (fader->color().a <= 0.08f) {
            fader->SetColor({0, 0, 0, 0});
            fadingIn = false;
            // Only a finished fade in deactivates the fader; after a fade out it stays active and
            // black until something fades it in.
            fader->gameObject().SetActive(false);
            if (waitingForFade) {
                waitingForFade = false;
                ResumeEvent();
            }
        }
    }
}
