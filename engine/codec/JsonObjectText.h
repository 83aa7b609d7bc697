// An object's text written member by member: what Json::ToText gives for an object holding these members in
// this order (each key once), without building the object or copying the members' trees into it.
#pragma once

#include "engine/codec/Json.h"

#include <string>
#include <string_view>

namespace engine {

class JsonObjectText {
public:
    JsonObjectText& Add(std::string_view key, const Json& value);
    std::string Take();

private:
    std::string text_ = "{";
    bool first_ = true;
};

} // namespace engine
