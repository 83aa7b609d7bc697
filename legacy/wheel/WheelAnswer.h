// A line of a legacy server answer (or a species name) as the wheel compares it: blanks around dropped,
// upper case.
#pragma once

#include "engine/codec/Utf8.h"

#include <string>

inline std::string WheelAnswerKey(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r\n");
    const std::size_t last = line.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : engine::Utf8::ToUpper(line.substr(first, last - first + 1));
}
