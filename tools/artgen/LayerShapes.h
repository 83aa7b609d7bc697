// Small builders for the painted layers of generated pictures, and the name hash that makes each
// generated picture or tone differ from its neighbours in a fixed way.
#pragma once

#include "tools/artgen/ArtManifest.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace artgen {

class LayerShapes {
public:
    static Layer Shape(const char* shape, int x, int y, int w, int h, Rgba color, int thickness = 1) {
        Layer layer;
        layer.shape = shape;
        layer.rect = {x, y, std::max(1, w), std::max(1, h)};
        layer.color = color;
        layer.thickness = thickness;
        return layer;
    }
    static Layer Text(int x, int y, int w, int h, Rgba color, const std::string& text, const std::string& font,
                      int size) {
        Layer layer = Shape("text", x, y, w, h, color);
        layer.text = text;
        layer.font = font;
        layer.size = size;
        return layer;
    }
    // `a` moved towards `b` by `t` (0 to 1); the alpha stays `a`'s.
    static Rgba Mix(Rgba a, Rgba b, double t) {
        Rgba out = a;
        for (int c = 0; c < 3; ++c) {
            out[c] = static_cast<std::uint8_t>(a[c] + (b[c] - a[c]) * t);
        }
        return out;
    }
    static Rgba WithAlpha(Rgba color, int alpha) {
        color[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
        return color;
    }
    // FNV-1a: a fixed function of the name on every machine.
    static std::uint32_t Hash(std::string_view text) {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : text) {
            hash = (hash ^ c) * 16777619u;
        }
        return hash;
    }
};

} // namespace artgen
