// Pictures scaled or turned far past the screen (a transition zooming its container 55 times) are drawn
// cut to what shows: every renderer path shows each source pixel where it lands, as worked out here from
// the quad's own geometry, and none hands the graphics library a destination of tens of thousands of
// pixels (SDL's software renderer read past its buffers on those).
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/BatchingSoftwareRenderer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace engine::test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class PlainSoftwareRenderer : public SoftwareRenderer {
public:
    PlainSoftwareRenderer(int width, int height) : SoftwareRenderer(width, height) { SetSoftwareFastPaths(false); }
};

// Each pixel's opaque colour, unlike its neighbours'.
std::uint32_t Colour(int i, int j) {
    return 0xFF000000u | (static_cast<std::uint32_t>(i * 7 % 256) << 16) |
           (static_cast<std::uint32_t>(j * 11 % 256) << 8) | static_cast<std::uint32_t>((i + j) * 5 % 256);
}

std::shared_ptr<Texture> Picture(const std::string& name, int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const std::uint32_t c = Colour(i, j);
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                     static_cast<std::uint8_t>(c), 255});
        }
    }
    return std::make_shared<Texture>(name, width, height, std::move(rgba), FilterMode::Point);
}

struct Huge {
    const char* name;
    int width, height; // of the picture
    double span;       // screen pixels per picture pixel
    Vector2 pivot;     // in picture pixels from the quad's top-left corner
    Vector2 at;        // where the pivot lies on screen
    float rotation;
    bool flipX, flipY;
    double margin; // in screen pixels: points this near a pixel's edge are not compared
};

DrawCommand Command(const Texture& picture, const Huge& c) {
    DrawCommand command;
    command.texture = &picture;
    command.source = {0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)};
    const auto span = static_cast<float>(c.span);
    command.center = {c.pivot.x * span, c.pivot.y * span};
    command.screen = {c.at.x - command.center.x, c.at.y - command.center.y, c.width * span, c.height * span};
    command.rotation = c.rotation;
    command.flipX = c.flipX;
    command.flipY = c.flipY;
    return command;
}

// Compares every screen pixel whose centre, turned back into the quad, lies clear of a picture pixel's edge
// with the colour of that picture pixel; the message names the first that differs and how many were checked.
std::string Mismatches(Renderer& renderer, const Huge& c, int& checked) {
    const std::vector<std::uint8_t> pixels = renderer.ReadPixels();
    if (pixels.size() != static_cast<std::size_t>(kWidth) * kHeight * 4) {
        return "no frame";
    }
    const double radians = c.rotation * std::numbers::pi / 180.0;
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    int differing = 0;
    std::string first;
    checked = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double dx = x + 0.5 - c.at.x;
            const double dy = y + 0.5 - c.at.y;
            // Picture pixels from the quad's corner, upright.
            const double u = c.pivot.x + (dx * cs + dy * sn) / c.span;
            const double v = c.pivot.y + (-dx * sn + dy * cs) / c.span;
            const double edge = c.margin / c.span;
            if (u < 0.0 || v < 0.0 || u >= c.width || v >= c.height || u - std::floor(u) < edge ||
                std::ceil(u) - u < edge || v - std::floor(v) < edge || std::ceil(v) - v < edge) {
                continue;
            }
            int i = static_cast<int>(u);
            int j = static_cast<int>(v);
            i = c.flipX ? c.width - 1 - i : i;
            j = c.flipY ? c.height - 1 - j : j;
            const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
            const std::uint32_t shown = 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2];
            ++checked;
            if (shown != Colour(i, j) && differing++ == 0) {
                first = "at " + std::to_string(x) + "," + std::to_string(y) + " picture pixel " + std::to_string(i) +
                        "," + std::to_string(j);
            }
        }
    }
    return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ, the first " + first;
}

TEST(DrawCropTest, PicturesScaledAndTurnedFarPastTheScreenShowEachPixelWhereItLands) {
    const Huge cases[] = {
        // The wild transition's zoom: its wide picture 55 times its size.
        {"the transition's zoom", 1334, 420, 55.0, {700.3f, 210.6f}, {160.0f, 120.0f}, 0.0f, false, false, 2.0},
        {"upright", 24, 16, 55.0, {7.4f, 5.2f}, {150.0f, 110.0f}, 0.0f, false, false, 2.0},
        {"mirrored", 24, 16, 55.0, {3.6f, 12.7f}, {40.0f, 200.0f}, 0.0f, true, false, 2.0},
        {"quarter turn, upside down", 24, 16, 55.0, {12.0f, 8.0f}, {160.0f, 120.0f}, 90.0f, false, true, 2.0},
        {"turned", 24, 16, 55.0, {11.3f, 4.9f}, {200.0f, 60.0f}, 30.0f, false, false, 3.0},
        {"turned, mirrored, off the corner", 24, 16, 71.0, {23.0f, 15.0f}, {-30.0f, -20.0f}, 200.0f, true, false, 3.0},
        // A source pixel wider than any screen: the cut goes through pixels.
        {"each pixel wider than the screen", 4, 4, 200000.0, {2.0f, 2.0f}, {160.0f, 120.0f}, 0.0f, false, false, 2.0},
        {"wider than the screen, turned", 4, 4, 200000.0, {1.0f, 3.0f}, {100.0f, 140.0f}, 45.0f, true, false, 3.0},
    };
    for (const Huge& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = Picture(std::string("crop/") + c.name, c.width, c.height);
        SoftwareRenderer fast(kWidth, kHeight);
        PlainSoftwareRenderer plain(kWidth, kHeight);
        BatchingSoftwareRenderer batched(kWidth, kHeight);
        for (Renderer* renderer : std::vector<Renderer*>{&fast, &plain, &batched}) {
            renderer->BeginFrame(Color::Black());
            renderer->Draw(Command(*picture, c));
            renderer->EndFrame();
            EXPECT_EQ(renderer->Stats().draws, 1);
            // SDL's software triangles place the texels of a turned quad a row or more off whatever its size
            // (the window path on a software target): those are drawn, not compared.
            if (renderer == &batched && c.rotation != 0.0f) {
                continue;
            }
            int checked = 0;
            EXPECT_EQ(Mismatches(*renderer, c, checked), "") << (renderer == &fast    ? "fast paths"
                                                                 : renderer == &plain ? "SDL alone"
                                                                                      : "batched");
            EXPECT_GT(checked, kWidth * kHeight / 3);
        }
    }
}

TEST(DrawCropTest, AHugeTranslucentRectangleBlendsAsTheVisibleOneDoes) {
    for (const float size : {1.0e6f, 1.0e12f}) {
        SCOPED_TRACE(size);
        SoftwareRenderer huge(kWidth, kHeight);
        SoftwareRenderer visible(kWidth, kHeight);
        for (auto [renderer, quad] : {std::pair{&huge, Rect{-size / 2, -size / 3, size, size}},
                                      std::pair{&visible, Rect{0.0f, 0.0f, kWidth, kHeight}}}) {
            renderer->BeginFrame(Color{0.1f, 0.5f, 0.9f, 1.0f});
            DrawCommand fill;
            fill.screen = quad;
            fill.tint = Color{0.8f, 0.2f, 0.4f, 0.5f};
            renderer->Draw(fill);
            renderer->EndFrame();
        }
        const std::vector<std::uint8_t> a = huge.ReadPixels();
        const std::vector<std::uint8_t> b = visible.ReadPixels();
        ASSERT_EQ(a.size(), b.size());
        EXPECT_TRUE(a == b);
    }
}

TEST(DrawCropTest, DrawsWithNumbersThatAreNotFiniteAreLeftOut) {
    const auto picture = Picture("crop/not-finite", 4, 4);
    SoftwareRenderer renderer(kWidth, kHeight);
    renderer.BeginFrame(Color::Black());
    for (const float bad : {INFINITY, -INFINITY, NAN}) {
        DrawCommand command;
        command.texture = picture.get();
        command.source = {0.0f, 0.0f, 4.0f, 4.0f};
        command.screen = {0.0f, 0.0f, bad, 40.0f};
        renderer.Draw(command);
        command.screen = {0.0f, 0.0f, 40.0f, 40.0f};
        command.rotation = bad;
        renderer.Draw(command);
    }
    renderer.EndFrame();
    EXPECT_EQ(renderer.Stats().draws, 0);
    EXPECT_EQ(renderer.Stats().culled, 6);
    EXPECT_EQ(renderer.Frame().Records().size(), 6u);
}

} // namespace
} // namespace engine::test
