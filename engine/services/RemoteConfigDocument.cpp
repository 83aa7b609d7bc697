/*
 * Wraps a parsed JSON object whose values are converted at each lookup, not when the text is
 * parsed. Parse is the gate that lets only objects in. The typed getters go through Scalar for a
 * value's text and give the caller's default when there is no text or it does not convert.
 */
#include "engine/services/RemoteConfigDocument.h"

#include "engine/codec/NumberText.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
// `lower` must already be in lower case, since only `text` is folded. The folding covers A to Z
// alone and ignores the locale: "TRUE" matches "true".
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<RemoteConfigDocument> RemoteConfigDocument::Parse(std::string_view text, std::string& error) {
    Json::ParseResult parsed = Json::Parse(text);
    if (!parsed.ok) {
        error = parsed.error;
        return std::nullopt;
    }
    if (!parsed.value.IsObject()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    return RemoteConfigDocument(std::move(parsed.value));
}

// The pointer leads into values_, so it must not outlive this document or a change to it.
const std::string* RemoteConfigDocument::Scalar(std::string_view key) const {
    const Json* value = values_.Find(key);
    return value && value->IsString() ? &value->Value() : nullptr;
}

bool RemoteConfigDocument::GetBool(std::string_view key, bool defaultValue) const {
    const std::string* text = Scalar(key);
    if (text && EqualsIgnoringCase(*text, "true")) {
        return true;
    }
    if (text && EqualsIgnoringCase(*text, "false")) {
        return false;
    }
    return defaultValue;
}

std::int32_t RemoteConfigDocument::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::string* text = Scalar(key);
    std::int32_t value = 0;
    // Success is told by the parser's result, not by the number, so a stored "0" gives 0 and not
    // the default.
    return text && NumberText::ParseInt(*text, value) ? value : defaultValue;
}

float RemoteConfigDocument::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* text = Scalar(key);
    float value = 0.0f;
    return text && NumberText::ParseFloat(*text, value) && std::isfinite(value) ? value : defaultValue;
}

std::string RemoteConfigDocument::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* text = Scalar(key);
    return text ? *text : std::string(defaultValue);
}

// Looks for the key only, whatever its value: for a key holding an array this can be true while
// GetString still gives the default.
bool RemoteConfigDocument::HasKey(std::string_view key) const {
    return values_.Has(key);
}

std::string RemoteConfigDocument::ToText() const {
    return values_.ToText();
}

} // namespace engine
