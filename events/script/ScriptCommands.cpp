#include "events/script/ScriptCommands.h"

#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "events/VelkEvent.h"

namespace {

using Handler = bool (*)(VelkEvent&, const engine::Json&);

bool Delay(VelkEvent& ev, const engine::Json& c) {
    ev.delayTimer = c["DURATION"].AsFloat();
    return true;
}

bool ControlSwitches(VelkEvent& ev, const engine::Json& c) {
    if (VelkSaveData::current) {
        VelkSaveData::current->SetGlobalSwitch(c["ID"].AsInt(), c["VALUE"].AsBool());
    }
    return true;
}

bool ConditionalBranch(VelkEvent& ev, const engine::Json& c) {
    const bool holds = VelkEvent::ConditionsHold(c["CONDITIONS"]);
    if (!holds && !c["ELSE"].AsBool()) {
        return true;
    }
    ev.PushBlock(holds ? c["TRUE-ACTIONS"] : c["FALSE-ACTIONS"]);
    ev.ExecuteCommands();
    return true;
}

bool MoveEvent(VelkEvent& ev, const engine::Json& c) {
    VelkEvent* target = ScriptCommands::Target(ev, c["TARGET"].AsInt());
    if (!target) {
        return true;
    }
    const engine::Json& sequence = c["SEQUENCE"];
    // An empty sequence has nothing to end it: no wait.
    if (c["WAIT-FOR-COMPLETION"].AsBool() && sequence.Count() > 0) {
        ev.waitingForMovementCompletion = true;
        target->AddMovementCompletionWatcher(&ev);
    }
    target->AddMovementCommands(sequence);
    return true;
}

struct Entry {
    const char* type;
    Handler handler;
};
constexpr Entry kCommands[] = {
    {"DELAY", Delay},
    {"MOVE-EVENT", MoveEvent},
    {"CONTROL-SWITCHES", ControlSwitches},
    {"CONDITIONAL-BRANCH", ConditionalBranch},
};

} // namespace

VelkEvent* ScriptCommands::Target(VelkEvent& ev, int target) {
    if (target == -1) {
        return &ev;
    }
    return nullptr;
}

bool ScriptCommands::Run(VelkEvent& ev, const engine::Json& command) {
    const std::string type = engine::Utf8::ToUpper(engine::Utf8::Trim(command["TYPE"].Value()));
    for (const Entry& entry : kCommands) {
        if (type == entry.type) {
            return entry.handler(ev, command);
        }
    }
    return true;
}
