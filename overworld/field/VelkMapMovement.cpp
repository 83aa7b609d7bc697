// The player on the grid: keys and the dynamic joystick turned into one-tile steps (the desktop pad's steps
// are in VelkMapNavigation.cpp), the terrain and one-way tests, the glide over the tile, climb mode and the
// steps the pet repeats.
#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/field/CollisionsHandler.h"
#include "overworld/field/JoystickController.h"
#include "overworld/field/MapDirections.h"
#include "overworld/field/MapJoystickCollider.h"
#include "overworld/field/WildEncounterRules.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance from the joystick's centre, in world units, that a touch must exceed before it counts
// as a direction.
constexpr float kDeadZone = 0.1f;
// Shared by the placing of the ring and the reading of the finger, so both points are projected at
// the same depth and can be subtracted.
constexpr float kJoystickDepth = 5;

// Without a loaded save each switch reads as off.
bool Switch(int id) {
    return VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(id);
}

bool OnSkates() {
    return WildEncounterRules::Worn("SKATES");
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// Turns keys and touches into calls of joystickMoved, at most one per source in a frame. Repeating
// the call while a key is held is harmless, because joystickMoved ignores it until the current
// tile is finished.
void VelkMap::UpdateJoystick() {
    // The keys W, A, S and D step the player on every edition, also while scripts or the narration run.
    if (engine::Input::GetKey(engine::Key::W)) {
        joystickMoved(8);
    } else if (engine::Input::GetKey(engine::Key::A)) {
        joystickMoved(4);
    } else if (engine::Input::GetKey(engine::Key::D)) {
        joystickMoved(6);
    } else if (engine::Input::GetKey(engine::Key::S)) {
        joystickMoved(2);
    }
    if (narrationEndSequence) {
        return;
    }
    // Counts down just in frames that get this far, and the frame that passes zero is still
    // ignored: 0.03 s left with frames of 0.02 s gives 0.01, then -0.01, and touches are read
    // again in the third frame.
    if (disableJoystickTimer > 0) {
        disableJoystickTimer -= engine::Time::deltaTime();
        return;
    }
    const bool playerRouted = Contains(eventsBeingMoved, 0);
    if (KeysSteerPlayer(playerRouted)) {
        return;
    }
    // The touch count is part of the test because the search for the leftmost touch below
    // dereferences its result and so needs a list that is not empty.
    const bool touching = mapJoystickCollider && mapJoystickCollider->inside && engine::Input::touchCount() > 0;
    if (currentExecutingEvent || IsMessageBoxShown() || playerRouted || !touching) {
        // Released without settling, so the IDLE pose does not overwrite an animation that a
        // script or route has chosen.
        ReleaseJoystick(false);
        return;
    }
    if (!joystick) {
        const std::vector<engine::Touch>& touches = engine::Input::touches();
        // With several fingers down the one furthest left takes the joystick, and its id is kept
        // so that later frames follow the same finger.
        const auto leftmost = std::min_element(
            touches.begin(), touches.end(), [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
        const engine::Vector3 at = TouchToInterface(leftmost->position);
        joystickTouchID = leftmost->fingerId;
        engine::GameObject* stick =
            engine::Templates::Instantiate("Joystick", interfaceContainer ? &interfaceContainer->transform() : nullptr);
        if (stick) {
            if (auto* ring = stick->GetComponent<engine::WidgetSprite>()) {
                ring->SetDepth(20);
            }
            if (engine::Transform* thumb = stick->transform().Find("Thumb")) {
                if (auto* widget = thumb->gameObject().GetComponent<engine::WidgetSprite>()) {
                    widget->SetDepth(21);
                }
            }
            stick->transform().SetPosition(at);
            joystick = engine::Ref<engine::GameObject>(stick);
        }
        // The first frame just places the ring under the finger. Since the finger is then at the
        // centre, a direction can be read from the next frame on.
        return;
    }
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.fingerId != joystickTouchID || touch.phase == engine::TouchPhase::Ended) {
            continue;
        }
        auto* controller = joystick->GetComponent<JoystickController>();
        const engine::Vector3 point = TouchToInterface(touch.position);
        const engine::Vector3 centre = joystick->transform().position();
        const float dx = point.x - centre.x;
        const float dy = point.y - centre.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // The longer axis wins and a tie counts as horizontal. An offset of dx 0.3 and dy -0.4 has
        // length 0.5, beyond the dead zone, and dy is the larger, so the player steps down (2).
        if (std::fabs(dy) > std::fabs(dx)) {
            if (d > kDeadZone && dy > 0) {
                controller->viewUp();
                joystickMoved(8);
            } else if (d > kDeadZone && dy < 0) {
                controller->viewDown();
                joystickMoved(2);
            } else {
                controller->viewCenter();
            }
        } else if (d > kDeadZone && dx > 0) {
            controller->viewRight();
            joystickMoved(6);
        } else if (d > kDeadZone && dx < 0) {
            controller->viewLeft();
            joystickMoved(4);
        } else {
            controller->viewCenter();
        }
        return;
    }
    // Reached when the followed finger has ended or is no longer in the list.
    ReleaseJoystick(true);
}

// Gives the zero vector when there is no interface camera.
engine::Vector3 VelkMap::TouchToInterface(engine::Vector2 screen) const {
    engine::Camera* camera = interfaceCamera.get();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, kJoystickDepth}) : engine::Vector3{};
}

// Forgets the finger and removes the ring. It also runs in frames with no ring, where it just
// resets the two fields.
void VelkMap::ReleaseJoystick(bool settle) {
    // Stands for no finger being followed.
    joystickTouchID = -100;
    if (joystick) {
        engine::GameObject::Destroy(joystick.get());
        joystick = engine::Ref<engine::GameObject>();
        // A release with most of the glide done shows the player standing at once.
        if (settle && pixelsToMovePlayer <= 12) {
            if (VelkEvent* player = eventForID(0)) {
                player->ChangeAnimation("IDLE");
            }
        }
    }
    // Cleared even in mid-glide. The rest of the glide still runs, and pixelsToMovePlayer above
    // zero keeps joystickMoved from starting another step before the tile is reached.
    joystickIsMovingPlayer = false;
}

// Starts a one-tile step. The player's grid position jumps to the target at once, while the
// picture follows in UpdatePlayerMovementByJoystick; code that reads x and y during the glide
// therefore sees the new tile.
void VelkMap::joystickMoved(int direction) {
    VelkEvent* player = eventForID(0);
    const std::string word = MapDirections::WordOf(direction);
    // One step at a time: an unknown direction, a glide under way or a running route of the player
    // (event 0) drops the request, and nothing is queued.
    if (!player || word.empty() || pixelsToMovePlayer > 0 || joystickIsMovingPlayer || Contains(eventsBeingMoved, 0)) {
        return;
    }
    const bool skates = OnSkates();
    joystickIsMovingPlayer = true;
    player->ChangeDirection(word);
    const MapDirections::Step step = MapDirections::StepOf(word);
    const int targetX = player->x + step.dx;
    const int targetY = player->y + step.dy;
    // forceTopMenuDisabled waives both tests. Otherwise terrain and events must both leave the
    // target free, with the player's own event left out of the count.
    const bool allowed =
        forceTopMenuDisabled || (CanPlayerMoveTo(targetX, targetY, word) && !HasEventCollision(targetX, targetY, true));
    // A refused step has already turned the player, so the obstacle is now faced and its collision
    // can be performed, though x and y stay as they were. The flag must be cleared here, as no
    // glide will follow to clear it.
    if (!allowed) {
        player->ChangeAnimation("IDLE");
        joystickIsMovingPlayer = false;
        PerformCollisionAtPosition(targetX, targetY);
        CheckForActionableEventsInFrontOfPlayer();
        return;
    }
    // Map 303: the stairs up are held by two guards until the story lets the player pass.
    if (word == "UP" && mapID == 303 && !Switch(290) && !currentExecutingEvent && player->y == 6 && player->x >= 3 &&
        player->x <= 17) {
        // Event 8 stands guard while switch 223 is off; once it is on, event 9 does so until
        // IsEntirePartyReborn(1) holds. If the guard in question does not exist, the step goes
        // ahead.
        int guard = 0;
        if (!Switch(223) && eventForID(8)) {
            guard = 8;
        } else if (Switch(223) && VelkSaveData::current && !VelkSaveData::current->IsEntirePartyReborn(1) &&
                   eventForID(9)) {
            guard = 9;
        }
        if (guard != 0) {
            // The guard's event replaces the step, so the flag is given back before the script
            // starts.
            joystickIsMovingPlayer = false;
            ExecuteEvent(guard);
            CheckForActionableEventsInFrontOfPlayer();
            return;
        }
    }
    eventForAction = engine::Ref<VelkEvent>();
    // Has to run before x and y change, since it is told the tile being left.
    PlayerLeftATile(player->x, player->y, true);
    player->x = targetX;
    player->y = targetY;
    // Just a vertical step changes the row, so a sideways step can skip the depth update.
    if (step.dx == 0) {
        UpdateEventDepths();
    }
    player->ChangeAnimation(skates ? "SKATE" : "RUN");
    // The whole tile is still to be covered by the picture; this value is what blocks further
    // steps.
    pixelsToMovePlayer = tileSize;
    directionToMovePlayer = direction;
    CheckForGrassClipping(player);
    PlayerMoved(word);
    CheckForActionableEventsInFrontOfPlayer();
}

// Moves the player's picture by one portion each time the timer reaches its limit, however far
// past the limit it has run.
void VelkMap::UpdatePlayerMovementByJoystick() {
    playerMovementTimer += engine::Time::deltaTime();
    if (playerMovementTimer < playerMovementTimerLimit) {
        return;
    }
    playerMovementTimer = 0;
    VelkEvent* player = eventForID(0);
    if (pixelsToMovePlayer <= 0 || !player) {
        return;
    }
    const float speed = OnSkates() ? movementSpeedForPlayerOnSkates : movementSpeedForPlayer;
    // The last portion is cut to what is left, so the picture stops on the tile: with a speed of 3
    // and 16 to go, five portions of 3 are followed by one of 1.
    const float move = std::min(speed, pixelsToMovePlayer);
    pixelsToMovePlayer -= move;
    // Taken from the direction stored at the start of the step, so turning the player in mid-glide
    // does not bend the path.
    const MapDirections::Step step = MapDirections::StepOf(MapDirections::WordOf(directionToMovePlayer));
    engine::Vector3 at = player->transform().localPosition();
    player->transform().SetLocalPosition({at.x + step.dx * move, at.y + step.dy * move, at.z});
    if (pixelsToMovePlayer <= 0) {
        // Cleared before the collision of the reached tile is performed, so that the step counts
        // as finished by then.
        joystickIsMovingPlayer = false;
        PerformCollisionAtPosition(player->x, player->y);
        // While steering is held the running animation carries on into the next tile instead of
        // flickering through IDLE.
        if (!SteeringHeld()) {
            // Looked up again, because the collision just performed may have changed the map's
            // events.
            if (VelkEvent* still = eventForID(0)) {
                still->ChangeAnimation("IDLE");
            }
        }
    }
}

// Judges terrain alone; events on the tile are the business of HasEventCollision.
bool VelkMap::CanPlayerMoveTo(int x, int y, const std::string& headingDirection) {
    // The table is indexed by x first, then y, and each column is taken to be as tall as the
    // first. An empty table blocks each step.
    if (x < 0 || y < 0 || collisions.empty() || x >= static_cast<int>(collisions.size()) ||
        y >= static_cast<int>(collisions.front().size())) {
        return false;
    }
    // A ruling for a special tile outranks its collision code.
    if (const std::optional<bool> special = SpecialTilePassable(x, y)) {
        return *special;
    }
    const int code = collisions[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    // A negative code is open from each side; for other codes the heading decides, which allows
    // one-way tiles.
    return code < 0 || CollisionsHandler::CheckPassability(headingDirection, code);
}

// Tiles whose passability depends on the elevation level or a switch. An empty result means there
// is no special rule and the collision code applies.
std::optional<bool> VelkMap::SpecialTilePassable(int x, int y) const {
    const auto at = [x, y](std::initializer_list<std::pair<int, int>> tiles) {
        return std::any_of(tiles.begin(), tiles.end(),
                           [x, y](const auto& tile) { return tile.first == x && tile.second == y; });
    };
    // The four neighbours of tile (15, 2), where two paths cross. On level 2 the pair at y 1 and 3
    // is open and the pair at x 14 and 16 closed; on level 1 it is the reverse, so the player
    // stays on one path.
    if (mapID == 55) {
        if (at({{15, 3}, {15, 1}})) {
            return elevationLevel > 1;
        }
        if (at({{14, 2}, {16, 2}})) {
            return elevationLevel < 2;
        }
    }
    if (mapID == 22) {
        if (at({{13, 7}, {12, 4}, {13, 4}, {14, 4}})) {
            return elevationLevel > 1;
        }
        // The bridge's rails: closed on the upper level; below it the ground's own codes decide.
        if (at({{12, 5}, {12, 6}, {14, 5}, {14, 6}}) && elevationLevel == 2) {
            return false;
        }
    }
    // Closed until the switch is on, whatever the tile's collision code says.
    if (mapID == 117 && x == 10 && y == 3) {
        return Switch(129);
    }
    return std::nullopt;
}

// True as soon as one event on the tile has collision. Id -1, the pet, does not block, so the
// player can walk through it.
bool VelkMap::HasEventCollision(int x, int y, bool ignorePlayer) {
    for (int id : eventIDAtPosition(x, y)) {
        if (id == -1 || (ignorePlayer && id == 0)) {
            continue;
        }
        if (VelkEvent* ev = eventForID(id); ev && ev->hasCollision) {
            return true;
        }
    }
    return false;
}

// Called for joystick steps and for routed steps of the player alike, so the pet repeats both in
// order. Without a pet nothing is queued.
void VelkMap::PlayerMoved(const std::string& direction) {
    if (eventForID(-1)) {
        queuedPetMovements.push_back(direction);
    }
}

// Takes the direction in any case, as it is raised to the upper-case words used elsewhere. The
// flag is set after the CLIMB animation here and cleared before IDLE in ExitClimbMode.
void VelkMap::EnterClimbMode(const std::string& direction) {
    VelkEvent* player = eventForID(0);
    if (!player) {
        return;
    }
    player->ChangeDirection(engine::Utf8::ToUpper(direction));
    player->ChangeAnimation("CLIMB");
    player->climbMode = true;
}

void VelkMap::ExitClimbMode() {
    VelkEvent* player = eventForID(0);
    if (!player) {
        return;
    }
    player->climbMode = false;
    player->ChangeAnimation("IDLE");
}
