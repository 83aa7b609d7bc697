// Reading what a run of the executable left in its data folder.
#pragma once

#include "engine/codec/Json.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stored number, written as text or as a number.
inline int Number(const engine::Json& value) {
    return value.IsString() ? std::stoi(value.Value()) : value.AsInt();
}
