// The software renderer's fast paths (turned pictures kept turned, smooth scaled ones kept scaled, upright
// ones drawn by bands of rows with our own copies and blends, translucent rectangles blended by our own
// loop, clears put off) must give the very pixels SDL gives drawing everything
// itself: for every angle, mirroring, centre, filter and tint, where a picture leaves the screen or a clip
// cuts it, and for rectangles of any colour, size and place.
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/RenderScenes.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// The software target with SDL drawing everything itself.
class PlainSoftwareRenderer : public SoftwareRenderer {
public:
    PlainSoftwareRenderer(int width, int height) : SoftwareRenderer(width, height) { SetSoftwareFastPaths(false); }
};

// The number of differing bytes between two frames, with where the first one is.
std::string Differences(SoftwareRenderer& fast, SoftwareRenderer& plain) {
    const std::vector<std::uint8_t> a = fast.ReadPixels();
    const std::vector<std::uint8_t> b = plain.ReadPixels();
    if (a.size() != b.size()) {
        return "frames of different sizes";
    }
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && differing++ == 0) {
            first = i / 4;
        }
    }
    if (differing == 0) {
        return {};
    }
    const int width = fast.Width();
    return std::to_string(differing) + " bytes differ, the first at " + std::to_string(first % width) + "," +
           std::to_string(first / width);
}

// A ground that is not flat, so that blending shows: upright stripes of orange.
void DrawStripes(Renderer& renderer) {
    for (int i = 0; i < 8; ++i) {
        DrawCommand stripe;
        stripe.screen = {static_cast<float>(i * 40), 0.0f, 20.0f, 240.0f};
        stripe.tint = Color{0.9f, 0.6f - i * 0.05f, 0.1f, 1.0f};
        renderer.Draw(stripe);
    }
}

struct TurnCase {
    const char* name;
    int width, height;
    FilterMode filter;
    Vector2 pivot; // of the quad, as fractions from its top-left corner
    Vector2 at;    // the quad's top-left corner on screen
    bool flipX, flipY, silhouette;
    Color tint;
};

void DrawTurns(Renderer& renderer, const Texture& picture, const TurnCase& c, const std::vector<float>& angles) {
    renderer.BeginFrame(Color{0.2f, 0.3f, 0.4f, 1.0f});
    DrawStripes(renderer);
    renderer.PushClip({10.0f, 10.0f, 300.0f, 200.0f});
    for (const float angle : angles) {
        DrawCommand command;
        command.texture = &picture;
        command.source = {0.0f, 0.0f, static_cast<float>(c.width), static_cast<float>(c.height)};
        command.screen = {c.at.x, c.at.y, static_cast<float>(c.width), static_cast<float>(c.height)};
        command.center = {c.pivot.x * c.width, c.pivot.y * c.height};
        command.rotation = angle;
        command.flipX = c.flipX;
        command.flipY = c.flipY;
        command.silhouette = c.silhouette;
        command.tint = c.tint;
        renderer.Draw(command);
    }
    renderer.PopClip();
    renderer.EndFrame();
}

TEST(SoftwareFastPathsTest, TurnedPicturesDrawAsSdlTurnsThem) {
    const TurnCase cases[] = {
        {"even square",
         48,
         48,
         FilterMode::Bilinear,
         {0.5f, 0.5f},
         {100.5f, 80.25f},
         false,
         false,
         false,
         Color::White()},
        {"odd, point", 37, 23, FilterMode::Point, {0.5f, 0.5f}, {120, 90}, false, false, false, Color::White()},
        {"mirrored", 40, 52, FilterMode::Bilinear, {0.3f, 0.8f}, {60, 40}, true, false, false, Color::White()},
        {"both mirrored", 33, 33, FilterMode::Point, {0.5f, 0.0f}, {150, 100}, true, true, false, Color::White()},
        {"off the top-left",
         64,
         40,
         FilterMode::Bilinear,
         {0.5f, 0.5f},
         {-30.7f, -12.2f},
         false,
         false,
         false,
         Color::White()},
        {"cut by the clip",
         64,
         64,
         FilterMode::Bilinear,
         {1.5f, -0.5f},
         {270, 180},
         false,
         true,
         false,
         Color{1.0f, 0.5f, 0.7f, 0.6f}},
        {"silhouette",
         30,
         44,
         FilterMode::Bilinear,
         {0.5f, 0.5f},
         {200, 60},
         false,
         false,
         true,
         Color{0.2f, 0.9f, 0.4f, 0.8f}},
        // Turned off the level, too large a frame to keep: SDL turns it at every draw.
        {"long bar", 1100, 20, FilterMode::Bilinear, {0.5f, 0.5f}, {-400, 110}, false, false, false, Color::White()},
    };
    // Whole degrees (and one that is not, which both draw at the nearest whole degree), and mirroring alone.
    const std::vector<float> angles = {0.0f,   15.0f,  45.0f,  90.0f,  127.0f, 180.0f, 233.0f,
                                       270.0f, 301.0f, 359.0f, -40.0f, 412.0f, 22.4f};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = scene_detail::Figure(std::string("turn/") + c.name, c.width, c.height, 3, c.filter);
        SoftwareRenderer fast(320, 240);
        PlainSoftwareRenderer plain(320, 240);
        for (int pass = 0; pass < 2; ++pass) { // the second pass draws from the kept frames
            DrawTurns(fast, *picture, c, angles);
            DrawTurns(plain, *picture, c, angles);
            EXPECT_EQ(Differences(fast, plain), "") << "pass " << pass;
        }
    }
}

// Pictures with clear, opaque and mixed bands of rows (and a sub-rectangle of one), upright at their size,
// over a ground that is not flat, under opaque and translucent tints.
TEST(SoftwareFastPathsTest, UprightPicturesDrawnByBandsOfRowsDrawAsSdlDrawsThem) {
    const auto banded = scene_detail::Painted("bands/mixed", 90, 120, [](int x, int y) {
        if (y < 30 || (y >= 100 && y < 104)) {
            return 0u; // clear rows, one run long enough to leave out and one too short
        }
        if (y < 60) {
            return scene_detail::Rgba(200, 40 + x, 90, 255); // opaque rows
        }
        return scene_detail::Rgba(30, 200, 60 + y, (x * 7 + y) % 256); // mixed rows
    });
    const auto opaque = scene_detail::Painted("bands/opaque", 40, 40,
                                              [](int x, int y) { return scene_detail::Rgba(x * 6, y * 6, 120); });
    SoftwareRenderer fast(320, 240);
    PlainSoftwareRenderer plain(320, 240);
    for (Renderer* renderer : {static_cast<Renderer*>(&fast), static_cast<Renderer*>(&plain)}) {
        renderer->BeginFrame(Color{0.2f, 0.3f, 0.4f, 1.0f});
        for (int i = 0; i < 8; ++i) {
            DrawCommand stripe;
            stripe.screen = {0.0f, static_cast<float>(i * 30), 320.0f, 15.0f};
            stripe.tint = Color{0.9f, 0.6f - i * 0.05f, 0.1f, 1.0f};
            renderer->Draw(stripe);
        }
        const struct {
            const Texture* picture;
            Rect source;
            Rect screen;
            Color tint;
        } draws[] = {
            {banded.get(), {0, 0, 90, 120}, {10, 10, 90, 120}, Color::White()},
            {banded.get(), {0, 0, 90, 120}, {110, -40, 90, 120}, Color{0.5f, 1.0f, 0.8f, 1.0f}},
            {banded.get(), {0, 0, 90, 120}, {200, 100, 90, 120}, Color{1.0f, 1.0f, 1.0f, 0.5f}},
            {banded.get(), {0, 25, 90, 50}, {20, 150, 90, 50}, Color::White()},
            {banded.get(), {10, 0, 50, 120}, {250, 0, 50, 120}, Color::White()},
            {banded.get(), {0, 0, 90, 120}, {150.5f, 20, 90, 120}, Color::White()},
            {opaque.get(), {0, 0, 40, 40}, {280, 190, 40, 40}, Color::White()},
        };
        renderer->PushClip({0.0f, 0.0f, 300.0f, 230.0f});
        for (const auto& draw : draws) {
            DrawCommand command;
            command.texture = draw.picture;
            command.source = draw.source;
            command.screen = draw.screen;
            command.tint = draw.tint;
            renderer->Draw(command);
        }
        renderer->PopClip();
        renderer->EndFrame();
    }
    EXPECT_EQ(Differences(fast, plain), "");
}

// Pictures the fast paths draw from their own pixels (upright at their size, upright scaled, turned and
// mirrored into a kept frame) get no copy on SDL's side, which would hold every shown picture twice; one
// that SDL draws itself (turned and scaled) gets its copy.
TEST(SoftwareFastPathsTest, OnlyPicturesSdlDrawsItselfGetACopyOfTheirPixels) {
    const auto picture = scene_detail::Painted("copies/picture", 40, 30, [](int x, int y) {
        return scene_detail::Rgba(x * 6, y * 8, 90, (x + y) % 2 ? 255 : 128);
    });
    SoftwareRenderer fast(320, 240);
    const int before = RendererTexture::LiveCount();
    auto draw = [&](Rect screen, float rotation, bool flipX) {
        fast.BeginFrame(Color::Black());
        DrawCommand command;
        command.texture = picture.get();
        command.source = {0, 0, 40, 30};
        command.screen = screen;
        command.rotation = rotation;
        command.flipX = flipX;
        command.center = {20.0f, 15.0f};
        fast.Draw(command);
        fast.EndFrame();
    };
    draw({10, 10, 40, 30}, 0.0f, false);
    draw({60, 20, 120, 90}, 0.0f, false);
    draw({100, 100, 40, 30}, 30.0f, false);
    draw({100, 100, 40, 30}, 0.0f, true);
    draw({-500, -400, 1100, 1000}, 0.0f, false); // zoomed in past every edge: a frame too large to keep
    EXPECT_EQ(RendererTexture::LiveCount(), before) << "a draw from the picture's own pixels made a copy";
    draw({100, 100, 80, 60}, 30.0f, false);
    EXPECT_EQ(RendererTexture::LiveCount(), before + 1) << "the turned and scaled draw";
}

// A picture with every alpha value, and colours that vary apart from it, over a ground with every value
// of each channel (some of it translucent), drawn plainly, under colour and alpha modulation (a clear tint
// too) and mirrored (which SDL draws itself), and a frame that a background covering the screen wipes the
// clears from.
TEST(SoftwareFastPathsTest, EveryAlphaOverEveryGroundBlendsAsSdlBlendsIt) {
    const auto ramp = scene_detail::Painted("bands/ramp", 256, 40, [](int x, int y) {
        return scene_detail::Rgba((x * 5 + y * 11) % 256, (255 - x + y * 3) % 256, (x * 13 + 7) % 256, x);
    });
    const auto cover = scene_detail::Painted(
        "bands/cover", 340, 260, [](int x, int y) { return scene_detail::Rgba(x % 256, y % 256, (x + y) % 256); });
    SoftwareRenderer fast(320, 240);
    PlainSoftwareRenderer plain(320, 240);
    for (Renderer* renderer : {static_cast<Renderer*>(&fast), static_cast<Renderer*>(&plain)}) {
        renderer->BeginFrame(Color::Black());
        for (int i = 0; i < 256; ++i) {
            DrawCommand row;
            row.screen = {0.0f, static_cast<float>(i) * 240.0f / 256.0f, 320.0f, 1.0f};
            row.tint = Color{i / 255.0f, (255 - i) / 255.0f, (i * 7 % 256) / 255.0f, (128 + i / 2) / 255.0f};
            renderer->Draw(row);
        }
        const Color tints[] = {Color::White(), Color{1.0f, 1.0f, 1.0f, 0.5f}, Color{0.8f, 0.3f, 0.6f, 1.0f},
                               Color{0.2f, 0.9f, 0.5f, 0.7f}, Color{0.6f, 0.2f, 0.9f, 0.0f}};
        for (int t = 0; t < 5; ++t) {
            for (int band = 0; band < 6; ++band) {
                DrawCommand command;
                command.texture = ramp.get();
                command.source = {0.0f, 0.0f, 256.0f, 40.0f};
                command.screen = {static_cast<float>(t * 20 - 10), static_cast<float>(band * 40), 256.0f, 40.0f};
                command.tint = tints[t];
                command.flipX = band == 5;
                renderer->Draw(command);
            }
        }
        renderer->EndFrame();
    }
    EXPECT_EQ(Differences(fast, plain), "");

    // The frame's clear, a camera's clear and a background that covers the screen, so only it shows; and one
    // that leaves rows at the bottom, where the camera's clear still shows.
    for (const float height : {260.0f, 245.0f}) {
        for (Renderer* renderer : {static_cast<Renderer*>(&fast), static_cast<Renderer*>(&plain)}) {
            renderer->BeginFrame(Color::Black());
            renderer->Fill(Color{0.3f, 0.1f, 0.2f, 1.0f});
            DrawCommand background;
            background.texture = cover.get();
            background.source = {0.0f, 0.0f, 340.0f, 260.0f};
            background.screen = {-10.0f, -10.0f, 340.0f, height};
            renderer->Draw(background);
            renderer->EndFrame();
        }
        EXPECT_EQ(Differences(fast, plain), "") << "background " << height << " high";
    }
}

// Smooth and sharp pictures drawn larger and smaller than they are, at whole and fractional places and
// sizes, under tints, inside the screen, past its edges and cut by a clip, upright and turned (a bar across
// the screen too, kept in strips of rows); three times: the second from the kept scaled frames, while SDL
// turns the turned ones, and the third from the kept turned frames as well.
TEST(SoftwareFastPathsTest, ScaledPicturesDrawAsSdlScalesThem) {
    const auto icon = scene_detail::Figure("scaled/icon", 24, 24, 2, FilterMode::Bilinear);
    const auto sharp = scene_detail::Figure("scaled/sharp", 20, 16, 5, FilterMode::Point);
    const auto tile = scene_detail::Painted("scaled/opaque-tile", 13, 9,
                                            [](int x, int y) { return scene_detail::Rgba(x * 19, y * 27, 90); });
    const auto bar = scene_detail::Figure("scaled/bar", 380, 18, 7, FilterMode::Bilinear);
    // Pictures of one colour, drawn as the plain rectangles they are.
    const auto white = scene_detail::Painted(
        "scaled/white", 10, 10, [](int, int) { return scene_detail::Rgba(255, 255, 255); }, FilterMode::Bilinear);
    const auto black =
        scene_detail::Painted("scaled/black", 6, 6, [](int, int) { return scene_detail::Rgba(0, 0, 0); });
    const auto haze = scene_detail::Painted(
        "scaled/haze", 8, 8, [](int, int) { return scene_detail::Rgba(40, 90, 200, 130); }, FilterMode::Bilinear);
    const auto clear = scene_detail::Painted("scaled/clear", 4, 4, [](int, int) { return 0u; });
    const auto glass = scene_detail::Painted("scaled/translucent-sharp", 16, 12, [](int x, int y) {
        return scene_detail::Rgba(200, x * 15, y * 20, (x * 37 + y * 11) % 256);
    });
    SoftwareRenderer fast(320, 240);
    PlainSoftwareRenderer plain(320, 240);
    const struct {
        const Texture* picture;
        Rect screen;
        Color tint;
        Rect part{}; // of the picture; empty for the whole
        float angle = 0.0f;
    } draws[] = {
        {glass.get(), {30, 60, 50, 37}, Color::White()},
        {glass.get(), {300, 100, 50, 37}, Color::White()}, // past the right edge
        {icon.get(), {10, 10, 28, 28}, Color::White()},
        {icon.get(), {50.5f, 12.7f, 28.4f, 27.6f}, Color::White()},
        {icon.get(), {90, 10, 13, 40}, Color{1.0f, 1.0f, 1.0f, 0.6f}},
        {icon.get(), {120, 10, 60, 60}, Color{0.7f, 0.4f, 1.0f, 1.0f}},
        {icon.get(), {300, 220, 28, 28}, Color::White()},
        {icon.get(), {-8, 100, 28, 28}, Color::White()},
        {icon.get(), {190, 90, 40, 40}, Color::White()}, // cut by the clip
        {icon.get(), {230, 150, 28, 28}, Color::White()},
        {sharp.get(), {10, 150, 40, 32}, Color::White()},
        {sharp.get(), {60.4f, 150.6f, 78.3f, 54.2f}, Color::White()},
        {sharp.get(), {150, 160, 33, 21}, Color{1.0f, 1.0f, 1.0f, 0.5f}},
        {sharp.get(), {200, 200, 47, 29}, Color{0.6f, 0.9f, 0.3f, 1.0f}},
        {sharp.get(), {290, 5, 60, 48}, Color::White()},                     // past the right edge
        {sharp.get(), {-17.5f, 200, 41, 30}, Color{1.0f, 1.0f, 1.0f, 0.7f}}, // past the left and bottom edges
        {sharp.get(), {190, 90, 40, 40}, Color::White()},                    // cut by the clip
        {icon.get(), {-400, 10, 28, 28}, Color::White()},                    // wholly off the target
        {tile.get(), {100, 100, 78, 54}, Color::White()},                    // opaque: copied, not blended
        {tile.get(), {250, 210, 78, 54}, Color::White()},
        // Parts of pictures, as a draw cut to the screen asks for them.
        {icon.get(), {20, 120, 30, 22}, Color::White(), {3, 5, 17, 12}},
        {sharp.get(), {70, 200, 25, 30}, Color::White(), {4, 0, 11, 16}},
        {glass.get(), {120, 215, 40, 33}, Color::White(), {2, 3, 9, 8}},
        {glass.get(), {-6, 30, 40, 33}, Color{1.0f, 0.8f, 0.8f, 0.9f}, {0, 1, 15, 10}}, // past the left edge
        {tile.get(), {160, 100, 31, 18}, Color::White(), {5, 2, 8, 7}},
        // Zoomed in past every edge: a frame too large to keep, made for its draw.
        {icon.get(), {-400.5f, -300.2f, 1100, 1000}, Color{1.0f, 1.0f, 1.0f, 0.3f}, {4, 4, 12, 10}},
        {sharp.get(), {-420, -310, 1080, 1010}, Color{1.0f, 1.0f, 1.0f, 0.2f}},
        // Zoomed in so far that the whole frame would pass every budget: only what shows is made.
        {icon.get(), {-1000.5f, -900.2f, 2300, 2200}, Color{1.0f, 1.0f, 1.0f, 0.4f}, {2, 2, 20, 20}},
        {sharp.get(), {-1500, -1300, 2400, 2100}, Color::White()},
        {glass.get(), {-1700, -20, 2300, 2000}, Color{0.8f, 1.0f, 0.9f, 0.9f}},
        {white.get(), {20, 20, 130, 90}, Color::White()},
        {white.get(), {-30, 160, 500, 60}, Color{0.0f, 0.0f, 0.0f, 0.45f}}, // past the edges
        {white.get(), {60.6f, 100.3f, 70.5f, 12.2f}, Color{0.3f, 0.7f, 0.9f, 1.0f}},
        {black.get(), {-200, -100, 900, 700}, Color{1.0f, 1.0f, 1.0f, 0.8f}, {1, 1, 3, 3}},
        {black.get(), {100, 40, 30, 30}, Color::White()},
        {haze.get(), {150, 120, 90, 70}, Color::White()}, // inside: SDL's plain blend
        {haze.get(), {280, 120, 90, 70}, Color::White()}, // past the right edge
        {haze.get(), {20, 180, 90, 40}, Color{0.9f, 0.5f, 1.0f, 0.6f}},
        {clear.get(), {10, 10, 200, 200}, Color::White()},
        {white.get(), {190, 90, 40, 40}, Color{1.0f, 1.0f, 1.0f, 0.5f}}, // cut by the clip: left to SDL
        // Turned about their centres.
        {icon.get(), {40, 30, 45, 36}, Color::White(), {}, 30},
        {icon.get(), {120.4f, 40.7f, 21.3f, 17.9f}, Color{0.6f, 1.0f, 0.7f, 0.8f}, {}, -75},
        {icon.get(), {200, 60, 50, 40}, Color::White(), {4, 3, 20, 16}, 140},
        {sharp.get(), {60, 150, 63, 34}, Color::White(), {}, 210},
        {sharp.get(), {180.5f, 160.25f, 40.5f, 30.5f}, Color{1.0f, 1.0f, 1.0f, 0.5f}, {2, 2, 15, 12}, 12},
        {bar.get(), {-60, 110, 477.3f, 22.6f}, Color{1.0f, 0.9f, 0.8f, 0.9f}, {}, -45},
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (Renderer* renderer : {static_cast<Renderer*>(&fast), static_cast<Renderer*>(&plain)}) {
            renderer->BeginFrame(Color{0.2f, 0.3f, 0.4f, 1.0f});
            DrawStripes(*renderer);
            for (const auto& draw : draws) {
                DrawCommand command;
                command.texture = draw.picture;
                command.source = draw.part.width > 0 ? draw.part
                                                     : Rect{0.0f, 0.0f, static_cast<float>(draw.picture->Width()),
                                                            static_cast<float>(draw.picture->Height())};
                command.screen = draw.screen;
                command.tint = draw.tint;
                command.rotation = draw.angle;
                command.center = {draw.screen.width / 2, draw.screen.height / 2};
                const bool clipped = draw.screen.x == 190;
                if (clipped) {
                    renderer->PushClip({200.0f, 100.0f, 100.0f, 100.0f});
                }
                renderer->Draw(command);
                if (clipped) {
                    renderer->PopClip();
                }
            }
            renderer->EndFrame();
        }
        EXPECT_EQ(Differences(fast, plain), "") << "pass " << pass;
    }
}

// Translucent (and clear) rectangles of every alpha step over a ground of many colours, at whole and fractional
// places, off the edges, empty, and cut by a clip.
TEST(SoftwareFastPathsTest, TranslucentRectanglesBlendAsSdlBlendsThem) {
    SoftwareRenderer fast(320, 240);
    PlainSoftwareRenderer plain(320, 240);
    for (Renderer* renderer : {static_cast<Renderer*>(&fast), static_cast<Renderer*>(&plain)}) {
        renderer->BeginFrame(Color::Black());
        // The ground: every value of each channel somewhere, some of it translucent itself.
        for (int i = 0; i < 256; ++i) {
            DrawCommand column;
            column.screen = {static_cast<float>(i), 0.0f, 1.0f, 240.0f};
            column.tint = Color{i / 255.0f, (255 - i) / 255.0f, (i * 7 % 256) / 255.0f, 1.0f};
            renderer->Draw(column);
        }
        for (int a = 0; a < 255; ++a) {
            DrawCommand fill;
            fill.screen = {static_cast<float>(a % 16) * 20.0f + (a % 3) * 0.4f, static_cast<float>(a / 16) * 15.0f,
                           23.7f, 17.2f};
            fill.tint = Color{(a * 37 % 256) / 255.0f, (a * 91 % 256) / 255.0f, (a * 13 % 256) / 255.0f, a / 255.0f};
            renderer->Draw(fill);
        }
        const Rect odd[] = {{-10.5f, -5.0f, 30.0f, 20.0f},
                            {300.0f, 220.0f, 50.0f, 50.0f},
                            {40.0f, 40.0f, 0.0f, 0.0f},
                            {60.0f, 60.0f, 0.4f, 10.0f}};
        for (const Rect& rect : odd) {
            DrawCommand fill;
            fill.screen = rect;
            fill.tint = Color{0.3f, 0.8f, 0.5f, 0.45f};
            renderer->Draw(fill);
        }
        renderer->PushClip({100.5f, 50.2f, 80.0f, 60.0f});
        DrawCommand clipped;
        clipped.screen = {90.0f, 40.0f, 120.0f, 100.0f};
        clipped.tint = Color{1.0f, 1.0f, 1.0f, 0.3f};
        renderer->Draw(clipped);
        renderer->PopClip();
        renderer->EndFrame();
    }
    EXPECT_EQ(Differences(fast, plain), "");
}

} // namespace
} // namespace engine::test
