/*
 * Gives keyword handlers checked access to a call's arguments and to the objects they name. The
 * numeric readers build on Text, and Event builds on Map. Failures come back as an empty optional
 * or a null pointer, so handlers must test before use.
 */
#include "events/script/KeywordCall.h"

#include "engine/codec/NumberText.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "events/EventMap.h"
#include "events/ScriptNames.h"
#include "events/VelkEvent.h"

#include <cmath>

const std::string& KeywordCall::Text(int index) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string empty;
    return index >= 0 && index < size() ? parts[index] : empty;
}

std::optional<int> KeywordCall::Int(int index) const {
    std::int32_t value = 0;
    if (!engine::NumberText::ParseInt(Text(index), value)) {
        Log("argument " + std::to_string(index) + " is not a whole number: \"" + Text(index) + "\"");
        return std::nullopt;
    }
    return value;
}

std::optional<float> KeywordCall::Real(int index) const {
    float value = 0;
    // Infinity and NaN are refused even if the parser accepts them, so they cannot reach a scale,
    // angle or duration.
    if (!engine::NumberText::ParseFloat(Text(index), value) || !std::isfinite(value)) {
        Log("argument " + std::to_string(index) + " is not a number: \"" + Text(index) + "\"");
        return std::nullopt;
    }
    return value;
}

bool KeywordCall::Flag(int index) const {
    // Any other text, or a missing part, counts as false and is not logged.
    return engine::Utf8::ToUpper(Text(index)) == "TRUE";
}

std::optional<std::string> KeywordCall::Name(int index) const {
    if (!ScriptNames::IsConfined(Text(index))) {
        Log("refuses the resource name \"" + Text(index) + "\"");
        return std::nullopt;
    }
    return Text(index);
}

EventMap* KeywordCall::Map() const {
    // The live map wins; the event's own controller is used only when there is none.
    if (EventMap* map = EventMap::live.get()) {
        return map;
    }
    return ev.mapController.get();
}

VelkEvent* KeywordCall::Event(int id) const {
    EventMap* map = Map();
    VelkEvent* found = map ? map->eventForID(id) : nullptr;
    if (!found) {
        Log("finds no event " + std::to_string(id));
    }
    return found;
}

VelkEvent* KeywordCall::EventOrSelf(int id) const {
    // The -1 is caught before the lookup, because Event would pass it to the map as the pet.
    return id == -1 ? &ev : Event(id);
}

void KeywordCall::Log(const std::string& message) const {
    engine::Log::Warning("[VelkEvent] " + Text(0) + " " + message);
}
