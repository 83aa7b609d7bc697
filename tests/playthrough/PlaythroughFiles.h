// Reading what a run of the executable left in its data folder and its screenshots.
#pragma once

#include "engine/codec/Json.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngHeader.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stored number, written as text or as a number.
inline int Number(const engine::Json& value) {
    return value.IsString() ? std::stoi(value.Value()) : value.AsInt();
}

// A PNG file's pixels, rows from the top, four bytes each; empty when the file does not read.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

inline Picture ReadPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto header = engine::PngHeader::Read(bytes);
    if (!header) {
        return {};
    }
    auto pixels = engine::PngDecoder::DecodeRgba(bytes, header->width, header->height);
    if (!pixels) {
        return {};
    }
    return {static_cast<int>(header->width), static_cast<int>(header->height), std::move(*pixels)};
}

using Rgb = std::array<int, 3>;

// The colour most of a picture's opaque pixels have: a creature's body, a trap's shell.
inline Rgb MainColour(const Picture& picture) {
    std::map<Rgb, int> counts;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        if (picture.rgba[i + 3] == 255) {
            ++counts[{picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]}];
        }
    }
    Rgb best{-1, -1, -1};
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            best = colour;
            most = count;
        }
    }
    return best;
}

// How many pixels of `picture` lie within `tolerance` of `colour` in every channel.
inline int PixelsNear(const Picture& picture, Rgb colour, int tolerance) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        bool near = true;
        for (int c = 0; c < 3; ++c) {
            near = near && std::abs(picture.rgba[i + c] - colour[c]) <= tolerance;
        }
        count += near ? 1 : 0;
    }
    return count;
}
