// The command types of an event script ("SHOW-MESSAGE", "MOVE-EVENT", "NATIVE-CALL" ...): each carries
// out one command object for the event running the script.
#pragma once

#include "engine/codec/Json.h"

#include <functional>
#include <span>
#include <string>

class VelkEvent;

class ScriptCommands {
public:
    ScriptCommands() = delete;

    // Carries out `command` for `ev`; the step's result (true: the script goes on).
    static bool Run(VelkEvent& ev, const engine::Json& command);
    // The event a command's TARGET names: -1 the running event, otherwise the map's event of that id.
    static VelkEvent* Target(VelkEvent& ev, int target);
    // The 23 command types.
    static std::span<const char* const> Types();

#ifdef VELK_DEVELOPER_BUILD
    // Developer builds: told of every command as it is carried out (event id, upper-cased type), for the
    // command traces of tests and tools.
    static inline std::function<void(int eventID, const std::string& type)> trace;
#endif
};
