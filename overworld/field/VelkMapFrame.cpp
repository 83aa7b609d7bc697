// The field's frame step: the gates that hold the field still, then the twenty-one sub-steps in their
// fixed order; with the placement of the action button and the player's idle check.
#include "engine/core/Time.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/map/MapLog.h"
#include "platform/display/ResolutionProfile.h"

#include <algorithm>

// Runs one frame of the field. The order of the sub-steps matters: UpdateJoystick comes before
// UpdatePlayerMovementByJoystick, so a step begun in this frame can start to glide in it, and
// CheckForPlayerIdle follows both and sees what is left of the glide.
void VelkMap::FieldFrame() {
    // Tested ahead of the other gates, so notifications still advance while a menu is open.
    if (notificationBlocking) {
        UpdateNotifications();
        return;
    }
    if (playerRespawning || AnyMenuOpen() || ronTutorialRunning > 0) {
        return;
    }
    if (KeysSkipNarration()) {
        return;
    }
    if (enteringBattleScene || mapTransferInProgress || battleScreenContainer || gameMenu || starterSelectionMenu ||
        warpTotemUI) {
        return;
    }
    UpdateActionButtonPosition();
    UpdateJoystick();
    CheckForAutoEvents();
    UpdateCurrentEventExecution();
    UpdateTextMessageTouch();
    UpdateEventMovementCommands();
    UpdateNotifications();
    UpdateCamera();
    UpdatePlayerMovementByJoystick();
    CheckForPlayerIdle();
    UpdateGrasses();
    UpdateTopMenuVisibility();
    UpdateTextMessageWriting();
    UpdateSteppingSounds();
    UpdateWalkMachines();
    UpdateTamers();
    UpdateRandomShakingGrasses();
    UpdatePetMovement();
    UpdateNarrationBox();
    UpdateTopMenuAlpha();
    UpdateDialogueChoicesCursor();
}

void VelkMap::UpdateActionButtonPosition() {
    if (!ResolutionProfile::NeedsRefresh(_resolutionUpdateCode)) {
        return;
    }
    // Stored before the early exits, so they too count as handled for this resolution.
    _resolutionUpdateCode = ResolutionProfile::UpdateCode;
    if (!ResolutionProfile::IsMobilePlatform() || !actionButton) {
        return;
    }
    ResolutionProfile::Entry profile;
    if (ResolutionProfile::GetProfile(profile) && ResolutionProfile::Entry::IsSet(profile.actionButtonLocalPosition)) {
        const engine::Vector2 place = profile.actionButtonLocalPosition;
        actionButton->transform().SetLocalPosition({place.x, place.y, 0});
    }
    const engine::Vector3 at = actionButton->transform().localPosition();
    MapLog("ActionButton Local Position: (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
           std::to_string(at.z) + ")");
}

void VelkMap::CheckForPlayerIdle() {
    // Time adds up over frames and the surplus is dropped: with frames of 0.04 s the sum goes
    // 0.04, 0.08, 0.12, so the third frame checks and the timer restarts at 0.
    idleCheckTimer += engine::Time::deltaTime();
    if (idleCheckTimer < 0.1f) {
        return;
    }
    idleCheckTimer = 0;
    VelkEvent* player = eventForID(0);
    if (!player || currentExecutingEvent) {
        return;
    }
    const bool steering = PlayerSteering();
    const bool routed = std::find(eventsBeingMoved.begin(), eventsBeingMoved.end(), 0) != eventsBeingMoved.end();
    // Held steering, a running route or an unfinished glide each keep the current animation; IDLE
    // needs all three to be absent.
    if (!steering && !routed && pixelsToMovePlayer <= 0) {
        player->ChangeAnimation("IDLE");
    }
}
