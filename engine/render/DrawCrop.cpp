#include "engine/render/DrawCrop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

bool Finite(const DrawCommand& command) {
    const Rect& q = command.screen;
    const Rect& s = command.source;
    for (const float value : {q.x, q.y, q.width, q.height, s.x, s.y, s.width, s.height, command.rotation,
                              command.center.x, command.center.y}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

// A part of one axis of the quad to draw, and the source it shows.
struct Piece {
    double quad0, quad1;
    double source0, source1;
};

// One axis of a picture: the quad from `quad0` (size `quadSize`) shows the source from `source0` (size
// `sourceSize`), mirrored when `flip`, and only [visible0, visible1] of the quad can show.
std::vector<Piece> CutPicture(double quad0, double quadSize, double source0, double sourceSize, bool flip,
                              double visible0, double visible1) {
    const double span = quadSize / sourceSize; // screen pixels per source pixel
    const double sourceEnd = source0 + sourceSize;
    // Source units from the quad's leading edge, and back.
    const auto toSource = [&](double along) { return flip ? sourceEnd - along : source0 + along; };
    const auto toQuad = [&](double source) { return quad0 + (flip ? sourceEnd - source : source - source0) * span; };
    double from = toSource((visible0 - quad0) / span);
    double to = toSource((visible1 - quad0) / span);
    if (flip) {
        std::swap(from, to);
    }
    std::vector<Piece> pieces;
    if (span <= DrawCrop::kMaxWholePixelSpan) {
        // Whole pixels, and one more each side so that smooth filtering reads the neighbours it read before.
        const double first = std::max(std::floor(from) - 1.0, source0);
        const double last = std::min(std::ceil(to) + 1.0, sourceEnd);
        const double a = toQuad(first);
        const double b = toQuad(last);
        pieces.push_back({std::min(a, b), std::max(a, b), first, last});
        return pieces;
    }
    // Each pixel alone, stretched over what shows of it: one pixel stretched shows its one colour.
    for (double pixel = std::floor(from); pixel < to; pixel += 1.0) {
        const double a = toQuad(std::max(pixel, source0));
        const double b = toQuad(std::min(pixel + 1.0, sourceEnd));
        const double shown0 = std::max(std::min(a, b), visible0);
        const double shown1 = std::min(std::max(a, b), visible1);
        if (shown0 < shown1) {
            pieces.push_back({shown0, shown1, pixel, pixel + 1.0});
        }
    }
    return pieces;
}

} // namespace

void DrawCrop::ToVisible(const DrawCommand& command, const Rect& area, std::vector<DrawCommand>& pieces) {
    pieces.clear();
    if (!Finite(command)) {
        return;
    }
    const Rect& quad = command.screen;
    const Rect& source = command.source;
    if (quad.width <= 0.0f || quad.height <= 0.0f ||
        (command.texture && (source.width <= 0.0f || source.height <= 0.0f))) {
        pieces.push_back(command);
        return;
    }
    // The area seen from the quad's own upright frame: turned back about the turning point.
    const double px = static_cast<double>(quad.x) + command.center.x;
    const double py = static_cast<double>(quad.y) + command.center.y;
    const double radians = static_cast<double>(command.rotation) * (std::numbers::pi / 180.0);
    const double c = command.rotation == 0.0f ? 1.0 : std::cos(radians);
    const double s = command.rotation == 0.0f ? 0.0 : std::sin(radians);
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const double ax : {static_cast<double>(area.x), static_cast<double>(area.xMax())}) {
        for (const double ay : {static_cast<double>(area.y), static_cast<double>(area.yMax())}) {
            const double dx = ax - px;
            const double dy = ay - py;
            left = std::min(left, px + dx * c + dy * s);
            right = std::max(right, px + dx * c + dy * s);
            top = std::min(top, py - dx * s + dy * c);
            bottom = std::max(bottom, py - dx * s + dy * c);
        }
    }
    const double quadRight = static_cast<double>(quad.x) + quad.width;
    const double quadBottom = static_cast<double>(quad.y) + quad.height;
    const double v0x = std::max(left, static_cast<double>(quad.x));
    const double v1x = std::min(right, quadRight);
    const double v0y = std::max(top, static_cast<double>(quad.y));
    const double v1y = std::min(bottom, quadBottom);
    if (v0x >= v1x || v0y >= v1y) {
        return;
    }
    const bool within = v0x <= quad.x && v1x >= quadRight && v0y <= quad.y && v1y >= quadBottom;
    // An upright picture at its own size is cut to the target exactly by the graphics library, and drawn
    // whole it keeps the row-by-row fast path.
    const bool atOwnSize = command.texture && command.rotation == 0.0f && !command.flipX && !command.flipY &&
                           quad.width == source.width && quad.height == source.height;
    if (within || atOwnSize) {
        pieces.push_back(command);
        return;
    }
    std::vector<Piece> columns{{v0x, v1x, 0.0, 0.0}};
    std::vector<Piece> rows{{v0y, v1y, 0.0, 0.0}};
    if (command.texture) {
        columns = CutPicture(quad.x, quad.width, source.x, source.width, command.flipX, v0x, v1x);
        rows = CutPicture(quad.y, quad.height, source.y, source.height, command.flipY, v0y, v1y);
    }
    for (const Piece& row : rows) {
        for (const Piece& column : columns) {
            DrawCommand cut = command;
            if (command.texture) {
                cut.source = {static_cast<float>(column.source0), static_cast<float>(row.source0),
                              static_cast<float>(column.source1 - column.source0),
                              static_cast<float>(row.source1 - row.source0)};
            }
            cut.screen = {static_cast<float>(column.quad0), static_cast<float>(row.quad0),
                          static_cast<float>(column.quad1 - column.quad0), static_cast<float>(row.quad1 - row.quad0)};
            cut.center = {static_cast<float>(px - column.quad0), static_cast<float>(py - row.quad0)};
            pieces.push_back(cut);
        }
    }
}

} // namespace engine
