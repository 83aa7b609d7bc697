// Compact JSON text written value by value: the very text Json::ToText gives for the same values, without
// building their tree first. Values go into the open object (each after its Key) or array in order.
#pragma once

#include "engine/codec/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class JsonTextWriter {
public:
    JsonTextWriter& BeginObject();
    JsonTextWriter& EndObject();
    JsonTextWriter& BeginArray();
    JsonTextWriter& EndArray();
    JsonTextWriter& Key(std::string_view key);
    // A text value, escaped as Json::ToText escapes it.
    JsonTextWriter& Text(std::string_view text);
    // A text value holding the number's decimal text, as Json::FromInt makes it.
    JsonTextWriter& Int(std::int64_t value);
    // A whole tree.
    JsonTextWriter& Node(const Json& node);
    // The text written so far; the writer is left empty.
    std::string Take();

private:
    // A value written since the open container began: the next one needs its separator.
    void Separate();
    JsonTextWriter& Open(std::string_view opening);
    JsonTextWriter& Close(std::string_view closing);

    std::string text_;
    bool afterValue_ = false;
};

} // namespace engine
