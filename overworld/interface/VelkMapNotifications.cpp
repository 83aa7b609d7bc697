// The notification bar: a first-in first-out queue of one-line notices, timed or waiting for a tap, each
// opening and closing by scaling; and the expansion notice pop-up.
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"
#include "services/text/GameStrings.h"

namespace {

// The width here must stay below kFinishedWidth, because UpdateNotifications recognises a closed
// bar by its width alone.
constexpr engine::Vector3 kClosedScale{0.01f, 0.03f, 1};
constexpr float kAxisSeconds = 0.15f;
constexpr float kPause = 0.05f;
constexpr float kFinishedWidth = 0.025f;

} // namespace

void VelkMap::ShowNotification(const std::string& text, float duration) {
    std::string shown = "<?\?\?>";
    const std::size_t split = text.find('>');
    if (split != std::string::npos) {
        int line = 0;
        // Without a second ">" the computed length is far larger than the text, and substr stops
        // at the end, so the whole remainder is taken.
        const std::string linePart = text.substr(split + 1, text.find('>', split + 1) - split - 1);
        if (engine::NumberText::ParseInt(engine::Utf8::Trim(linePart), line)) {
            shown = GameStrings::Get(text.substr(0, split), line);
        } else {
            MapWarning("the notification \"" + text + "\" names no line");
            shown = "<?>";
        }
    }
    notificationEntries.push_back({shown, duration});
    // A duration of zero or less means the notice waits for a tap. The flag goes up at once, even
    // if a timed notice is still on show.
    if (duration <= 0) {
        notificationBlocking = true;
    }
}

// Moves the bar on by one stage per frame: open the next notice, wait until it has its full size,
// count down or wait for a tap, then close. The next entry starts only once the bar is hidden
// again.
void VelkMap::UpdateNotifications() {
    engine::GameObject* bar = notificationBar.get();
    if (!bar) {
        return;
    }
    engine::Transform& scale = bar->transform();
    if (!showingNotification && !hidingNotification && !bar->activeSelf() && notificationTimer <= 0 &&
        !notificationEntries.empty()) {
        // Taken as a copy, because the erase that follows would leave a reference pointing at a
        // removed or different entry.
        const NotificationEntry entry = notificationEntries.front();
        notificationEntries.erase(notificationEntries.begin());
        bar->SetActive(true);
        if (notificationLabel) {
            notificationLabel->SetText(entry.text);
        }
        showingNotification = true;
        // For a notice that waits for a tap this is zero or less, so the countdown below is passed
        // over and the tap check is reached.
        notificationTimer = entry.duration;
        scale.SetLocalScale(kClosedScale);
        auto open = engine::Tweens::NewSequence();
        open->Append(engine::TransformTweens::ScaleX(scale, 1, kAxisSeconds));
        open->AppendInterval(kPause);
        open->Append(engine::TransformTweens::ScaleY(scale, 1, kAxisSeconds));
        open->SetTarget(scale, bar);
        // The sign is transparent during the opening and gets its full alpha once the bar is open;
        // timed notices have it switched off.
        if (engine::WidgetSprite* tap = notificationTapToContinue.get()) {
            tap->gameObject().SetActive(entry.duration <= 0);
            engine::Color color = tap->color();
            color.a = 0;
            tap->SetColor(color);
        }
        return;
    }
    if (showingNotification) {
        // The end of the opening is read from the scale itself. Width takes 0.15 seconds, the
        // pause 0.05 and height 0.15, so this holds after about 0.35 seconds.
        if (scale.localScale().x >= 1 && scale.localScale().y >= 1) {
            scale.SetLocalScale(engine::Vector3::One());
            showingNotification = false;
            // The tap sign glows once the bar stands open.
            if (engine::WidgetSprite* tap = notificationTapToContinue.get(); tap && tap->gameObject().activeSelf()) {
                engine::Color color = tap->color();
                color.a = 1;
                tap->SetColor(color);
            }
        }
        return;
    }
    if (notificationTimer > 0) {
        notificationTimer -= engine::Time::deltaTime();
        if (notificationTimer <= 0) {
            notificationTimer = 0;
            CloseNotification();
        }
        return;
    }
    // Checking hidingNotification keeps repeated taps from starting a second closing sequence.
    if (!hidingNotification && notificationBlocking && bar->activeSelf() && DismissPressed()) {
        CloseNotification();
    }
    // Width shrinks last, so a narrow bar means the height has already closed.
    if (hidingNotification && scale.localScale().x <= kFinishedWidth) {
        hidingNotification = false;
        bar->SetActive(false);
        scale.SetLocalScale(engine::Vector3::One());
        // The flag is worked out again from the waiting entries, so a queued notice that needs a
        // tap keeps it raised.
        bool blockingQueued = false;
        for (const NotificationEntry& entry : notificationEntries) {
            blockingQueued = blockingQueued || entry.duration <= 0;
        }
        notificationBlocking = blockingQueued;
    }
}

// Runs the opening backwards, height first and then width. The bar must exist, as it is used here
// without a check.
void VelkMap::CloseNotification() {
    hidingNotification = true;
    engine::Transform& scale = notificationBar->transform();
    auto close = engine::Tweens::NewSequence();
    close->Append(engine::TransformTweens::ScaleY(scale, kClosedScale.y, kAxisSeconds));
    close->AppendInterval(kPause);
    close->Append(engine::TransformTweens::ScaleX(scale, kClosedScale.x, kAxisSeconds));
    close->SetTarget(scale, notificationBar.get());
}

// The queue is left alone, so notices still waiting appear later.
void VelkMap::ResetNotificationBar() {
    if (notificationBar) {
        notificationBar->SetActive(false);
        notificationBar->transform().SetLocalScale(engine::Vector3::One());
    }
    showingNotification = false;
    hidingNotification = false;
    notificationTimer = 0;
}

void VelkMap::expansionNoticeButtonPressed() {
    if (!expansionNotice) {
        return;
    }
    engine::GameObject::Destroy(expansionNotice.get());
    expansionNotice = engine::Ref<engine::GameObject>();
    // The switch is set before the event pages are checked, so pages that depend on it see the new
    // value.
    if (VelkSaveData::current) {
        VelkSaveData::current->SetGlobalSwitch(218, true);
    }
    CheckForEventPageRequirements();
}
