// A headless fixture with a screen of a chosen size that draws only the frames it is asked to save: PNG
// files under build/<preset>/screenshots/<folder>/, for a person to look at. Frames in between run without
// drawing, so long scenes stay quick. The probes below check what a saved picture shows.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/support/HeadlessFixture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The two screens every screen is looked at on: phone 1334 x 750 and tablet 1024 x 768.
using ScreenSize = std::pair<int, int>;
inline const auto kScreenSizes = ::testing::Values(ScreenSize{1334, 750}, ScreenSize{1024, 768});
inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

class ScreenshotFixture : public HeadlessFixture {
protected:
    ScreenshotFixture(int width, int height)
        : HeadlessFixture({width, height, false}), width_(width), height_(height) {}
    explicit ScreenshotFixture(ScreenSize size) : ScreenshotFixture(size.first, size.second) {}

    void SetUp() override {
        HeadlessFixture::SetUp();
        renderer_ = std::make_unique<engine::SoftwareRenderer>(width_, height_);
        engine::Graphics::SetRenderer(renderer_.get());
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        engine::Graphics::SetRenderer(nullptr);
        renderer_.reset();
    }

    // Draws the current frame and saves it as "<folder>/<name>-<width>x<height>.png"; the path, or empty
    // on failure.
    std::string SaveScreenshot(const std::string& folder, const std::string& name) const {
        engine::Graphics::RenderFrame();
        const std::filesystem::path dir = std::filesystem::path(VELK_BINARY_DIR) / "screenshots" / folder;
        std::filesystem::create_directories(dir);
        const std::filesystem::path file =
            dir / (name + "-" + std::to_string(width_) + "x" + std::to_string(height_) + ".png");
        return engine::Graphics::CaptureScreenshot(file.string()) ? file.string() : std::string();
    }
    // A screen no wider than 4:3 gets the tablet layouts.
    bool tablet() const { return width_ * 3 <= height_ * 4; }

    // What the current frame shows of `element` and everything under it: the pixels that change when
    // their canvas graphics and widgets are drawn clear (nothing else changes, not even for a frame).
    struct Showing {
        int pixels = 0;      // pixels that change
        double share = 0.0;  // of the element's own box on screen, when it has one (else of the changes' box)
        bool centre = false; // the pixel at the centre of that box changes: nothing covers it there
        bool text = false;   // a label, whose box is that of its ink
    };
    Showing Shows(engine::GameObject& element) const;
    // Expects the picture to show `element`: at least a fifth of its box (a label: some ink), and its
    // centre uncovered; a panel over it, a layer no camera draws or a place off screen fails.
    void ExpectShown(engine::GameObject* element, const std::string& what) const;
    void ExpectShown(engine::Component* element, const std::string& what) const {
        ExpectShown(element ? &element->gameObject() : nullptr, what);
    }
    // Expects the picture not to show `element` (hidden, covered or away).
    void ExpectHidden(engine::GameObject* element, const std::string& what) const;
    void ExpectHidden(engine::Component* element, const std::string& what) const {
        ExpectHidden(element ? &element->gameObject() : nullptr, what);
    }
    // Pixel (x, y) of the current frame, rows from the top, as 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const;
    // How many colours the current frame has, up to `cap`: a blank or single-colour frame has 1.
    int Colours(int cap = 64) const;

private:
    std::vector<std::uint8_t> Frame() const;

    int width_;
    int height_;
    std::unique_ptr<engine::SoftwareRenderer> renderer_;
};
