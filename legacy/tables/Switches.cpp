/*
 * Holds named on/off flags in one static map, normalising the name in both Check and Set so that
 * spelling variants meet in one entry.
 */
#include "legacy/tables/Switches.h"

#include "engine/codec/Utf8.h"

std::map<std::string, bool> Switches::data;

namespace {

std::string key(std::string_view name) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(name));
}

} // namespace

void Switches::Load() {
    data.clear();
}

void Switches::Load(const engine::Json& object) {
    // Filled aside and moved in at the end, so the old table stays whole until each member is
    // read.
    std::map<std::string, bool> table;
    for (const engine::Json::Member& member : object.Members()) {
        table[member.key] = member.value.IsString() && member.value.Value() == "1";
    }
    data = std::move(table);
}

bool Switches::Check(std::string_view name) {
    // A plain find adds no entry, so asking about an unknown switch does not put it into the save.
    const auto found = data.find(key(name));
    return found != data.end() && found->second;
}

void Switches::Set(std::string_view name, bool value) {
    data[key(name)] = value;
}

engine::Json Switches::GetJsonData() {
    engine::Json object = engine::Json::MakeObject();
    for (const auto& [name, on] : data) {
        object.Set(name, engine::Json::FromFlag(on));
    }
    return object;
}

void Switches::Clear() {
    data.clear();
}
