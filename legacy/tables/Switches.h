// The legacy field's named switches, kept across map changes and stored in the legacy save.
#pragma once

#include "engine/codec/Json.h"

#include <map>
#include <string>
#include <string_view>

class Switches {
public:
    Switches() = delete;

    // Replaces the table by a new empty one.
    static void Load();
    // Replaces the table by one entry per member, under the key as it stands: on when the member's text is
    // exactly "1", otherwise off.
    static void Load(const engine::Json& object);
    // The value under the trimmed, upper-cased name; false when absent.
    static bool Check(std::string_view name);
    // Stores the value under the trimmed, upper-cased name.
    static void Set(std::string_view name, bool value);
    // One member per switch, "1" for on and "0" for off.
    static engine::Json GetJsonData();
    static void Clear();

private:
    static std::map<std::string, bool> data;
};
