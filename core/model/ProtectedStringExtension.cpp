/*
 * Compares and searches names; the comparison works on upper-cased code points first and falls
 * back to the original bytes only for a tie.
 */
#include "core/model/ProtectedStringExtension.h"

#include "engine/codec/Utf8.h"

std::string ProtectedStringExtension::ToUpper(std::string_view name) {
    return engine::Utf8::ToUpper(name);
}

int ProtectedStringExtension::CompareTo(std::string_view name, std::string_view other) {
    const std::u32string a = engine::Utf8::Decode(engine::Utf8::ToUpper(name));
    const std::u32string b = engine::Utf8::Decode(engine::Utf8::ToUpper(other));
    if (const int byLetter = a.compare(b); byLetter != 0) {
        return byLetter < 0 ? -1 : 1;
    }
    // Same letters: lower case sorts first, and a lower-case letter is above an upper-case one in code order.
    const int byCase = name.compare(other);
    // The sign is turned round: "Ash" is below "ash" in byte order, so it returns 1 and "ash"
    // sorts first.
    return byCase == 0 ? 0 : (byCase < 0 ? 1 : -1);
}

bool ProtectedStringExtension::StartsWith(std::string_view name, std::string_view text) {
    // Case counts here and in Contains, and an empty text matches every name.
    return name.starts_with(text);
}

bool ProtectedStringExtension::Contains(std::string_view name, std::string_view text) {
    return name.find(text) != std::string_view::npos;
}
