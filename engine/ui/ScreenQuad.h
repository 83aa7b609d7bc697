// The on-screen rectangle of one element (canvas graphic or sprite widget) in renderer pixels, origin
// top-left, turning about its pivot; parts of it (a fill, a line of text) become draw commands.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Rect.h"

namespace engine {

struct ScreenQuad {
    Vector2 origin; // top-left corner before turning
    Vector2 size;
    Vector2 center;        // rotation centre (the pivot), relative to `origin`
    float rotation = 0.0f; // degrees, clockwise on screen
    bool flipX = false;
    bool flipY = false;

    // A quad of `size` pixels whose pivot (fractions, y up) lands on `anchor`; a mirrored quad turns
    // about the mirrored pivot, as a negative scale would.
    static ScreenQuad Around(Vector2 anchor, Vector2 size, Vector2 pivot, float rotation, bool mirrorX, bool mirrorY) {
        const float pivotX = mirrorX ? 1.0f - pivot.x : pivot.x;
        const float pivotY = mirrorY ? 1.0f - pivot.y : pivot.y;
        ScreenQuad quad;
        quad.size = size;
        quad.center = {pivotX * size.x, (1.0f - pivotY) * size.y};
        quad.origin = {anchor.x - quad.center.x, anchor.y - quad.center.y};
        quad.rotation = rotation;
        quad.flipX = mirrorX;
        quad.flipY = mirrorY;
        return quad;
    }

    // `part` in pixels from the quad's top-left corner, before flipping; a flipped quad mirrors where
    // its parts land as well as their pictures.
    DrawCommand Part(const Rect& part) const {
        Rect placed = part;
        if (flipX) {
            placed.x = size.x - part.x - part.width;
        }
        if (flipY) {
            placed.y = size.y - part.y - part.height;
        }
        DrawCommand command;
        command.screen = {origin.x + placed.x, origin.y + placed.y, placed.width, placed.height};
        command.center = {center.x - placed.x, center.y - placed.y};
        command.rotation = rotation;
        command.flipX = flipX;
        command.flipY = flipY;
        return command;
    }
    DrawCommand Whole() const { return Part({0.0f, 0.0f, size.x, size.y}); }
};

} // namespace engine
