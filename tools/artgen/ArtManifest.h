// The generator's input: pictures built from painted layers and tones, read from a JSON manifest.
#pragma once

#include "tools/artgen/SynthLayer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

using Rgba = std::array<std::uint8_t, 4>;

struct Layer {
    std::string shape;         // "rect", "frame", "ellipse", "triangle", "triangle-down", "triangle-right" or "text"
    std::array<int, 4> rect{}; // x, y, width, height in pixels, y counted from the top row
    Rgba color{0, 0, 0, 255};
    int thickness = 1; // "frame" only
    // "text" only: UTF-8 text centred in the rectangle, drawn with a TrueType face at a pixel size.
    std::string text;
    std::string font;
    int size = 12;
};

struct PictureEntry {
    std::string path; // resource path without extension
    int width = 0;
    int height = 0;
    std::vector<Layer> layers; // painted in order onto a transparent picture
};

struct ToneEntry {
    std::string path;
    double seconds = 1.0;
    double frequency = 440.0;
    // When given, these frequencies play in turn, each for an equal share of the length (a little tune).
    std::vector<double> notes;
    std::string wave = "sine"; // "sine" or "square"
    double volume = 0.5;       // 0 to 1
    int sampleRate = 22050;
    // When given, the effect synthesiser mixes these layers instead of the notes and wave, and scales the
    // mix to peak at `volume`; `seed` drives its noise. `seconds` is then the end of the last layer.
    std::vector<SynthLayer> layers;
    std::uint32_t seed = 0;
};

struct ArtManifest {
    std::vector<PictureEntry> pictures;
    std::vector<ToneEntry> tones;

    // Appends the entries of one manifest file; throws std::runtime_error naming the file and entry.
    void Read(const std::string& file);

    // "#RRGGBB" or "#RRGGBBAA"; throws std::runtime_error otherwise.
    static Rgba ParseColor(const std::string& text);
};

} // namespace artgen
