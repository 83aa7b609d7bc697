/*
 * Checks a name and refuses it at the first breach; an empty name fails, as does ".." anywhere,
 * even in "a..b".
 */
#include "events/ScriptNames.h"

bool ScriptNames::IsConfined(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        // The cast keeps UTF-8 bytes above 0x7F from counting as negative, and so as control
        // characters, where char is signed.
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}
