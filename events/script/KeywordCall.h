// One NATIVE-CALL keyword call: the event running the script and the text's parts (part 0 the keyword,
// then the arguments as they stand between the commas), with readers that log a part that does not parse.
#pragma once

#include <optional>
#include <string>
#include <vector>

class VelkEvent;
class EventMap;

class KeywordCall {
public:
    KeywordCall(VelkEvent& ev, std::vector<std::string> parts) : ev(ev), parts(std::move(parts)) {}

    VelkEvent& ev;
    const std::vector<std::string> parts;

    int size() const { return static_cast<int>(parts.size()); }
    // Part `index`, or the empty text beyond the last.
    const std::string& Text(int index) const;
    // Decimal integer / real with "." (blanks around allowed); none, with a log line, when it does not parse.
    std::optional<int> Int(int index) const;
    std::optional<float> Real(int index) const;
    // "TRUE" in any case.
    bool Flag(int index) const;
    // Part `index` when it is a confined relative resource name; none, with a log line, otherwise.
    std::optional<std::string> Name(int index) const;

    // The live map; none outside the map scene.
    EventMap* Map() const;
    // Runs the map operation without arguments; nothing outside the map scene.
    template <class Operation> void OnMap(Operation operation) const {
        if (EventMap* map = Map()) {
            (map->*operation)();
        }
    }
    // The map's event of id `id` (0 the player, -1 the pet); none, with a log line, when the map lacks it.
    VelkEvent* Event(int id) const;
    // The same, where -1 means the event running the script.
    VelkEvent* EventOrSelf(int id) const;

    // A log line naming the keyword.
    void Log(const std::string& message) const;
};
