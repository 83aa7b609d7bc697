// The emoticons that legacy map events keep showing, by event name; they outlive a map change and go into
// the legacy save.
#pragma once

#include "engine/codec/Json.h"
#include "legacy/tables/EmoticonBearer.h"
#include "legacy/tables/EmoticonatorEntry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class Emoticonator {
public:
    using Table = std::map<std::string, EmoticonatorEntry>;

    Emoticonator() = delete;

    // Replaces the table by a new empty one.
    static void Load();
    // Replaces the table by one entry per member, read from its "EMOTICON", "EXTRA_X" and "EXTRA_Y".
    static void Load(const engine::Json& object);
    // Stores the entry under the trimmed, upper-cased event name (the emoticon name as given).
    static void Set(std::string_view eventName, std::string emoticon, std::int32_t extraX, std::int32_t extraY);
    // Removes the entry under exactly this key; callers pass the trimmed, upper-cased name.
    static void Remove(std::string_view eventName);
    // A null node when there is no table; otherwise one member per entry, an object of "EMOTICON" and the
    // offsets "EXTRA_X" and "EXTRA_Y" as decimal texts.
    static engine::Json GetJsonData();
    // Empties the table; does nothing when there is none.
    static void Clear();
    // Shows the figure's stored emoticon again for good (9999999 s), unless it already shows a bubble.
    static void Apply(EmoticonBearer& figure);

private:
    // None until the first Load: the legacy save tells "no table" apart from an empty one.
    static std::optional<Table> data;
};
