/*
 * Carries out the script keywords that act on events and on the player. Each handler reads its
 * arguments through KeywordCall, which logs the ones that do not parse, and acts only when all the
 * required ones are present. The work then goes either to a single event looked up by id or to an
 * operation of the map. A call that lacks its event or map does nothing, and the script gets no
 * result back.
 */
#include "events/script/EventKeywords.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "events/EventMap.h"
#include "events/VelkEvent.h"
#include "events/script/KeywordCall.h"

#include <vector>

namespace {

// The whole-number parts from index 1 on; parts that do not parse are skipped (and logged).
std::vector<int> Ids(KeywordCall& call) {
    std::vector<int> ids;
    // Part 0 is the keyword itself. Arguments "3", "a", "7" give the ids 3 and 7.
    for (int i = 1; i < call.size(); ++i) {
        if (const auto id = call.Int(i)) {
            ids.push_back(*id);
        }
    }
    return ids;
}

// Shared by ScaleEvent and EventScale, which differ only in id -1: with selfAllowed it means the
// event running the script, otherwise the pet.
void Scale(KeywordCall& call, bool selfAllowed) {
    const auto id = call.Int(1);
    const auto sx = call.Real(2);
    const auto sy = call.Real(3);
    // All three values are read before this test, so one call logs each bad argument and not just
    // the first.
    if (!id || !sx || !sy) {
        return;
    }
    if (VelkEvent* ev = selfAllowed ? call.EventOrSelf(*id) : call.Event(*id)) {
        ev->transform().SetLocalScale({*sx, *sy, 1.0f});
    }
}

} // namespace

void EventKeywords::SetAnimation(KeywordCall& call) {
    if (const auto id = call.Int(1)) {
        if (VelkEvent* ev = call.Event(*id)) {
            ev->ChangeAnimation(call.Text(2));
        }
    }
}

void EventKeywords::StopEventAnimation(KeywordCall& call) {
    if (EventMap* map = call.Map()) {
        // The map is called even when no id was readable, and then receives an empty list.
        map->StopEventAnimation(Ids(call));
    }
}

void EventKeywords::ResumeEventAnimation(KeywordCall& call) {
    if (EventMap* map = call.Map()) {
        map->ResumeEventAnimation(Ids(call));
    }
}

void EventKeywords::StartVictory(KeywordCall& call) {
    call.OnMap(&EventMap::PerformPlayerVictoryAnimation);
}

void EventKeywords::StopVictory(KeywordCall& call) {
    call.OnMap(&EventMap::StopPlayerVictoryAnimation);
}

void EventKeywords::RotateEvent(KeywordCall& call) {
    const auto id = call.Int(1);
    const auto degrees = call.Real(2);
    const auto duration = call.Real(3);
    if (!id || !degrees || !duration) {
        return;
    }
    // Turns the event's inner object and leaves the rotation of the event's own transform alone.
    // The angle is relative: two finished calls of 90 degrees add up to 180.
    if (VelkEvent* ev = call.Event(*id); ev && ev->internalObject) {
        engine::TransformTweens::LocalRotateZ(ev->internalObject->transform(), *degrees, *duration,
                                              engine::RotateMode::Relative);
    }
}

void EventKeywords::GrowEvent(KeywordCall& call) {
    const auto id = call.Int(1);
    const auto sx = call.Real(2);
    const auto sy = call.Real(3);
    const auto duration = call.Real(4);
    if (!id || !sx || !sy || !duration) {
        return;
    }
    // The scale is a target and not a factor: growing to 2 twice still ends at 2. Depth scale is
    // fixed at 1, as in Scale.
    if (VelkEvent* ev = call.Event(*id)) {
        engine::TransformTweens::Scale(ev->transform(), engine::Vector3{*sx, *sy, 1.0f}, *duration);
    }
}

void EventKeywords::ScaleEvent(KeywordCall& call) {
    Scale(call, false);
}

void EventKeywords::EventScale(KeywordCall& call) {
    Scale(call, true);
}

// Places the event at once, in local coordinates. Both coordinates must be whole numbers, so
// "12.5" is logged and the event stays where it is.
void EventKeywords::PixelPosition(KeywordCall& call) {
    const auto id = call.Int(1);
    const auto x = call.Int(2);
    const auto y = call.Int(3);
    if (!id || !x || !y) {
        return;
    }
    if (VelkEvent* ev = call.EventOrSelf(*id)) {
        // The old z is kept, so the move does not change the event's depth.
        ev->transform().SetLocalPosition(
            {static_cast<float>(*x), static_cast<float>(*y), ev->transform().localPosition().z});
    }
}

// The first argument goes to the map as text and is not checked here, unlike the numbers after it.
void EventKeywords::PixelMove(KeywordCall& call) {
    const auto x = call.Int(2);
    const auto y = call.Int(3);
    const auto duration = call.Real(4);
    if (EventMap* map = call.Map(); map && x && y && duration) {
        map->PixelMove(call.Text(1), *x, *y, *duration);
    }
}

void EventKeywords::SpecialMove(KeywordCall& call) {
    const auto steps = call.Int(3);
    const auto duration = call.Real(4);
    // Zero is accepted for steps and duration, since the test asks only whether each value was
    // readable.
    if (EventMap* map = call.Map(); map && steps && duration) {
        map->SpecialMove(call.Text(1), call.Text(2), *steps, *duration);
    }
}

void EventKeywords::UpdateDepths(KeywordCall& call) {
    call.OnMap(&EventMap::UpdateEventDepths);
}

void EventKeywords::EnterClimbModeUp(KeywordCall& call) {
    // Both climb keywords lead to the same map operation and differ only in the direction word,
    // which must match what the map expects.
    if (EventMap* map = call.Map()) {
        map->EnterClimbMode("UP");
    }
}

void EventKeywords::EnterClimbModeDown(KeywordCall& call) {
    if (EventMap* map = call.Map()) {
        map->EnterClimbMode("DOWN");
    }
}

void EventKeywords::ExitClimbMode(KeywordCall& call) {
    call.OnMap(&EventMap::ExitClimbMode);
}

void EventKeywords::ElevatorOpen(KeywordCall& call) {
    if (const auto id = call.Int(1)) {
        // An unknown id is logged by Event, so no message is needed here; ElevatorClose works the
        // same way.
        if (VelkEvent* ev = call.Event(*id)) {
            ev->ElevatorGateOpen();
        }
    }
}

void EventKeywords::ElevatorClose(KeywordCall& call) {
    if (const auto id = call.Int(1)) {
        if (VelkEvent* ev = call.Event(*id)) {
            ev->ElevatorGateClose();
        }
    }
}

void EventKeywords::PrepareDuziv(KeywordCall& call) {
    call.OnMap(&EventMap::PrepareDuziv);
}

void EventKeywords::PrepareDuzivEvent(KeywordCall& call) {
    // The plain keyword meets this prefix too; it takes an event id only.
    if (call.size() < 2) {
        // Leaving here keeps Int from logging a warning about an argument that the plain keyword
        // never had.
        return;
    }
    if (const auto id = call.Int(1)) {
        if (VelkEvent* ev = call.Event(*id)) {
            ev->PrepareForDuziv2();
        }
    }
}

void EventKeywords::RaiseDuziv(KeywordCall& call) {
    // Like the remaining keywords below, this needs no argument. OnMap skips it without a log line
    // when there is no map.
    call.OnMap(&EventMap::RaiseDuziv);
}

void EventKeywords::FrozenTrainOut(KeywordCall& call) {
    call.OnMap(&EventMap::FrozenTrainOut);
}

void EventKeywords::StartLuxaBg(KeywordCall& call) {
    call.OnMap(&EventMap::StartLuxaBGRecolor);
}

void EventKeywords::StopLuxaBg(KeywordCall& call) {
    call.OnMap(&EventMap::StopLuxaBGRecolor);
}
