// One remote configuration: values by key from a JSON object, read with typed lookups that fall back to
// the caller's default.
#pragma once

#include "engine/codec/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class RemoteConfigDocument {
public:
    // No configuration: every lookup gives its default.
    RemoteConfigDocument() = default;

    // The text must be a JSON object; anything else gives none, with the reason in `error`.
    static std::optional<RemoteConfigDocument> Parse(std::string_view text, std::string& error);

    // A value converts only when it is a scalar of the asked kind: "true"/"false" in any letter case for
    // a bool, an integer literal that fits for an int, a finite number for a float. Any other value, and
    // an absent key, gives `defaultValue`. Strings take any scalar's text.
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool HasKey(std::string_view key) const;

    std::string ToText() const;

private:
    explicit RemoteConfigDocument(Json values) : values_(std::move(values)) {}
    // The key's text when its value is a scalar; none for absent keys, null, arrays and objects.
    const std::string* Scalar(std::string_view key) const;

    Json values_ = Json::MakeObject();
};

} // namespace engine
