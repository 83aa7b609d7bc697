/*
 * Carries out one JSON command of an event script: Run normalizes its TYPE, finds it in
 * kScriptCommandTypes, has script_rules::Problem check its keys and calls the handler at the same
 * index of kHandlers. Handlers act on the map that MapOf picks, or on the event that Target finds,
 * and leave waiting to fields of the running event such as delayTimer and
 * waitingForMovementCompletion. A command that is refused, unknown or without a map or target
 * returns true, so the script moves on to its next step. Handlers rely on the check made before
 * them and don't repeat its ranges.
 */
#include "events/script/ScriptCommands.h"

#include "core/model/Party.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "events/EventMap.h"
#include "events/ScriptNames.h"
#include "events/VelkEvent.h"
#include "events/script/ScriptCommandRules.h"
#include "events/script/ScriptCommandTypes.h"
#include "events/script/ScriptKeywords.h"

#include <algorithm>
#include <set>

namespace {

using Handler = bool (*)(VelkEvent&, const engine::Json&);

// The live map wins over the event's own mapController. Both can be null, so callers test the
// result before using it.
EventMap* MapOf(VelkEvent& ev) {
    if (EventMap* map = EventMap::live.get()) {
        return map;
    }
    return ev.mapController.get();
}

std::string Upper(const engine::Json& node) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(node.Value()));
}

// FILE up to its first "." (the sound's name without extension); none when it is not a confined name.
std::optional<std::string> SoundName(const engine::Json& command) {
    // Cuts at the first dot, not the last: "cave.loop.ogg" becomes "cave", and a name without a
    // dot stays whole. The check runs on the shortened name, while the log line shows FILE as
    // written.
    std::string file = command["FILE"].Value();
    file = file.substr(0, file.find('.'));
    if (!ScriptNames::IsConfined(file)) {
        engine::Log::Warning("[VelkEvent] refuses the sound name \"" + command["FILE"].Value() + "\"");
        return std::nullopt;
    }
    return file;
}

bool ShowMessage(VelkEvent& ev, const engine::Json& c) {
    if (EventMap* map = MapOf(ev)) {
        map->DisplayTextMessage(c["NAME"].Value(), c["MESSAGE"].Value(), c["FACE"].Value(), c["SIDE"].Value());
    }
    // A question and its choices show together.
    const engine::Json& block = *ev.executionArrayStack.back();
    // The index still stands on this message: at 4, block[5] is the command looked at. If that is
    // SHOW-CHOICES, the script is run on from here and its result becomes this step's result.
    const engine::Json& next = block[ev.executionIndexStack.back()->value + 1];
    if (engine::Utf8::ToUpper(next["TYPE"].Value()) == "SHOW-CHOICES") {
        return ev.ExecuteCommands();
    }
    return true;
}

// Keeps pointers into the script's own JSON, not copies, so the script must stay loaded until the
// player has answered. Branch 0 is the yes answer and branch 1 the no answer; a branch without
// ACTIONS is allowed, so either pointer may lead to a null node.
bool ShowChoices(VelkEvent& ev, const engine::Json& c) {
    const engine::Json& branches = c["BRANCHES"];
    ev.executionArrayForChoiceYes = &branches[0]["ACTIONS"];
    ev.executionArrayForChoiceNo = &branches[1]["ACTIONS"];
    if (EventMap* map = MapOf(ev)) {
        map->DisplayChoices(branches[0]["TEXT"].Value(), branches[1]["TEXT"].Value());
    }
    return true;
}

bool ShowNotification(VelkEvent& ev, const engine::Json& c) {
    if (EventMap* map = MapOf(ev)) {
        map->ShowNotification(c["MESSAGE"].Value(), c["DURATION"].AsFloat());
    }
    return true;
}

bool ShowBubble(VelkEvent& ev, const engine::Json& c) {
    if (VelkEvent* target = ScriptCommands::Target(ev, c["TARGET"].AsInt())) {
        if (const std::string bubble = c["BUBBLE"].Value(); ScriptNames::IsConfined(bubble)) {
            target->DisplayBubble(bubble, c["OFFSET-X"].AsInt(), c["OFFSET-Y"].AsInt(), c["DURATION"].AsFloat());
        }
    }
    // Set even when no bubble was shown, be it for a missing target or a name that is not
    // confined.
    if (EventMap* map = MapOf(ev)) {
        map->ignoreExecutionCheck = true;
    }
    return true;
}

// Only sets the timer; nothing blocks here. Problem has already held DURATION to 0 to 60 seconds.
bool Delay(VelkEvent& ev, const engine::Json& c) {
    ev.delayTimer = c["DURATION"].AsFloat();
    return true;
}

bool MoveEvent(VelkEvent& ev, const engine::Json& c) {
    VelkEvent* target = ScriptCommands::Target(ev, c["TARGET"].AsInt());
    // Leaves before the wait flag is set: with no target there would be no one to release the
    // script.
    if (!target) {
        return true;
    }
    const engine::Json& sequence = c["SEQUENCE"];
    // An empty sequence has nothing that would end the wait: the script goes on.
    if (c["WAIT-FOR-COMPLETION"].AsBool() && sequence.Count() > 0) {
        // The flag goes on the running event, the watcher on the moved one; with TARGET -1 they
        // are the same event. Both are in place before the moves are handed over.
        ev.waitingForMovementCompletion = true;
        target->AddMovementCompletionWatcher(&ev);
    }
    target->AddMovementCommands(sequence);
    return true;
}

// Shared by both fade commands, with `in` choosing the direction. Waiting uses the same flag and
// watcher list as MOVE-EVENT, so the end of a fade releases the script just as the end of a
// movement does.
bool FadeEvent(VelkEvent& ev, const engine::Json& c, bool in) {
    const float duration = c["DURATION"].AsFloat();
    engine::Log::Info("DURATION CHECK: " + engine::NumberText::FormatFloat(duration) + " from " +
                      c["DURATION"].Value() +
                      (in ? " -> FADE-IN-EVENT COMMAND  [[ " : " -> FADE-OUT-EVENT COMMAND  [[ ") +
                      engine::NumberText::FormatFloat(engine::Time::timeScale()));
    VelkEvent* target = ScriptCommands::Target(ev, c["TARGET"].AsInt());
    if (!target) {
        return true;
    }
    // Registered before the fade starts, so that a fade that ends at once (no sprite) releases it.
    if (c["WAIT-FOR-COMPLETION"].AsBool()) {
        ev.waitingForMovementCompletion = true;
        target->AddMovementCompletionWatcher(&ev);
    }
    if (in) {
        target->FadeIn(duration);
    } else {
        target->FadeOut(duration);
    }
    return true;
}

bool FadeInEvent(VelkEvent& ev, const engine::Json& c) {
    return FadeEvent(ev, c, true);
}

bool FadeOutEvent(VelkEvent& ev, const engine::Json& c) {
    return FadeEvent(ev, c, false);
}

bool EventPosition(VelkEvent& ev, const engine::Json& c) {
    if (VelkEvent* target = ScriptCommands::Target(ev, c["TARGET"].AsInt())) {
        target->ChangePosition(c["X"].AsInt(), c["Y"].AsInt());
    }
    if (EventMap* map = MapOf(ev)) {
        map->UpdateCurrentEventExecution();
    }
    return true;
}

bool KillEvent(VelkEvent& ev, const engine::Json& c) {
    const int target = c["TARGET"].AsInt();
    // Works on ids rather than through Target: -1 becomes the running event's id, and an id of 0
    // from either source does nothing.
    const int id = target == -1 ? ev.eventID : target;
    if (id == 0) {
        return true;
    }
    if (EventMap* map = MapOf(ev)) {
        map->KillEvent(id, c["KILL-TYPE"].AsInt() == 0);
    }
    return true;
}

bool ControlSwitches(VelkEvent& ev, const engine::Json& c) {
    // The switch is written before the map checks its page requirements, so that the check sees
    // the new value. Without a current save nothing is written, but the check still runs.
    if (VelkSaveData::current) {
        VelkSaveData::current->SetGlobalSwitch(c["ID"].AsInt(), c["VALUE"].AsBool());
    }
    if (EventMap* map = MapOf(ev)) {
        map->CheckForEventPageRequirements();
    }
    return true;
}

bool ConditionalBranch(VelkEvent& ev, const engine::Json& c) {
    const bool holds = VelkEvent::ConditionsHold(c["CONDITIONS"]);
    // Conditions that fail without ELSE leave the block stack alone. Otherwise the chosen list is
    // pushed and run at once, inside this step; for example, failed conditions with ELSE set run
    // FALSE-ACTIONS.
    if (!holds && !c["ELSE"].AsBool()) {
        return true;
    }
    ev.PushBlock(holds ? c["TRUE-ACTIONS"] : c["FALSE-ACTIONS"]);
    ev.ExecuteCommands();
    return true;
}

bool Transfer(VelkEvent& ev, const engine::Json& c) {
    if (EventMap* map = MapOf(ev)) {
        map->TransferToMap(c["ID"].AsInt(), c["X"].AsInt(), c["Y"].AsInt(), c["DIRECTION"].Value());
    }
    return true;
}

bool FadeOutScreen(VelkEvent& ev, const engine::Json& c) {
    if (EventMap* map = MapOf(ev)) {
        map->FadeOut(c["R"].AsFloat(), c["G"].AsFloat(), c["B"].AsFloat(), 1, c["DURATION"].AsFloat());
    }
    return true;
}

bool FadeInScreen(VelkEvent& ev, const engine::Json& c) {
    if (EventMap* map = MapOf(ev)) {
        map->FadeIn(c["DURATION"].AsFloat());
    }
    return true;
}

bool FlashScreen(VelkEvent& ev, const engine::Json& c) {
    if (EventMap* map = MapOf(ev)) {
        map->SpawnFlash(c["R"].AsFloat(), c["G"].AsFloat(), c["B"].AsFloat(), 1, c["FADE-IN-DURATION"].AsFloat(),
                        c["FADE-OUT-DURATION"].AsFloat());
    }
    return true;
}

bool ShakeScreen(VelkEvent& ev, const engine::Json& c) {
    float duration = c["DURATION"].AsFloat();
    // Zero or less becomes 1 second and anything above 3 is cut to 3: -2 gives 1, 0.5 stays 0.5, 8
    // gives 3.
    duration = duration <= 0 ? 1.0f : std::min(duration, 3.0f);
    if (EventMap* map = MapOf(ev)) {
        map->ShakeScreen(c["SHAKE-TYPE"].AsInt(), c["INTENSITY"].AsInt(), duration);
    }
    return true;
}

bool PlaySfx(VelkEvent& ev, const engine::Json& c) {
    EventMap* map = MapOf(ev);
    // SoundName runs before the map is tested, so a refused name is logged even when there is no
    // map to play it.
    if (const auto name = SoundName(c); map && name) {
        map->PlaySFX(*name);
    }
    return true;
}

bool PlayBgm(VelkEvent& ev, const engine::Json& c) {
    EventMap* map = MapOf(ev);
    if (const auto name = SoundName(c); map && name) {
        map->PlayBGM(*name);
    }
    return true;
}

bool StopBgm(VelkEvent& ev, const engine::Json& c) {
    if (EventMap* map = MapOf(ev)) {
        map->StopBGM();
    }
    return true;
}

bool BeginBattle(VelkEvent& ev, const engine::Json&) {
    EventMap* map = MapOf(ev);
    // A battle without enemies would end at once as a victory.
    if (!map || !map->incomingEnemyPartyForBattle || map->incomingEnemyPartyForBattle->units.empty()) {
        engine::Log::Warning("[VelkEvent] event " + std::to_string(ev.eventID) +
                             " refuses BEGIN-BATTLE: no enemy party is set for it");
        return true;
    }
    map->EnterBattle();
    return true;
}

bool BeginShop(VelkEvent& ev, const engine::Json& c) {
    if (EventMap* map = MapOf(ev)) {
        map->EnterShop();
    }
    return true;
}

// TEXT goes on unaltered, since Dispatch does its own trimming and upper-casing. A text with no
// matching keyword is logged there and the script continues.
bool NativeCall(VelkEvent& ev, const engine::Json& c) {
    ScriptKeywords::Dispatch(ev, c["TEXT"].Value());
    return true;
}

// The handler of each type of kScriptCommandTypes, in its order.
constexpr Handler kHandlers[] = {
    ShowMessage, ShowChoices,   ShowNotification, ShowBubble,  Delay,           MoveEvent,
    FadeInEvent, FadeOutEvent,  EventPosition,    KillEvent,   ControlSwitches, ConditionalBranch,
    Transfer,    FadeOutScreen, FadeInScreen,     FlashScreen, ShakeScreen,     PlaySfx,
    PlayBgm,     StopBgm,       BeginBattle,      BeginShop,   NativeCall,
};
// Compares the counts only. Two handlers in the wrong order would still compile and each would run
// for the other's type, so change both tables together.
static_assert(std::size(kHandlers) == kScriptCommandTypes.size());
// The rules header holds its own copy of the limit instead of including the save; this stops the
// two from drifting apart.
static_assert(script_rules::kLastSwitchId == VelkSaveData::maxSwitchId);

} // namespace

std::span<const char* const> ScriptCommands::Types() {
    return kScriptCommandTypes;
}

// -1 needs no map. Other ids give null when there is no map, so callers must test the result.
VelkEvent* ScriptCommands::Target(VelkEvent& ev, int target) {
    if (target == -1) {
        return &ev;
    }
    EventMap* map = MapOf(ev);
    return map ? map->eventForID(target) : nullptr;
}

bool ScriptCommands::Run(VelkEvent& ev, const engine::Json& command) {
    const std::string type = Upper(command["TYPE"]);
#ifdef VELK_DEVELOPER_BUILD
    // Called before the lookup, so refused and unknown commands are traced too.
    if (trace) {
        trace(ev.eventID, type);
    }
#endif
    for (std::size_t i = 0; i < kScriptCommandTypes.size(); ++i) {
        if (type != kScriptCommandTypes[i]) {
            continue;
        }
        if (const auto problem = script_rules::Problem(type, command)) {
            engine::Log::Warning("[VelkEvent] event " + std::to_string(ev.eventID) + " refuses " + type + ": " +
                                 *problem);
            return true;
        }
        return kHandlers[i](ev, command);
    }
    // Skipped, with one line per type however often scripts run into it.
    static std::set<std::string> reported;
    if (reported.insert(type).second) {
        engine::Log::Warning("[VelkEvent] event " + std::to_string(ev.eventID) +
                             " skips a command of the unknown type \"" + engine::Utf8::Escaped(type) + "\"");
    }
    return true;
}
