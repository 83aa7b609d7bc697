/*
 * Looks up checkpoint tiles by normalised map name. Get returns a pointer into the static table,
 * which stops being valid when Load clears it.
 */
#include "legacy/tables/MapCheckpoints.h"

#include "engine/codec/Utf8.h"

std::map<std::string, MapCheckpoints::Entry> MapCheckpoints::data;

void MapCheckpoints::Load() {
    data.clear();
    data["003-ROUTE-101-1"] = Entry{7, 6};
}

const MapCheckpoints::Entry* MapCheckpoints::Get(std::string_view name) {
    const auto found = data.find(engine::Utf8::ToUpper(engine::Utf8::Trim(name)));
    return found == data.end() ? nullptr : &found->second;
}
