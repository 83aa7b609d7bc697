// A bitmap font written by the test: its description as a real file in a temporary content folder and
// its 64 x 32 sheet in memory, with a headless engine drawing into the software renderer.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "services/fonts/BMLabel.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/storage/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fonttest {

// Base 26. "A": 10 x 20 at (0, 0), red, offset (1, 6), advance 12. "B": 8 x 20 at (10, 0), green,
// offset (-2, 10), advance 9. Space: no picture, advance 7. "中": 12 x 12 at (20, 4), blue (yellow rows
// above it, magenta below), offset (0, 8), advance 14.
inline const std::string kDescription =
    "info face=\"test\" size=20 \n"
    "common lineHeight=32 base=26 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"test.png\" \n"
    "chars count=4 \n"
    "char id=65 x=0 y=0 width=10 height=20 xoffset=1 yoffset=6 xadvance=12 page=0 \n"
    "char id=66 x=10 y=0 width=8 height=20 xoffset=-2 yoffset=10 xadvance=9 page=0 \n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=7 page=0 \n"
    "char id=20013 x=20 y=4 width=12 height=12 xoffset=0 yoffset=8 xadvance=14 page=0 \n";

inline const std::string kFontPath = "Velk/PROJECT/resources/fonts/test";

inline std::shared_ptr<engine::Sprite> TestSheet() {
    std::vector<std::uint8_t> pixels(64 * 32 * 4, 0);
    auto put = [&](int x, int y, std::uint32_t rgba) {
        for (int k = 0; k < 4; ++k) {
            pixels[static_cast<std::size_t>((y * 64 + x) * 4 + k)] = static_cast<std::uint8_t>(rgba >> (24 - 8 * k));
        }
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (x < 10) {
                put(x, y, engine::test::kRed);
            } else if (x < 18) {
                put(x, y, engine::test::kGreen);
            } else if (x >= 20 && x < 32) {
                put(x, y, y < 4 ? engine::test::kYellow : y < 16 ? engine::test::kBlue : engine::test::kMagenta);
            }
        }
    }
    auto texture =
        std::make_shared<engine::Texture>("test-sheet", 64, 32, std::move(pixels), engine::FilterMode::Point);
    return engine::Sprite::Create(texture, {0.0f, 0.0f});
}

class FontFixture : public testing::Test {
protected:
    FontFixture() : scene_(320, 120) {}
    void SetUp() override { WriteDescription(kDescription); }
    void TearDown() override { engine::Resources::SetRoots({VELK_ASSETS_DIR, VELK_GENERATED_ASSETS_DIR}); }

    void WriteDescription(const std::string& text) {
        const std::filesystem::path file = content_.path() / (kFontPath + ".fnt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::SetRoots({content_.path()});
    }

    // A label on the baseline y = 0 at world x = -100, which is pixel (60, 60) under the pixel camera.
    BMLabel& AddLabel(const std::string& text) {
        scene_.AddPixelCamera();
        engine::GameObject* object = engine::GameObject::Create("Label");
        object->transform().SetLocalPosition({-100.0f, 0.0f, 0.0f});
        auto* label = object->AddComponent<BMLabel>();
        label->fontFile = kFontPath;
        label->bitmapFile = TestSheet();
        label->text = text;
        return *label;
    }

    TempFolder content_;
    engine::test::RenderFixture scene_;
};

} // namespace fonttest
