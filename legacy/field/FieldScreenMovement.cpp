// The older field's joystick, one-tile steps and arrivals, the walk queue, the critters, the drawing
// order of the figures and the camera.
#include "engine/codec/Utf8.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenTransition.h"
#include "legacy/field/FieldScreenController.h"
#include "legacy/state/Core.h"
#include "overworld/field/JoystickController.h"

#include <algorithm>
#include <cmath>

namespace {

// Distance in world units, not pixels, since it is compared with points from TouchToWorld. Closer
// to the stick's centre than this, the stick shows centred and no step is asked for.
constexpr float kDeadZone = 0.1f;
constexpr float kJoystickDepth = 5.0f;
// UpdateCritters draws an index from 0 to 3 here. The names have to match the strings MoveObject
// compares, or the figure would walk without changing place.
constexpr const char* kDirections[] = {"UP", "RIGHT", "DOWN", "LEFT"};

} // namespace

// Locked commands count too, so the answer is true while a player command is still waiting for its
// turn.
bool FieldScreenController::PlayerHasMovementCommand() const {
    return std::any_of(movementCommands.begin(), movementCommands.end(), [](const auto& c) { return c->player; });
}

// Shifts the object in its parent's space, with UP raising y. An unknown direction moves nothing,
// yet the event is still marked as moving, which keeps UpdateCritters from giving it a new walk.
void FieldScreenController::MoveObject(engine::Transform& object, const std::string& direction, float distance,
                                       MapEvent* ev) {
    engine::Vector3 at = object.localPosition();
    if (direction == "UP")
        at.y += distance;
    if (direction == "DOWN")
        at.y -= distance;
    if (direction == "LEFT")
        at.x -= distance;
    if (direction == "RIGHT")
        at.x += distance;
    object.SetLocalPosition(at);
    if (ev) {
        ev->isMoving = true;
    }
}

// A figure further down the map gets the higher depth: row 3 gives 10 and row 5 gives 8. It has to
// run again after every change of row, as StartStep and UpdateMovementCommands do.
void FieldScreenController::UpdateCharacterDepths() {
    if (playerContainer) {
        playerContainer->SetDepth(13 - playerY);
    }
    for (const auto& ev : mapEvents) {
        if (!ev) {
            continue;
        }
        // The depth belongs to the panel on the event's parent, the same object that
        // UpdateMovementCommands moves; events without such a parent or panel keep their drawing
        // order.
        if (engine::Transform* holder = ev->transform().parent()) {
            if (auto* panel = holder->gameObject().GetComponent<engine::WidgetPanel>()) {
                panel->SetDepth(13 - ev->mapY);
            }
        }
    }
}

// The flag lets GrassArrival call this on every grass tile while the panel is changed only on the
// first; DeactivateSoftClipPlayer mirrors it.
void FieldScreenController::ActivateSoftClipPlayer() {
    if (isSoftClippingPlayer) {
        return;
    }
    isSoftClippingPlayer = true;
    if (playerContainer) {
        playerContainer->SetClipping(engine::PanelClipping::SoftClip);
    }
}

void FieldScreenController::DeactivateSoftClipPlayer() {
    if (!isSoftClippingPlayer) {
        return;
    }
    isSoftClippingPlayer = false;
    if (playerContainer) {
        playerContainer->SetClipping(engine::PanelClipping::None);
    }
}

// Without a widget camera every touch maps to the origin, so the stick and the finger coincide and
// no direction is read.
engine::Vector3 FieldScreenController::TouchToWorld(engine::Vector2 screen) const {
    return widgetCamera ? widgetCamera->ScreenToWorldPoint({screen.x, screen.y, kJoystickDepth}) : engine::Vector3{};
}

// Can be called with no stick present, as UpdateJoystick does on each frame without a usable
// touch. The reference is emptied so that the next touch builds a new stick.
void FieldScreenController::RemoveJoystick() {
    joystickTouchID = -100;
    if (joystick) {
        engine::GameObject::Destroy(joystick.get());
    }
    joystick = {};
}

// The first frame of a touch only places the stick under the finger. Later frames compare the
// finger with that fixed point and ask for a step along the stronger axis, again on every frame
// while the finger is held away from the centre.
void FieldScreenController::UpdateJoystick() {
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    if (status == Status::MovieMode || !mapJoystickCollider || !mapJoystickCollider->inside || touches.empty() ||
        zooming || transferringMap) {
        RemoveJoystick();
        return;
    }
    if (!joystick) {
        const auto leftmost = std::min_element(
            touches.begin(), touches.end(), [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
        // The finger is remembered by id, so a second finger landing further left does not take
        // over the stick.
        joystickTouchID = leftmost->fingerId;
        engine::GameObject* stick =
            engine::Templates::Instantiate("Joystick", interfaceContainer ? &interfaceContainer->transform() : nullptr);
        if (!stick) {
            // The joystick reference is still empty here, so the next frame tries again.
            return;
        }
        stick->transform().SetLocalScale({1, 1, 1});
        if (auto* ring = stick->GetComponent<engine::WidgetSprite>()) {
            ring->SetDepth(20);
        }
        if (engine::Transform* thumb = stick->transform().Find("Thumb")) {
            if (auto* widget = thumb->gameObject().GetComponent<engine::WidgetSprite>()) {
                widget->SetDepth(21);
            }
        }
        stick->transform().SetPosition(TouchToWorld(leftmost->position));
        joystick = engine::Ref<engine::GameObject>(stick);
        return;
    }
    const auto touch = std::find_if(touches.begin(), touches.end(),
                                    [&](const engine::Touch& t) { return t.fingerId == joystickTouchID; });
    // The finger that placed the stick has lifted. Other fingers still down get a new stick on the
    // next frame.
    if (touch == touches.end()) {
        RemoveJoystick();
        return;
    }
    auto* controller = joystick->GetComponent<JoystickController>();
    const engine::Vector3 p = TouchToWorld(touch->position);
    const engine::Vector3 j = joystick->transform().position();
    const float dx = p.x - j.x;
    const float dy = p.y - j.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The larger offset picks the axis, and a tie goes to left or right. A finger at (0.3, -0.5)
    // from the centre is about 0.58 away and means DOWN; one at (0.05, 0.05) is about 0.07 away
    // and stays centred.
    if (std::fabs(dy) > std::fabs(dx)) {
        if (d > kDeadZone && dy > 0) {
            controller->viewUp();
            JoystickMoveUp();
        } else if (d > kDeadZone && dy < 0) {
            controller->viewDown();
            JoystickMoveDown();
        } else {
            controller->viewCenter();
        }
    } else if (d > kDeadZone && dx > 0) {
        controller->viewRight();
        JoystickMoveRight();
    } else if (d > kDeadZone && dx < 0) {
        controller->viewLeft();
        JoystickMoveLeft();
    } else {
        controller->viewCenter();
    }
}

void FieldScreenController::JoystickMoveUp() {
    StartStep("UP", 0, 1);
}
void FieldScreenController::JoystickMoveDown() {
    StartStep("DOWN", 0, -1);
}
void FieldScreenController::JoystickMoveRight() {
    StartStep("RIGHT", 1, 0);
}
void FieldScreenController::JoystickMoveLeft() {
    StartStep("LEFT", -1, 0);
}

// Requests during a step are dropped, so a held stick starts the next tile only after
// UpdatePlayerStep has set the status back to Idle.
void FieldScreenController::StartStep(const std::string& direction, int dx, int dy) {
    if (status != Status::Idle) {
        return;
    }
    // Turning comes before the collision test, so the player faces a wall or figure even when the
    // way is blocked.
    TurnPlayerToDirection(direction);
    if (HasCollision(playerX + dx, playerY + dy) || HasEventCollision(playerX + dx, playerY + dy)) {
        return;
    }
    status = Status::MovingPlayer;
    playerMovingDirection = direction;
    // The grid position jumps to the target tile at once while the figure slides after it over the
    // next frames. Collision tests, depths and grass therefore already use the new tile.
    playerX += dx;
    playerY += dy;
    playerMovingStepsNeeded = static_cast<float>(static_cast<int>(kTileSize));
    UpdateCharacterDepths();
    // The grass entered earlier gets its StepOn only now, as the player leaves it. Since playerX
    // and playerY have already changed, UpdateGrassTiles begins restoring it from here on.
    if (lastGrassTileTouched) {
        lastGrassTileTouched->StepOn();
        lastGrassTileTouched = nullptr;
    }
}

void FieldScreenController::UpdatePlayerStep() {
    playerDirection = playerMovingDirection;
    // The last move is cut to what is left so the figure stops exactly on the tile: with 50 to go
    // and a speed of 8, six moves of 8 are followed by one of 2.
    const float d = std::min(playerMovingStepsNeeded, static_cast<float>(playerSpeed));
    if (playerContainer) {
        MoveObject(playerContainer->transform(), playerMovingDirection, d, nullptr);
    }
    playerMovingStepsNeeded -= d;
    if (player) {
        player->ChangeAnimation("RUN");
    }
    // The timer is not reset between tiles, so step sounds keep an even rhythm over a longer walk.
    stepSoundTimer += engine::Time::deltaTime();
    if (stepSoundTimer >= kStepSoundEvery) {
        stepSoundTimer = 0.0f;
        if (!stepSounds.empty()) {
            stepSoundIndex = (stepSoundIndex + 1) % static_cast<int>(stepSounds.size());
            if (soundSource) {
                soundSource->PlayOneShot(stepSounds[static_cast<std::size_t>(stepSoundIndex)]);
            }
        }
    }
    if (playerMovingStepsNeeded <= 0) {
        playerMovingStepsNeeded = 0;
        // Idle is set before Arrive, so that a status set by whatever the arrival triggers is not
        // overwritten.
        status = Status::Idle;
        Arrive();
    }
}

// Decides what the reached tile does. A step tile whose event exists wins over a transfer; a step
// tile whose event is not found gives way to a transfer on the same spot.
void FieldScreenController::Arrive() {
    const TransferTile* transfer = TransferSpot(playerX, playerY);
    const std::shared_ptr<GrassTile> grass = GrassSpot(playerX, playerY);
    const StepTile* stepCell = StepSpot(playerX, playerY);
    MapEvent* stepEvent = stepCell ? GetMapEventByName(stepCell->name) : nullptr;
    if (stepCell && (stepEvent || !transfer)) {
        transferImmune = false;
        if (grass) {
            GrassArrival(grass);
        } else {
            DeactivateSoftClipPlayer();
            if (stepEvent) {
                TriggerEvent(*stepEvent);
            }
        }
        return;
    }
    if (!stepCell && !transfer) {
        // Reaching an ordinary tile ends the immunity, so the next transfer tile works again.
        transferImmune = false;
        if (grass) {
            GrassArrival(grass);
        } else {
            DeactivateSoftClipPlayer();
        }
        return;
    }
    // The two branches above have handled every case without a transfer, so the pointer is not
    // null from here on. While immune, the player can stand on a transfer tile without being sent
    // through it.
    if (transferImmune) {
        return;
    }
    // The destination goes into Core's static fields because this controller's own state does not
    // carry over to the newly loaded scene.
    Core::currentPlayerX = transfer->entryX;
    Core::currentPlayerY = transfer->entryY;
    Core::currentPlayerDirection = transfer->direction;
    Core::currentMapName = transfer->mapName;
    engine::ScreenTransition::Fade(kTransferFade);
    Invoke("ChangeToFieldScreen", kTransferDelay);
    // Until the delayed load, this flag keeps the joystick away and the grass respawn timers
    // still.
    transferringMap = true;
}

void FieldScreenController::GrassArrival(const std::shared_ptr<GrassTile>& grass) {
    // Grass already trodden down neither hides the player's lower part nor rustles, and it cannot
    // start an encounter until it is no longer stepped.
    if (grass->IsStepped()) {
        DeactivateSoftClipPlayer();
        return;
    }
    ActivateSoftClipPlayer();
    // Remembered so that StartStep can call StepOn when the player leaves the tile.
    lastGrassTileTouched = grass;
    if (playerContainer) {
        engine::Transform& holder = playerContainer->transform();
        // Created under the player's own parent, so the player's local position can be used
        // directly, raised by 22, with a depth one above the player.
        if (engine::GameObject* rustle = engine::Templates::Instantiate("GrassEffect", holder.parent())) {
            rustle->transform().SetLocalScale({0.9f, 0.9f, 1});
            rustle->transform().SetLocalPosition(holder.localPosition() + engine::Vector3{0, 22, 0});
            if (auto* panel = rustle->GetComponent<engine::WidgetPanel>()) {
                panel->SetDepth(playerContainer->depth() + 1);
            }
        }
    }
    if (grass->isShaking()) {
        // Zero forces the check below to pass, so shaking grass brings on the encounter roll at
        // once, whatever count was left.
        stepsBeforeBattle = 0;
        grass->stopShaking();
        const auto pooled = std::find_if(grassTilesToGrassBlockIDs.begin(), grassTilesToGrassBlockIDs.end(),
                                         [&](const auto& entry) { return entry.first == grass; });
        if (pooled != grassTilesToGrassBlockIDs.end()) {
            // The timer keeps the block id, not the tile, so when it runs out a freshly drawn tile
            // shakes instead of necessarily this one.
            shakingGrassRespawnTimers.emplace_back(pooled->second, kRespawnSeconds);
        } else {
            engine::Log::Error("!!!!! Couldn't find block ID for a grass tile");
        }
    }
    if (stepsBeforeBattle < 1) {
        // A new count is set even if the tile has no encounters or the roll finds nothing.
        ResetStepsBeforeBattle();
        if (grass->HasEncounters()) {
            RollEncounter(*grass);
        }
    }
}

// Advances every unlocked command by one frame, for the player and for events alike, and counts
// whole tiles.
void FieldScreenController::UpdateMovementCommands() {
    std::vector<std::shared_ptr<MovementCommand>> finished;
    for (const auto& command : movementCommands) {
        if (command->locked) {
            continue;
        }
        // Cut at the tile's edge so that errors do not build up over several tiles: a critter's 3
        // * 1.1 = 3.3 per frame becomes 2 when only 2 units are left.
        const float step = std::min(kTileSize - command->moved, command->speed * command->speedMultiplier);
        command->moved += step;
        GameCharacterController* figure =
            command->player
                ? player.get()
                : (command->ev ? command->ev->gameObject().GetComponent<GameCharacterController>() : nullptr);
        if (figure) {
            figure->TurnToDirection(command->direction);
            if (!command->animationName.empty()) {
                figure->ChangeAnimation(engine::Utf8::ToUpper(engine::Utf8::Trim(command->animationName)));
            }
        }
        if (command->player) {
            if (playerContainer) {
                MoveObject(playerContainer->transform(), command->direction, step, nullptr);
            }
        } else if (command->ev && command->ev->transform().parent()) {
            MoveObject(*command->ev->transform().parent(), command->direction, step, command->ev.get());
        }
        if (command->moved >= kTileSize) {
            --command->tilesLeft;
            command->moved = 0;
            if (command->player) {
                // Here the grid position is handed to NextTile only once the tile has been walked,
                // whereas StartStep changes it at the start.
                NextTile(command->direction, playerX, playerY);
            } else if (command->ev) {
                NextTile(command->direction, command->ev->mapX, command->ev->mapY);
            }
            UpdateCharacterDepths();
            if (command->tilesLeft < 1) {
                // Finished commands are only noted here, since erasing them now would break the
                // loop over the same list.
                finished.push_back(command);
                if (!command->player && command->ev && figure && !command->animationName.empty()) {
                    figure->ChangeAnimation("IDLE");
                    command->ev->isMoving = false;
                    if (command->followUp) {
                        // If the follow-up stands later in the list, this same loop reaches it
                        // unlocked and it starts moving in this frame.
                        command->followUp->locked = false;
                    }
                }
            }
        }
    }
    std::erase_if(movementCommands,
                  [&](const auto& c) { return std::find(finished.begin(), finished.end(), c) != finished.end(); });
    // The script waits for the whole list to be empty, critter walks included. The flag is cleared
    // first because the resumed script may queue new moves and wait again.
    if (movementCommands.empty() && waitingForMoveEnd) {
        waitingForMoveEnd = false;
        ResumeEvent();
    }
}

// Gives each resting critter a walk of two tiles in a random direction; UpdateMovementCommands
// carries it out.
void FieldScreenController::UpdateCritters() {
    for (const auto& ev : mapEvents) {
        if (!ev || !ev->critter || ev->isMoving) {
            continue;
        }
        if (ev->critterWaitTimer > 0) {
            ev->critterWaitTimer -= engine::Time::deltaTime();
            continue;
        }
        auto command = std::make_shared<MovementCommand>();
        command->ev = ev;
        command->direction = kDirections[engine::Random::Range(0, 4)];
        command->tilesLeft = 2;
        command->speed = 3;
        command->speedMultiplier = 1.1f;
        // Must not be empty: UpdateMovementCommands clears isMoving only for event commands with
        // an animation, and a critter still marked as moving is skipped above.
        command->animationName = "WALK";
        movementCommands.push_back(command);
        // Counts down only while the critter stands still, so it is the rest between walks. Set on
        // queueing, it also prevents a second command before the first move marks the critter as
        // moving.
        ev->critterWaitTimer = 1.7f;
    }
}

// The map moves instead of a camera, opposite to the player: a player at x = 100, inside the
// limit, puts the map at -100. The first call starts the zoom, later calls wait for it, and after
// that the map follows each frame.
void FieldScreenController::UpdateCamera() {
    if (!map || !playerContainer) {
        return;
    }
    engine::Transform& mapTransform = map->transform();
    const engine::Vector3 p = playerContainer->transform().localPosition();
    // Clamping stops the map from following once the player is beyond the limit on that axis.
    const float tx = -std::clamp(p.x, -kFollowX, kFollowX);
    const float ty = -std::clamp(p.y, -kFollowY, kFollowY);
    const engine::Vector3 m = mapTransform.localPosition();
    if (zoomed) {
        mapTransform.SetLocalPosition({std::trunc(tx), std::trunc(ty), std::trunc(m.z)});
        if (vortexContainer) {
            vortexContainer->transform().SetLocalPosition(mapTransform.localPosition());
        }
    } else if (!zooming) {
        // During the zoom the target is fixed once and added to the map's starting place; the
        // joystick stays off meanwhile, because zooming is set.
        const engine::Vector3 target{std::trunc(tx + m.x), std::trunc(ty + m.y), std::trunc(m.z)};
        engine::TransformTweens::LocalMove(mapTransform, target, kZoomDuration)->SetDelay(kZoomDelay);
        engine::TransformTweens::Scale(mapTransform, kZoom, kZoomDuration)->SetDelay(kZoomDelay);
        if (vortexContainer) {
            engine::Transform& vortex = vortexContainer->transform();
            engine::TransformTweens::LocalMove(vortex, target, kZoomDuration)->SetDelay(kZoomDelay);
            engine::TransformTweens::Scale(vortex, kZoom, kZoomDuration)->SetDelay(kZoomDelay);
        }
        zooming = true;
    } else if (mapTransform.localScale().x >= 1.146f) {
        zoomed = true;
        zooming = false;
    }
}

// Invoked by name from Arrive after the fade delay, once Core holds the map, the entry tile and
// the direction.
void FieldScreenController::ChangeToFieldScreen() {
    engine::SceneManager::LoadScene(kScene);
}
