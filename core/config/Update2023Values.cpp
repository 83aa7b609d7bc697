// Update2023's lookups: typed values and comma-separated lists, each with the caller's default.
#include "core/config/Update2023.h"
#include "engine/codec/NumberText.h"
#include "engine/log/Log.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace {
// The pieces of `text` between commas, empty pieces kept ("1,,2" has three).
std::vector<std::string_view> Pieces(std::string_view text) {
    // The pieces are views into the caller's text, which has to outlive them. An empty text gives
    // one empty piece, so an empty default list still produces a list of one entry.
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) {
            return pieces;
        }
        start = comma + 1;
    }
}

bool ParseInt(std::string_view text, int& out) {
    return engine::NumberText::ParseInt(text, out);
}

// Infinity and NaN would poison the arithmetic that multiplies by these values.
bool ParseFiniteFloat(std::string_view text, float& out) {
    return engine::NumberText::ParseFloat(text, out) && std::isfinite(out);
}

// The choice is made at compile time, so the range templates can log int and float limits through
// the same call.
template <class T> std::string Text(T value) {
    if constexpr (std::is_same_v<T, float>) {
        return engine::NumberText::FormatFloat(value);
    } else {
        return std::to_string(value);
    }
}

// A remote value that cannot be used is logged with what is used instead.
template <class T> void LogRefused(std::string_view key, std::string_view value, T min, T max, T used) {
    engine::Log::Warning("[4.0.0] [RemoteConfig] " + std::string(key) + ": \"" + std::string(value) +
                         "\" is not a number from " + Text(min) + " to " + Text(max) + "; " + Text(used) + " is used");
}

// The default list fixes the length, and each entry is decided on its own. With default
// "10,20,30", remote "15,x" and a range of 0 to 100, the result is 15, 20, 30: the first is taken,
// the second is refused and logged, and the third has no remote piece and falls back silently.
// Remote pieces beyond the default's length are ignored.
template <class T>
std::vector<T> ListWithFallback(std::string_view key, std::string_view defaultList, T min, T max,
                                bool (*parse)(std::string_view, T&)) {
    // Without the key, GetString returns the default list itself and its pieces pass through the
    // same check. This flag keeps them from being logged as refused remote values.
    const bool remote = Update2023::HasKey(key);
    const std::string text = Update2023::GetString(key, defaultList);
    const std::vector<std::string_view> remotePieces = Pieces(text);
    const std::vector<std::string_view> defaultPieces = Pieces(defaultList);
    std::vector<T> values(defaultPieces.size());
    for (std::size_t i = 0; i < defaultPieces.size(); ++i) {
        // The parser writes straight into the result, so a number that parses but lies out of
        // range is already stored here; the fallback below overwrites it.
        if (i < remotePieces.size() && parse(remotePieces[i], values[i]) && values[i] >= min && values[i] <= max) {
            continue;
        }
        // A default piece that does not parse either reads as 0.
        if (!parse(defaultPieces[i], values[i])) {
            values[i] = T{};
        }
        if (remote && i < remotePieces.size()) {
            LogRefused(std::string(key) + " entry " + std::to_string(i), remotePieces[i], min, max, values[i]);
        }
    }
    return values;
}

// Returns the remote value only if it parses completely under the given parser's rules and lies
// within the limits, both included. The default is returned as given, without a range check. With
// a range of 1 to 50 and a default of 5, a remote 50 is used, while 51 is logged and gives 5.
template <class T> T InRange(std::string_view key, T defaultValue, T min, T max, bool (*parse)(std::string_view, T&)) {
    if (!Update2023::HasKey(key)) {
        return defaultValue;
    }
    // Read as text and parsed here, because a typed lookup would return the default for a bad
    // value and leave nothing to log.
    const std::string text = Update2023::GetString(key, "");
    T value{};
    if (parse(text, value) && value >= min && value <= max) {
        return value;
    }
    LogRefused(key, text, min, max, defaultValue);
    return defaultValue;
}
} // namespace

bool Update2023::GetBool(std::string_view key, bool defaultValue) {
    // This and the other plain lookups return what the service gives, with no range check; limits
    // apply only in GetIntList and the InRange variants.
    return engine::RemoteConfig::Current().GetBool(key, defaultValue);
}

int Update2023::GetInt(std::string_view key, int defaultValue) {
    return engine::RemoteConfig::Current().GetInt(key, defaultValue);
}

float Update2023::GetFloat(std::string_view key, float defaultValue) {
    return engine::RemoteConfig::Current().GetFloat(key, defaultValue);
}

std::string Update2023::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::RemoteConfig::Current().GetString(key, defaultValue);
}

bool Update2023::HasKey(std::string_view key) {
    return engine::RemoteConfig::Current().HasKey(key);
}

std::vector<int> Update2023::GetIntList(std::string_view key, std::string_view defaultList, int min, int max) {
    return ListWithFallback<int>(key, defaultList, min, max, ParseInt);
}

int Update2023::GetIntInRange(std::string_view key, int defaultValue, int min, int max) {
    return InRange<int>(key, defaultValue, min, max, ParseInt);
}

float Update2023::GetFloatInRange(std::string_view key, float defaultValue, float min, float max) {
    // Uses the finite parser because the range test alone would let infinity through when a
    // caller's limit is itself infinite.
    return InRange<float>(key, defaultValue, min, max, ParseFiniteFloat);
}
