// Move routes of map events: each frame the events with queued verbs start their next one, then every
// verb started this frame is carried out; steps and jumps are tweens of the event's picture. Also the two
// direct moves of cut-scenes, over several tiles and by pixels.
#include "engine/codec/Utf8.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/field/MapDirections.h"
#include "overworld/map/MapLog.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// "PLAYER" (any case) or an event id as a whole number.
VelkEvent* Target(const VelkMap& map, const std::string& target) {
    if (engine::Utf8::ToUpper(engine::Utf8::Trim(target)) == "PLAYER") {
        return map.eventForID(0);
    }
    // The id is turned into a number and back and must give the same text: "12" is accepted, while
    // "012" or "12a" yields null.
    const engine::Json id(engine::Utf8::Trim(target));
    return std::to_string(id.AsInt()) == engine::Utf8::Trim(target) ? map.eventForID(id.AsInt()) : nullptr;
}

} // namespace

// Each event runs one verb at a time. Its id stays in eventsBeingMoved from the start of the verb
// until FinishMovementCommand removes it, and just then can phase 1 take the next one.
void VelkMap::UpdateEventMovementCommands() {
    // Phase 1: every event with queued verbs and none running starts its next one.
    for (const auto& [id, ev] : events.Entries()) {
        if (!ev || !ev->HasMovementCommands() || Contains(eventsBeingMoved, id)) {
            continue;
        }
        eventsBeingMoved.push_back(id);
        const engine::Json command = ev->NextMovementCommand();
        engine::Json entry = engine::Json::MakeObject();
        // Trimmed and upper-cased once here, so the comparisons in PerformMovementCommand can be
        // exact.
        const std::string type = engine::Utf8::ToUpper(engine::Utf8::Trim(command["TYPE"].Value()));
        entry.Set("TYPE", type);
        entry.Set("ID", engine::Json::FromInt(id));
        if (type == "WAIT") {
            entry.Set("DURATION", command["DURATION"]);
        } else if (type == "CHANGE-SPEED") {
            entry.Set("SPEED", command["SPEED"]);
        } else if (type == "JUMP") {
            for (const char* key : {"JUMPTYPE", "DURATION", "HEIGHT", "X", "Y", "JUMPS"}) {
                entry.Set(key, command[key]);
            }
        }
        movementCommands.push_back(std::move(entry));
    }
    // Phase 2: carry out the verbs started this frame.
    const std::vector<engine::Json> started = std::move(movementCommands);
    // The verbs run from the local list, so a change to movementCommands during a verb cannot
    // disturb the loop.
    movementCommands.clear();
    for (const engine::Json& entry : started) {
        // Looked up by id again, since an earlier verb in this loop may have finished a route and
        // set off its watchers.
        VelkEvent* ev = eventForID(entry["ID"].AsInt());
        if (!ev) {
            continue;
        }
        PerformMovementCommand(*ev, entry);
    }
}

// Each branch must lead to FinishMovementCommand, either at once or when its tween ends; a new
// verb that omits it would leave the event locked and its route stuck.
void VelkMap::PerformMovementCommand(VelkEvent& ev, const engine::Json& entry) {
    const std::string& type = entry["TYPE"].Value();
    const int id = ev.eventID;
    // Opposite serves as the test for a valid direction. "MOVE-UP" leaves "UP" after five
    // characters and is accepted; a word without an opposite falls through to the unknown verbs.
    if (type.rfind("MOVE-", 0) == 0 && !MapDirections::Opposite(type.substr(5)).empty()) {
        RouteStep(ev, type.substr(5));
    } else if (type.rfind("TURN-", 0) == 0 && !MapDirections::Opposite(type.substr(5)).empty()) {
        ev.ChangeDirection(type.substr(5));
        FinishMovementCommand(id);
    } else if (type == "JUMP") {
        RouteJump(ev, entry);
    } else if (type == "WAIT") {
        // The callback holds a reference to the map and tests it, as the map may be gone when the
        // wait ends.
        engine::Ref<VelkMap> self(this);
        engine::Tweens::NewSequence()
            ->AppendInterval(std::max(0.0f, entry["DURATION"].AsFloat()))
            ->AppendCallback([self, id] {
                if (self) {
                    self->FinishMovementCommand(id);
                }
            })
            ->SetTarget(*this);
    } else if (type == "CHANGE-SPEED") {
        // The value 1 means running and any other walking. It takes effect from the event's next
        // step.
        ev.runningMode = entry["SPEED"].AsInt() == 1;
        FinishMovementCommand(id);
    } else if (type == "LOCK-DIRECTION" || type == "UNLOCK-DIRECTION") {
        ev.directionLocked = type == "LOCK-DIRECTION";
        FinishMovementCommand(id);
    } else if (type == "VISIBILITY-ON" || type == "VISIBILITY-OFF") {
        ev.SetVisible(type == "VISIBILITY-ON");
        FinishMovementCommand(id);
    } else {
        // An unknown verb finishes at once, so neither the route nor a waiting script is held.
        MapWarning("the move verb \"" + type + "\" is not known; skipped");
        FinishMovementCommand(id);
    }
}

// Moves the event one tile without testing terrain or collisions, so the route itself must lead
// over suitable tiles. As with the player's own steps, x and y change at once and the picture
// follows.
void VelkMap::RouteStep(VelkEvent& ev, const std::string& direction) {
    const MapDirections::Step step = MapDirections::StepOf(direction);
    // Needs the old tile, so it comes before the change of x and y.
    PlayerLeftATile(ev.x, ev.y, false);
    ev.x += step.dx;
    ev.y += step.dy;
    CheckForGrassClipping(&ev);
    if (step.dx == 0) {
        UpdateEventDepths();
    }
    ev.ChangeDirection(direction);
    ev.ChangeAnimation(ev.runningMode ? "RUN" : "WALK");
    const int id = ev.eventID;
    engine::Ref<VelkMap> self(this);
    engine::Ref<VelkEvent> mover(&ev);
    // Despite their names, runSpeed and walkSpeed are passed where SpecialMove passes its
    // duration, so a smaller value makes a faster step. The offset is relative: with a tileSize of
    // 16 and dx of 1 the picture moves by 16.
    engine::TransformTweens::LocalMove(ev.transform(), {step.dx * tileSize, step.dy * tileSize, 0},
                                       ev.runningMode ? runSpeed : walkSpeed, true)
        ->SetRelative()
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self, mover, id] {
            if (!self) {
                return;
            }
            // The event may have gone during the step, but its id must be released below all the
            // same.
            if (mover) {
                // Between two steps the walk goes on; anything else shows the event standing.
                const engine::Json next = mover->PeekNextMovementCommand();
                if (!mover->HasMovementCommands() || next["TYPE"].Value().rfind("MOVE", 0) != 0) {
                    mover->ChangeAnimation("IDLE");
                }
            }
            self->FinishMovementCommand(id);
        });
    // Hands a routed step of the player to the pet's queue.
    if (ev.player) {
        PlayerMoved(direction);
    }
}

// X and Y count tiles from the present position, while HEIGHT goes to the tween unscaled. Facing
// and animation stay as they are.
void VelkMap::RouteJump(VelkEvent& ev, const engine::Json& entry) {
    const int dx = entry["X"].AsInt();
    const int dy = entry["Y"].AsInt();
    ev.x += dx;
    ev.y += dy;
    CheckForGrassClipping(&ev);
    UpdateEventDepths();
    // The type affects just this warning; the jump is relative in either case.
    if (entry["JUMPTYPE"].Value() != "RELATIVE") {
        MapWarning("the jump type \"" + entry["JUMPTYPE"].Value() + "\" is not known; jumping relative");
    }
    const int id = ev.eventID;
    engine::Ref<VelkMap> self(this);
    const engine::Vector3 from = ev.transform().localPosition();
    // The end point is worked out from the current position, so unlike RouteStep the tween is not
    // made relative: from x 32, with X 2 and a tileSize of 16, it ends at 64. At least one hop is
    // made and a negative duration becomes 0.
    engine::TransformTweens::LocalJump(ev.transform(), {from.x + dx * tileSize, from.y + dy * tileSize, from.z},
                                       static_cast<float>(entry["HEIGHT"].AsInt()), std::max(1, entry["JUMPS"].AsInt()),
                                       std::max(0.0f, entry["DURATION"].AsFloat()), true)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self, id] {
            if (self) {
                self->FinishMovementCommand(id);
            }
        });
}

// Frees the event for its next verb. Watchers hear of it when no verbs are left, so at the end of
// the route and not after each verb; the id is removed first, so a watcher that asks IsEventMoving
// gets false.
void VelkMap::FinishMovementCommand(int eventID) {
    eventsBeingMoved.erase(std::remove(eventsBeingMoved.begin(), eventsBeingMoved.end(), eventID),
                           eventsBeingMoved.end());
    if (VelkEvent* ev = eventForID(eventID); ev && !ev->HasMovementCommands()) {
        ev->NotifyMovementCompletionWatchers();
    }
}

// Covers routes alone; a joystick glide of the player or a SpecialMove is not entered in this
// list.
bool VelkMap::IsEventMoving(int eventID) const {
    return Contains(eventsBeingMoved, eventID);
}

// Looks at verbs waiting in movementCommands, which is emptied before they are carried out. For a
// verb already running, use IsEventMoving.
bool VelkMap::EventHasMovementTable(int id) const {
    return std::any_of(movementCommands.begin(), movementCommands.end(),
                       [id](const engine::Json& entry) { return entry["ID"].AsInt() == id; });
}

bool VelkMap::EventHasMovementTable(VelkEvent* ev) const {
    return ev && EventHasMovementTable(ev->eventID);
}

// Moves outside the route system: the event is not locked, no watcher is told, and facing and
// animation do not change. Three steps with a tileSize of 16 shift the picture by 48 in the given
// duration.
void VelkMap::SpecialMove(const std::string& target, const std::string& direction, int steps, float duration) {
    VelkEvent* ev = Target(*this, target);
    const MapDirections::Step step = MapDirections::StepOf(engine::Utf8::ToUpper(direction));
    // A direction without a step, like an unknown target, does nothing.
    if (!ev || (step.dx == 0 && step.dy == 0)) {
        return;
    }
    ev->x += step.dx * steps;
    ev->y += step.dy * steps;
    engine::TransformTweens::LocalMove(ev->transform(), {step.dx * steps * tileSize, step.dy * steps * tileSize, 0},
                                       duration, true)
        ->SetRelative()
        ->SetEase(engine::Ease::Linear);
}

// Shifts the picture alone. The event keeps its grid position, so collisions and lookups still use
// the old tile.
void VelkMap::PixelMove(const std::string& target, int x, int y, float duration) {
    if (VelkEvent* ev = Target(*this, target)) {
        engine::TransformTweens::LocalMove(ev->transform(), {static_cast<float>(x), static_cast<float>(y), 0}, duration,
                                           true)
            ->SetRelative()
            ->SetEase(engine::Ease::Linear);
    }
}
