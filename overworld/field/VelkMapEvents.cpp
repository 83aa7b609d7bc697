// Hosting the map's events: lookups by id and tile, the one executing script, automatic and action
// triggers, page re-evaluation, drawing order, grass clipping and removal.
#include "core/save/VelkSaveData.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "events/VelkEvent.h"
#include "overworld/VelkMap.h"
#include "overworld/field/MapDirections.h"
#include "overworld/field/VelkGrass.h"

#include <algorithm>

namespace {

// Runs the map's scripts one at a time and keeps pages, drawing order and lookups current. The
// shared state is currentExecutingEvent: automatic and action triggers start work only while it is
// empty, UpdateCurrentEventExecution advances it until its commands run out, and page changes or
// KillEvent may empty it early. The check in front of the player fills eventForAction, which the
// action button then uses up.
constexpr float kTurnDelay = 0.3f;

bool Walking(const VelkEvent& ev) {
    return ev.animation == "WALK" || ev.animation == "RUN";
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

VelkEvent* VelkMap::eventForID(int eventID) const {
    return events.Get(eventID);
}

// Unlike eventAtPosition, this also reports the player and the pet. An event whose loaded page is
// -1 counts as absent in both.
std::vector<int> VelkMap::eventIDAtPosition(int x, int y) const {
    std::vector<int> ids;
    for (const auto& [id, ev] : events.Entries()) {
        if (ev && ev->x == x && ev->y == y && ev->currentLoadedEventPageID >= 0) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<VelkEvent*> VelkMap::eventAtPosition(int x, int y) const {
    return eventAtPosition(x, y, false);
}

std::vector<VelkEvent*> VelkMap::eventAtPosition(int x, int y, bool ignorePlayer) const {
    std::vector<VelkEvent*> found;
    for (const auto& [id, ev] : events.Entries()) {
        // The pet is always passed over, so it can never stand in for the event a trigger is
        // looking for; the player is passed over on request.
        if (!ev || ev->pet || (ignorePlayer && ev->player)) {
            continue;
        }
        if (ev->x == x && ev->y == y && ev->currentLoadedEventPageID >= 0) {
            found.push_back(ev);
        }
    }
    return found;
}

// Ids of 0 and below, the player and the pet, are refused. This merely appoints the event: its
// commands start at the next UpdateCurrentEventExecution.
void VelkMap::ExecuteEvent(int id) {
    VelkEvent* ev = id > 0 ? eventForID(id) : nullptr;
    if (!ev) {
        return;
    }
    currentExecutingEvent = engine::Ref<VelkEvent>(ev);
    SetActive(actionButton.get(), false);
    KeysIdlePlayer();
}

void VelkMap::CheckForAutoEvents() {
    if (currentExecutingEvent) {
        return;
    }
    // Every automatic event is visited: the last one in table order is the one that runs.
    for (const auto& [id, ev] : events.Entries()) {
        if (!ev || ev->player || ev->pet || ev->triggerType != "AUTOMATIC") {
            continue;
        }
        SetActive(actionButton.get(), false);
        // The joystick is removed together with its touch id, so a finger still held down does not
        // go on steering during the script.
        if (joystick) {
            engine::GameObject::Destroy(joystick.get());
            joystick = engine::Ref<engine::GameObject>();
        }
        joystickTouchID = -100;
        currentExecutingEvent = engine::Ref<VelkEvent>(ev);
    }
}

void VelkMap::UpdateCurrentEventExecution() {
    VelkEvent* ev = currentExecutingEvent.get();
    // An open message box holds the script back. ignoreExecutionCheck lets it through for a single
    // pass and is then cleared.
    if (!ev || (IsMessageBoxShown() && !ignoreExecutionCheck)) {
        return;
    }
    ignoreExecutionCheck = false;
    // True means the script has more to do, so the event stays current for the next frame.
    if (ev->ExecuteCommands()) {
        return;
    }
    // Read again, because the commands may have removed or replaced the event that was running,
    // and the old pointer could be stale.
    if (VelkEvent* still = currentExecutingEvent.get()) {
        still->ResetEventExecution();
        // Only the event that the action button started gets its old direction back.
        if (still == eventToRestoreDirectionWhenExecutionEnds.get() && !directionToFaceWhenEventEnds.empty()) {
            still->ChangeDirection(directionToFaceWhenEventEnds);
        }
    }
    currentExecutingEvent = engine::Ref<VelkEvent>();
    directionToFaceWhenEventEnds.clear();
    eventToRestoreDirectionWhenExecutionEnds = engine::Ref<VelkEvent>();
    // Has to follow the clearing above, since this check returns at once while an event is
    // executing.
    CheckForActionableEventsInFrontOfPlayer();
    engine::Resources::ReleaseUnused();
}

void VelkMap::CheckForEventPageRequirements() {
    for (const auto& [id, ev] : events.Entries()) {
        if (!ev || ev->player || ev->pet) {
            continue;
        }
        const bool executing = ev == currentExecutingEvent.get();
        const int page = ev->BestAvailableEventPage();
        // No page fits: a running script is stopped first, then the event is left without a page.
        if (page == -1) {
            if (executing) {
                ev->ResetEventExecution();
                currentExecutingEvent = engine::Ref<VelkEvent>();
            }
            ev->LoadEventPage(-1);
        } else if (page != ev->currentLoadedEventPageID) {
            ev->LoadEventPage(page);
            // The trigger type is read after the new page is loaded. A running event that is now
            // AUTOMATIC carries on; with any other trigger its script is stopped and reset.
            if (executing && ev->triggerType != "AUTOMATIC") {
                ev->ResetEventExecution();
                currentExecutingEvent = engine::Ref<VelkEvent>();
            }
        }
    }
}

void VelkMap::CheckForActionableEventsInFrontOfPlayer() {
    VelkEvent* player = eventForID(0);
    if (currentExecutingEvent || !player) {
        return;
    }
    const MapDirections::Step front = MapDirections::StepOf(player->direction);
    // Looks at the one tile the player faces, and there at the first event alone. Anything but an
    // ACTION event hides the button.
    const std::vector<VelkEvent*> there = eventAtPosition(player->x + front.dx, player->y + front.dy, true);
    if (there.empty() || there.front()->triggerType != "ACTION") {
        SetActive(actionButton.get(), false);
        return;
    }
    eventForAction = engine::Ref<VelkEvent>(there.front());
    SetActive(actionButton.get(), true);
}

void VelkMap::ActionButtonPressed() {
    VelkEvent* target = eventForAction.get();
    if (currentExecutingEvent || !target || (ZarnPadButton && !ZarnPadButton->interactable()) || AnyMenuOpen()) {
        return;
    }
    // The direction is noted before the target turns to the player, so that
    // UpdateCurrentEventExecution can restore it when the script ends.
    if (target->restoreDirectionAfterTrigger) {
        eventToRestoreDirectionWhenExecutionEnds = engine::Ref<VelkEvent>(target);
        directionToFaceWhenEventEnds = target->direction;
    } else {
        eventToRestoreDirectionWhenExecutionEnds = engine::Ref<VelkEvent>();
        directionToFaceWhenEventEnds.clear();
    }
    if (target->facePlayerOnTrigger) {
        engine::Ref<VelkEvent> talker(target);
        engine::Ref<VelkMap> self(this);
        // The player's direction is read when the turn happens, not when the button is pressed. A
        // player facing LEFT makes the target face RIGHT.
        const auto turn = [talker, self] {
            VelkEvent* player = self ? self->eventForID(0) : nullptr;
            if (talker && player) {
                talker->ChangeDirection(MapDirections::Opposite(player->direction));
            }
        };
        // A target caught walking turns after 0.3 s; a standing one turns at once.
        if (Walking(*target)) {
            engine::Tweens::NewSequence()->InsertCallback(kTurnDelay, turn)->SetTarget(*this);
        } else {
            turn();
        }
    }
    KeysIdlePlayer();
    currentExecutingEvent = engine::Ref<VelkEvent>(target);
    target->ExecuteCommands();
    eventForAction = engine::Ref<VelkEvent>();
    blockNextTouchUpMessageRemoval = true;
    SetActive(actionButton.get(), false);
    // Looked up again because the commands may already have changed the current event. The
    // callback likewise stops whichever event is executing 0.3 s later.
    if (VelkEvent* running = currentExecutingEvent.get(); running && Walking(*running)) {
        engine::Ref<VelkMap> self(this);
        engine::Tweens::NewSequence()
            ->InsertCallback(kTurnDelay,
                             [self] {
                                 if (VelkEvent* executing = self ? self->currentExecutingEvent.get() : nullptr) {
                                     executing->ChangeAnimation("IDLE");
                                 }
                             })
            ->SetTarget(*this);
    }
}

void VelkMap::UpdateEventDepths() {
    for (const auto& [id, ev] : events.Entries()) {
        if (!ev) {
            continue;
        }
        // A lower row draws at a higher depth: at y 5 an event gets 55 and at y 6 it gets 54. The
        // pet gets one more, 56 at y 5, which separates it from an event on the same row. An
        // override other than -1 replaces all of this.
        ev->ChangeDepth(ev->overrideZOrder != -1 ? ev->overrideZOrder : (ev->pet ? 61 : 60) - ev->y);
    }
}

void VelkMap::CheckForGrassClipping(VelkEvent* ev) {
    // Outside the grass grid the clipping stays as it was, and GrassAt is not asked.
    if (!ev || ev->x < 0 || ev->y < 0 || ev->x >= kGrassColumns || ev->y >= kGrassRows) {
        return;
    }
    if (GrassAt(ev->x, ev->y)) {
        ev->ClipBottom();
    } else {
        ev->UnClipBottom();
    }
}

// The player cannot be removed. The event leaves the table and the current slot before its object
// is destroyed, so no lookup finds it in between.
void VelkMap::KillEvent(int eventID, bool permanently) {
    VelkEvent* ev = eventForID(eventID);
    if (!ev || ev->player) {
        return;
    }
    events.Remove(eventID);
    if (ev == currentExecutingEvent.get()) {
        currentExecutingEvent = engine::Ref<VelkEvent>();
    }
    // Queued moves are dropped as well, or they would go on naming an id that no longer has an
    // event.
    eventsBeingMoved.erase(std::remove(eventsBeingMoved.begin(), eventsBeingMoved.end(), eventID),
                           eventsBeingMoved.end());
    movementCommands.erase(
        std::remove_if(movementCommands.begin(), movementCommands.end(),
                       [eventID](const engine::Json& entry) { return entry["ID"].AsInt() == eventID; }),
        movementCommands.end());
    engine::GameObject::Destroy(&ev->gameObject());
    // Recorded under map and event id together, as event ids belong to one map.
    if (permanently && VelkSaveData::current) {
        VelkSaveData::current->KillEventPermanently(mapID, eventID);
    }
}

bool VelkMap::AnyMenuOpen() const {
    return ZarnPadContainer || InventoryContainer || PremiumContainer || WheelContainer || HatcheryContainer ||
           ShopContainer;
}
