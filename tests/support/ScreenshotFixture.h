// A headless fixture with a screen of a chosen size that draws only the frames it is asked to save: PNG
// files under build/<preset>/screenshots/<folder>/, for a person to look at. Frames in between run without
// drawing, so long scenes stay quick. Its probes check what a saved picture shows.
#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/PictureProbe.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

// The two screens every screen is looked at on: phone 1334 x 750 and tablet 1024 x 768.
using ScreenSize = std::pair<int, int>;
inline const auto kScreenSizes = ::testing::Values(ScreenSize{1334, 750}, ScreenSize{1024, 768});
inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}
// Screens combined with the languages a screen is looked at in.
using ScreenAndLanguage = std::tuple<ScreenSize, const char*>;
inline std::string ScreenAndLanguageName(const ::testing::TestParamInfo<ScreenAndLanguage>& info) {
    const ScreenSize size = std::get<0>(info.param);
    return std::to_string(size.first) + "x" + std::to_string(size.second) + "_" + std::get<1>(info.param);
}

// Draws frames with a software renderer of one screen size and saves them; any headless fixture can hold
// one (started after the fixture's own set-up, stopped after its tear-down).
class ScreenshotTaker {
public:
    ScreenshotTaker(int width, int height) : width_(width), height_(height) {}

    void Start() {
        renderer_ = std::make_unique<engine::SoftwareRenderer>(width_, height_);
        engine::Graphics::SetRenderer(renderer_.get());
    }
    void Stop() {
        engine::Graphics::SetRenderer(nullptr);
        renderer_.reset();
    }
    // Draws the current frame and saves it as "<folder>/<name>-<width>x<height>.png"; the path, or empty
    // on failure.
    std::string Save(const std::string& folder, const std::string& name) const {
        engine::Graphics::RenderFrame();
        const std::filesystem::path dir = std::filesystem::path(VELK_BINARY_DIR) / "screenshots" / folder;
        std::filesystem::create_directories(dir);
        const std::filesystem::path file =
            dir / (name + "-" + std::to_string(width_) + "x" + std::to_string(height_) + ".png");
        return engine::Graphics::CaptureScreenshot(file.string()) ? file.string() : std::string();
    }
    // A screen no wider than 4:3 gets the tablet layouts.
    bool tablet() const { return width_ * 3 <= height_ * 4; }

    // Probes of the current frame (tests/support/PictureProbe.h).
    template <class T> void ExpectShown(T* element, const std::string& what) const {
        PictureProbe::ExpectShown(*renderer_, PictureProbe::ObjectOf(element), what);
    }
    template <class T> void ExpectHidden(T* element, const std::string& what) const {
        PictureProbe::ExpectHidden(*renderer_, PictureProbe::ObjectOf(element), what);
    }
    template <class T> void ExpectInside(T* element, const std::string& what) const {
        PictureProbe::ExpectInside(*renderer_, PictureProbe::ObjectOf(element), what);
    }
    std::uint32_t Pixel(int x, int y) const { return PictureProbe::Pixel(*renderer_, x, y); }
    int Colours(int cap = 64) const { return PictureProbe::Colours(*renderer_, cap); }

private:
    int width_;
    int height_;
    std::unique_ptr<engine::SoftwareRenderer> renderer_;
};

class ScreenshotFixture : public HeadlessFixture {
protected:
    ScreenshotFixture(int width, int height) : HeadlessFixture({width, height, false}), screenshots_(width, height) {}
    explicit ScreenshotFixture(ScreenSize size) : ScreenshotFixture(size.first, size.second) {}

    void SetUp() override {
        HeadlessFixture::SetUp();
        screenshots_.Start();
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        screenshots_.Stop();
    }

    std::string SaveScreenshot(const std::string& folder, const std::string& name) const {
        return screenshots_.Save(folder, name);
    }
    bool tablet() const { return screenshots_.tablet(); }

    // Probes of the current frame.
    template <class T> void ExpectShown(T* element, const std::string& what) const {
        screenshots_.ExpectShown(element, what);
    }
    template <class T> void ExpectHidden(T* element, const std::string& what) const {
        screenshots_.ExpectHidden(element, what);
    }
    template <class T> void ExpectInside(T* element, const std::string& what) const {
        screenshots_.ExpectInside(element, what);
    }
    std::uint32_t Pixel(int x, int y) const { return screenshots_.Pixel(x, y); }
    int Colours(int cap = 64) const { return screenshots_.Colours(cap); }

private:
    ScreenshotTaker screenshots_;
};
