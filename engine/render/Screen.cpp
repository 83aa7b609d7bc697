/*
 * Checks a requested resolution and hands it to the backend's handler, or stores it directly when
 * no handler is set. With a handler the stored size stays as it was until SetSize is called, which
 * does no range check.
 */
#include "engine/render/Screen.h"

#include "engine/log/Log.h"

#include <string>

namespace engine {

namespace {
constexpr int kMaxSide = 8192;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("[Screen] - resolution out of range: " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    if (handler_) {
        handler_(width, height, fullScreen);
    } else {
        SetSize(width, height, fullScreen);
    }
}

void Screen::SetSize(int width, int height, bool fullScreen) {
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
}

} // namespace engine
