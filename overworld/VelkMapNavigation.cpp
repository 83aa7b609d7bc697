// The map's desktop edition: keys or a gamepad stepping the player, pressing the action button and the top
// menu, closing messages and choosing answers; the key hints beside the top menu, its smaller buttons and
// the hidden store buttons. Each member does nothing (or gives the phone value) on phones and tablets.
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/TopMenuLayout.h"
#include "platform/Edition.h"
#include "platform/VelkSteam.h"

#include <algorithm>

namespace {

// The cursor's places beside the two answers of a choice box; it stays on the first this long, so the key
// that closed the question does not answer it.
constexpr const char* kFirstChoice = "dialogue_choice_first";
// Which of the two cursor names is current is the selection itself: UpdateDialogueChoicesCursor
// keeps no separate index.
constexpr const char* kSecondChoice = "dialogue_choice_second";
constexpr float kChoiceCursorLock = 0.8f;

// Accepts null, so callers can pass references the scene may have left empty.
void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Asks for activity in the hierarchy, so a button whose own flag is on but whose parent is hidden
// counts as not pressable.
bool IsActive(const engine::Component* component) {
    return component && component->gameObject().activeInHierarchy();
}

} // namespace

bool VelkMap::DismissKeysPressed() {
    return Edition::IsDesktop() && (VelkSteam::PressedActionButton() || VelkSteam::PressedCancelButton());
}

// Runs on both editions: the phone edition has its key hints switched off here, and the desktop
// edition goes on to shrink the two menu buttons to the resting scale.
void VelkMap::ArrangeTopMenuForKeys() {
    const bool desktop = Edition::IsDesktop();
    SetActive(steamZarnpadButton.get(), desktop);
    SetActive(steamInventoryButton.get(), desktop);
    // The wardens hint starts hidden even on the desktop; ShowWardensKeyHint or ShowKeyHints turns
    // it on later.
    SetActive(steamWardensButton.get(), false);
    if (!desktop) {
        return;
    }
    const float scale = TopMenuLayout::RestingScale();
    if (ZarnPadButton) {
        ZarnPadButton->transform().SetLocalScale({scale, scale, 1});
    }
    if (BackpackButton) {
        engine::Transform& backpack = BackpackButton->transform();
        backpack.SetLocalScale({scale, scale, 1});
        const engine::Vector3 p = backpack.localPosition();
        // The shift is relative to the current place, so it adds up over calls: from x = 200 the
        // first call gives 150 and a second would give 100.
        backpack.SetLocalPosition({p.x - 50, p.y, p.z});
    }
}

void VelkMap::HideDesktopStoreButtons() {
    if (!Edition::IsDesktop()) {
        return;
    }
    for (engine::Button* button : {PremiumButton.get(), WheelButton.get()}) {
        if (button) {
            button->gameObject().SetActive(false);
        }
    }
}

// The result tells the edition, not whether a picture was hidden: on the desktop it is true even
// when wheelTopBoxImage is missing.
bool VelkMap::HideDesktopPrizeBoxImage() {
    if (!Edition::IsDesktop()) {
        return false;
    }
    if (wheelTopBoxImage) {
        wheelTopBoxImage->gameObject().SetActive(false);
    }
    return true;
}

void VelkMap::RecordDesktopPlay() {
    if (Edition::IsDesktop()) {
        engine::Preferences::SetInt("HAS_PLAYED", 1);
    }
}

void VelkMap::ShowKeyHints() {
    if (!Edition::IsDesktop()) {
        return;
    }
    SetActive(steamZarnpadButton.get(), true);
    SetActive(steamInventoryButton.get(), true);
    // Reads the button's own flag rather than its activity in the hierarchy, so the hint is right
    // even if the canvas above the button is still hidden.
    SetActive(steamWardensButton.get(), WardensButton && WardensButton->gameObject().activeSelf());
}

void VelkMap::HideKeyHints() {
    if (!Edition::IsDesktop()) {
        return;
    }
    SetActive(steamZarnpadButton.get(), false);
    SetActive(steamInventoryButton.get(), false);
    SetActive(steamWardensButton.get(), false);
    KeysIdlePlayer();
}

void VelkMap::ShowWardensKeyHint() {
    if (Edition::IsDesktop()) {
        SetActive(steamWardensButton.get(), true);
    }
}

void VelkMap::KeysIdlePlayer() {
    if (!Edition::IsDesktop()) {
        return;
    }
    // Event 0 is the player; the lookup may find nothing, and then no animation changes.
    if (VelkEvent* player = eventForID(0)) {
        player->ChangeAnimation("IDLE");
    }
}

void VelkMap::KeysOnMapLoaded() {
    if (Edition::IsDesktop()) {
        UpdateCamera();
        VelkSteam::ClearCursor();
    }
}

void VelkMap::PlaceDesktopEvents(int mapID) {
    if (!Edition::IsDesktop() || mapID != 7) {
        return;
    }
    if (VelkEvent* twelve = eventForID(12)) {
        twelve->ChangePosition(17, 4);
    }
    if (VelkEvent* eleven = eventForID(11)) {
        eleven->ChangePosition(16, 4);
    }
}

bool VelkMap::KeysSkipNarration() {
    // The keys are read last, once a narration is known to be running with its skip overlay
    // showing. True tells the caller that the press was used up here.
    if (!Edition::IsDesktop() || !narrationEndSequence || !skipNarrationOverlay ||
        !skipNarrationOverlay->activeSelf() || !(VelkSteam::PressedCancelButton() || VelkSteam::PressedMenuButton())) {
        return false;
    }
    SkipNarrationButtonPressed();
    return true;
}

// On phones this also holds while the joystick is still moving the player, whereas SteeringHeld
// needs a current touch (an id of 0 or more). On the desktop the two give the same answer.
bool VelkMap::PlayerSteering() const {
    return Edition::IsDesktop() ? VelkSteam::IsTryingToMove() : (joystick || joystickIsMovingPlayer);
}

bool VelkMap::SteeringHeld() const {
    return Edition::IsDesktop() ? VelkSteam::IsTryingToMove() : joystickTouchID >= 0;
}

// False means only that this is not the desktop edition. Every desktop path returns true, even
// when no key is down, so the caller can tell that steering was dealt with here.
bool VelkMap::KeysSteerPlayer(bool playerRouted) {
    if (!Edition::IsDesktop()) {
        return false;
    }
    // During a zoom neither the buttons nor the direction keys are read, and the joystick state is
    // left as it is.
    if (zoomingMap) {
        return true;
    }
    if (!currentExecutingEvent && !IsMessageBoxShown() && !playerRouted) {
        if (actionButton && actionButton->activeSelf() && VelkSteam::PressedActionButton()) {
            ActionButtonPressed();
        }
        if (topMenuCanvas && topMenuCanvas->activeSelf()) {
            // The chain opens at most one menu per call; with several keys down, the menu key wins
            // over the backpack key, and that over the wardens key.
            if (VelkSteam::PressedMenuButton() && IsActive(ZarnPadButton.get())) {
                ZarnPadButtonPressed();
            } else if (VelkSteam::PressedBackpackButton() && IsActive(BackpackButton.get())) {
                BackpackButtonPressed();
            } else if (VelkSteam::PressedWardensButton() && IsActive(WardensButton.get())) {
                WardensMenuButtonPressed();
            }
        }
    }
    // The action button may have started an event, which takes the player over.
    if (currentExecutingEvent || IsMessageBoxShown() || playerRouted) {
        // Passes false because something else now controls the player; the release below, where
        // merely no direction is held, passes true.
        ReleaseJoystick(false);
        return true;
    }
    if (!VelkSteam::IsTryingToMove()) {
        ReleaseJoystick(true);
        return true;
    }
    // One direction per call, tried in the order up, left, right, down, so up and left held
    // together send 8. The numbers are the input codes that MapDirections::WordOf reads.
    if (VelkSteam::IsMovingUp()) {
        joystickMoved(8);
    } else if (VelkSteam::IsMovingLeft()) {
        joystickMoved(4);
    } else if (VelkSteam::IsMovingRight()) {
        joystickMoved(6);
    } else if (VelkSteam::IsMovingDown()) {
        joystickMoved(2);
    }
    return true;
}

void VelkMap::KeysOnChoices() {
    if (Edition::IsDesktop()) {
        // Set again for every question; UpdateDialogueChoicesCursor counts it down and ignores the
        // keys until it reaches 0.
        steamChoicesLockTimer = kChoiceCursorLock;
        VelkSteam::SetCursor(kFirstChoice, 260, -50, "", false);
    }
}

void VelkMap::UpdateDialogueChoicesCursor() {
    // Counts down before any test, so the lock also runs out while no choice box is showing, and
    // the value simply goes on below 0.
    steamChoicesLockTimer -= engine::Time::deltaTime();
    if (!Edition::IsDesktop() || steamChoicesLockTimer > 0 || !IsMessageBoxShown() || !choiceBox ||
        !choiceBox->activeSelf()) {
        return;
    }
    const bool onFirst = VelkSteam::IsCursor(kFirstChoice);
    // With two answers, up and down both mean "the other one". A cursor that is on neither place
    // goes to the first. A move in the same frame as the action button wins, and nothing is
    // chosen.
    if (VelkSteam::JustPressedUp() || VelkSteam::JustPressedDown()) {
        if (onFirst) {
            VelkSteam::SetCursor(kSecondChoice, 260, -150, "", false);
        } else {
            VelkSteam::SetCursor(kFirstChoice, 260, -50, "", false);
        }
    } else if (VelkSteam::PressedActionButton()) {
        // True stands for the first answer, false for the second.
        Choose(onFirst);
    }
}
