/*
 * Holds the table of interior texts and resolves its entries. Load has to run before Get finds
 * anything. A controller gets an interior by id, picks lists by key, and each message becomes
 * display text through Text when it is shown.
 */
#include "legacy/interiors/Interiors.h"

#include "engine/log/Log.h"
#include "legacy/events/EventScript.h"
#include "legacy/state/Core.h"

std::map<int, Interiors::Entries> Interiors::data;

void Interiors::Load() {
    data.clear();
    // The keys must match the strings the controllers pass to List, which answers a missing key
    // with an empty list and no warning.
    data[0] = {
        {"NAME", {"Etcetera"}},
        {"MESSAGES", {"STORY/0001-FOREST,0", "STORY/0001-FOREST,1", "STORY/0001-FOREST,2", "STORY/0001-FOREST,3"}}};
    data[1] = {{"NAME", {"Etcetera"}},
               {"WELCOME-MESSAGES", {"HEALING-CENTERS/TOWN-1,0"}},
               {"HEALING-MESSAGES", {"HEALING-CENTERS/TOWN-1,1"}},
               {"FAREWELL-MESSAGES", {"HEALING-CENTERS/TOWN-1,2"}}};
}

const Interiors::Entries& Interiors::Get(int id) {
    // Static, because the function returns a reference that must outlive the call.
    static const Entries none;
    const auto found = data.find(id);
    if (found == data.end()) {
        engine::Log::Warning("No interior " + std::to_string(id));
        return none;
    }
    return found->second;
}

std::vector<std::string> Interiors::List(const Entries& interior, const std::string& entry) {
    const auto found = interior.find(entry);
    return found == interior.end() ? std::vector<std::string>{} : found->second;
}

std::string Interiors::Text(const std::string& message) {
    const std::size_t comma = message.find(',');
    const std::optional<int> line =
        comma == std::string::npos ? std::nullopt : EventScript::Int(message.substr(comma + 1));
    if (!line) {
        engine::Log::Warning("Interior message " + message + " names no line");
        return {};
    }
    return Core::getLine(message.substr(0, comma), *line);
}
