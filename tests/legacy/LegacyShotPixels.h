// Reads back a saved screenshot so a test can probe what the picture shows, pixel by pixel.
#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class ShotPixels {
public:
    explicit ShotPixels(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        texture_ = engine::Texture::FromPng(bytes, engine::FilterMode::Point, file);
    }
    bool loaded() const { return texture_ != nullptr; }
    int width() const { return texture_ ? texture_->Width() : 0; }
    int height() const { return texture_ ? texture_->Height() : 0; }
    // 0xRRGGBBAA at (x, y), y from the top; 0 off the picture.
    std::uint32_t At(int x, int y) const {
        return texture_ && x >= 0 && y >= 0 && x < width() && y < height() ? texture_->PixelAt(x, y) : 0;
    }
    // Whether the colour is (nearly) black.
    static bool Dark(std::uint32_t rgba) {
        return ((rgba >> 24) & 0xFF) < 12 && ((rgba >> 16) & 0xFF) < 12 && ((rgba >> 8) & 0xFF) < 12;
    }

private:
    std::shared_ptr<engine::Texture> texture_;
};
