// The events that move by themselves around the player: the follower pet, the tamers who watch their
// line of sight, and the walkers that pace their walk paths.
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/VelkEvent.h"
#include "events/VelkWalkMachine.h"
#include "overworld/VelkMap.h"
#include "overworld/field/MapDirections.h"
#include "overworld/map/MapLog.h"
#include "services/cache/VelkCache.h"

#include <sstream>

namespace {

// Drives the events that act without input. Pet and walkers share one pattern: the tile
// coordinates change at once, a linear slide catches up on screen, and a flag (petMoving or
// locked) holds the next step back until the slide's callback. The pet replays directions from
// queuedPetMovements and keeps one in reserve, which leaves it a tile behind the player. Tamers
// look along their line and hand their script to ExecuteEvent, while walkers work through the
// steps of their walk machine. A script that is not pet-friendly sends the pet away, and it is
// loaded again when no script runs.
constexpr float kPetFade = 0.5f;
// Longer than the fade of 0.5 s, so the pet is out of sight before it is removed.
constexpr float kPetRemoval = 0.6f;
constexpr float kTamerTurnDelay = 0.4f;
constexpr float kWalkSlide = 0.45f;
constexpr float kRunSlide = 0.2f;

// A linear slide of the event's object by one tile in `direction`, at whole pixels.
std::shared_ptr<engine::Sequence> Slide(VelkEvent& ev, const std::string& direction, float tileSize, float seconds) {
    const MapDirections::Step step = MapDirections::StepOf(direction);
    // The offset is relative to where the object stands: with tiles of 32, a step of dx 1 moves it
    // by (32, 0).
    const engine::Vector3 by{step.dx * tileSize, step.dy * tileSize, 0};
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::TransformTweens::LocalMove(ev.transform(), by, seconds, true)
                         ->SetRelative()
                         ->SetEase(engine::Ease::Linear));
    sequence->SetTarget(ev.transform(), &ev.gameObject());
    return sequence;
}

// Steps are lower-cased and cut at commas, so "Walk,LEFT" gives "walk" and "left". Spaces are
// kept, and an empty step gives an empty list.
std::vector<std::string> SplitStep(const std::string& step) {
    std::vector<std::string> pieces;
    std::stringstream in(engine::Utf8::ToLower(step));
    for (std::string piece; std::getline(in, piece, ',');) {
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace

// ---- Follower pet ---------------------------------------------------------------------------------------

void VelkMap::LoadPet() {
    VelkEvent* player = eventForID(0);
    // Does nothing without a player or while a pet exists, so a caller that wants a fresh pet has
    // to remove the old one first.
    if (!player || eventForID(-1)) {
        return;
    }
    queuedPetMovements.clear();
    petMoving = false;
    VelkSaveData* save = VelkSaveData::current.get();
    if (!save || save->petBodyName.empty()) {
        return;
    }
    // Checked before the event is created, so a body without pictures never leaves an invisible
    // pet in the table.
    if (VelkCache::GetCharacterSprites(save->petBodyName, "DOWN", "IDLE")->empty()) {
        MapWarning("the pet's body \"" + save->petBodyName + "\" has no pictures; no pet follows");
        return;
    }
    VelkEvent* pet = CreateEvent(-1, nullptr);
    if (!pet) {
        return;
    }
    std::vector<std::string> candidates;
    // The tile behind the player is tried first, then the four neighbours in a fixed order. Trying
    // the same one twice does no harm.
    if (const std::string behind = MapDirections::Opposite(player->direction); !behind.empty()) {
        candidates.push_back(behind);
    }
    for (const char* direction : {"RIGHT", "LEFT", "DOWN", "UP"}) {
        candidates.emplace_back(direction);
    }
    for (const std::string& d : candidates) {
        const MapDirections::Step step = MapDirections::StepOf(d);
        if (CanPlayerMoveTo(player->x + step.dx, player->y + step.dy, d)) {
            pet->ChangePosition(player->x + step.dx, player->y + step.dy);
            // The pet faces the player. A player facing RIGHT with a free tile to the LEFT gets
            // the pet on that tile, facing RIGHT.
            const std::string facing = MapDirections::Opposite(d);
            pet->ChangeDirection(facing);
            // The queue starts with the step that would take the pet onto the player's tile.
            // UpdatePetMovement needs two entries to move, so this one waits until the player has
            // walked on. If no neighbour is free, the queue stays empty.
            queuedPetMovements.push_back(facing);
            break;
        }
    }
    events.Set(-1, pet);
    if (engine::WidgetSprite* display = pet->GetDisplay()) {
        // Made fully transparent first, so the pet does not flash up before its fade-in begins.
        engine::Color color = display->color();
        color.a = 0;
        display->SetColor(color);
    }
    pet->FadeIn(kPetFade);
    petMoving = false;
    UpdateEventDepths();
}

void VelkMap::UpdatePetMovement() {
    VelkEvent* pet = eventForID(-1);
    VelkEvent* executing = currentExecutingEvent.get();
    // The pet leaves while a script that is not friendly to it runs. The return below keeps it
    // from taking queued steps as it fades.
    if (executing && !executing->IsPetFriendly() && pet) {
        pet->FadeOut(kPetFade);
        engine::Ref<VelkMap> self(this);
        engine::Tweens::NewSequence()
            ->InsertCallback(kPetRemoval,
                             [self] {
                                 // Looked up again when the time comes, since the pet may have
                                 // been removed in the meantime.
                                 if (self && self->eventForID(-1)) {
                                     self->KillEvent(-1, false);
                                     self->queuedPetMovements.clear();
                                     self->petMoving = false;
                                 }
                             })
            ->SetTarget(*this);
        return;
    }
    if (!executing && !pet) {
        LoadPet();
        return;
    }
    // One entry always stays behind. With RIGHT and UP queued the pet takes RIGHT and keeps UP;
    // with UP alone it waits.
    if (petMoving || !pet || queuedPetMovements.size() < 2) {
        return;
    }
    petMoving = true;
    const std::string direction = queuedPetMovements.front();
    queuedPetMovements.erase(queuedPetMovements.begin());
    pet->ChangeAnimation("RUN");
    pet->ChangeDirection(direction);
    const MapDirections::Step step = MapDirections::StepOf(direction);
    // The tile changes before the slide starts, so lookups and depths already use the destination
    // while the picture is still on its way.
    pet->x += step.dx;
    pet->y += step.dy;
    engine::Ref<VelkMap> self(this);
    engine::Ref<VelkEvent> petRef(pet);
    Slide(*pet, direction, tileSize, petRunSpeed)->AppendCallback([self, petRef] {
        if (!self || !petRef) {
            return;
        }
        // The pet turns towards its next step straight away, even if that step is not taken yet.
        if (!self->queuedPetMovements.empty()) {
            petRef->ChangeDirection(self->queuedPetMovements.front());
        }
        // With one entry or none no further step can start, so it stops running. With two or more
        // it keeps the running pose, which avoids a flicker between tiles.
        if (self->queuedPetMovements.size() <= 1) {
            petRef->ChangeAnimation("IDLE");
        }
        self->petMoving = false;
        self->UpdateEventDepths();
    });
}

// For a player who has been put somewhere else. The pet is removed first because LoadPet refuses
// to work while one exists, and its queued directions would no longer lead to the player.
void VelkMap::PlayerEventPositionChanged() {
    if (!eventForID(0)) {
        return;
    }
    KillEvent(-1, false);
    LoadPet();
    UpdateEventDepths();
}

// ---- Tamers ----------------------------------------------------------------------------------------------

void VelkMap::UpdateTamers() {
    VelkEvent* player = eventForID(0);
    if (!player) {
        return;
    }
    for (const auto& [id, tamer] : events.Entries()) {
        // The player and the pet have ids of 0 and below, so they can never act as tamers.
        if (id <= 0 || !tamer || !tamer->tamerData || tamer->direction.empty()) {
            continue;
        }
        // The pair holds the sight range in tiles and the global switch that marks this tamer as
        // defeated; once that switch is on, the tamer no longer looks.
        const auto [range, defeatSwitch] = *tamer->tamerData;
        if (VelkSaveData::current && VelkSaveData::current->GetGlobalSwitch(defeatSwitch)) {
            continue;
        }
        const std::string facing = engine::Utf8::ToUpper(tamer->direction);
        const MapDirections::Step look = MapDirections::StepOf(facing);
        if (look.dx == 0 && look.dy == 0) {
            continue;
        }
        // The player must stand on the tamer's line, ahead of it, within range.
        const int ahead = look.dx != 0 ? (player->x - tamer->x) * look.dx : (player->y - tamer->y) * look.dy;
        const bool onLine = look.dx != 0 ? player->y == tamer->y : player->x == tamer->x;
        // Multiplying by the step makes tiles in front positive. A tamer at (3,4) looking along dx
        // 1 with range 4 sees a player at (6,4), 3 ahead, but not one at (8,4), 5 ahead, or at
        // (2,4), which gives -1.
        if (!onLine || ahead <= 0 || ahead > range) {
            continue;
        }
        engine::Ref<VelkEvent> playerRef(player);
        // The opposite of the tamer's direction makes the player look back at the tamer, 0.4 s
        // after being seen.
        const std::string turn = MapDirections::Opposite(facing);
        engine::Tweens::NewSequence()
            ->InsertCallback(kTamerTurnDelay,
                             [playerRef, turn] {
                                 if (playerRef) {
                                     playerRef->ChangeDirection(turn);
                                 }
                             })
            ->SetTarget(*this);
        ExecuteEvent(id);
        // The first tamer in table order who sees the player gets the script; going on would let a
        // later one replace it.
        return;
    }
}

// ---- Walkers ---------------------------------------------------------------------------------------------

void VelkMap::UpdateWalkMachines() {
    VelkEvent* player = eventForID(0);
    for (const auto& [id, ev] : events.Entries()) {
        VelkWalkMachine* machine = ev ? ev->walkMachine.get() : nullptr;
        if (!machine || machine->path.empty()) {
            continue;
        }
        // The lock has two uses. A wait carries a time, which is counted down here; a slide leaves
        // the time at 0 and is unlocked by its own callback.
        if (machine->locked) {
            if (machine->waiting > 0) {
                machine->waiting -= engine::Time::deltaTime();
                if (machine->waiting <= 0) {
                    machine->waiting = 0;
                    machine->locked = false;
                }
            }
            continue;
        }
        // A walker whose script is running takes no new step, though a wait it had begun still
        // runs down above.
        if (ev == currentExecutingEvent.get()) {
            continue;
        }
        // The step is read without being taken off, so a blocked walker finds the same step again
        // in the next frame.
        const std::vector<std::string> step = SplitStep(machine->PeekNextStep());
        const std::string verb = step.empty() ? "" : step[0];
        const std::string argument = step.size() > 1 ? step[1] : "";
        if (verb == "anim-jump") {
            ev->ChangeAnimation("JUMP");
            machine->PopNextStep();
        } else if (verb == "wait" && !argument.empty()) {
            float seconds = 0;
            if (!engine::NumberText::ParseFloat(argument, seconds) || seconds <= 0) {
                // A wait that never runs out would hold the walker for ever: skip it.
                MapWarning("walk step \"" + machine->PeekNextStep() + "\" is not a wait; skipped");
                machine->PopNextStep();
                continue;
            }
            // "wait,1.5" locks the walker for 1.5 s. The step is used up now, so the one after it
            // is next when the lock opens.
            machine->waiting = seconds;
            machine->locked = true;
            machine->PopNextStep();
            ev->ChangeAnimation("IDLE");
        } else if ((verb == "walk" || verb == "run") && !argument.empty()) {
            const bool running = verb == "run";
            const std::string direction = engine::Utf8::ToUpper(argument);
            const MapDirections::Step move = MapDirections::StepOf(direction);
            if (move.dx == 0 && move.dy == 0) {
                continue;
            }
            ev->runningMode = running;
            ev->ChangeDirection(direction);
            const int targetX = ev->x + move.dx;
            const int targetY = ev->y + move.dy;
            // Of all events, the player alone blocks the way. The walker has already turned, so it
            // stands facing the player.
            if (player && player->x == targetX && player->y == targetY) {
                // Blocked by the player: this walker and every one after it wait for the next frame.
                ev->ChangeAnimation("IDLE");
                return;
            }
            // Taken off only after the blocked check, or a walker held up by the player would lose
            // a step and drift from its path.
            machine->PopNextStep();
            machine->locked = true;
            // Has to come before the coordinates change, as it needs the tile being left.
            PlayerLeftATile(ev->x, ev->y, false);
            ev->x = targetX;
            ev->y = targetY;
            // Runs after the move, because the walker may just have entered or left the tile the
            // player faces.
            CheckForActionableEventsInFrontOfPlayer();
            CheckForGrassClipping(ev);
            // Depth depends on the row alone, so a sideways step leaves the order as it is.
            if (move.dx == 0) {
                UpdateEventDepths();
            }
            ev->ChangeAnimation(running ? "RUN" : "WALK");
            // The callback shares ownership of the machine, so unlocking stays valid even if the
            // event is removed during the slide.
            std::shared_ptr<VelkWalkMachine> kept = ev->walkMachine;
            Slide(*ev, direction, tileSize, running ? kRunSlide : kWalkSlide)->AppendCallback([kept] {
                kept->locked = false;
            });
        } else if (verb == "turn" && !argument.empty()) {
            const std::string direction = engine::Utf8::ToUpper(argument);
            // A turn takes no time: the walker stays unlocked and reads its next step in the next
            // frame.
            if (MapDirections::StepOf(direction).dx != 0 || MapDirections::StepOf(direction).dy != 0) {
                ev->ChangeDirection(direction);
                machine->locked = false;
                machine->PopNextStep();
            }
        }
    }
}
