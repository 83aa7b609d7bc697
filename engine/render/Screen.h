// The screen the game draws to: size in pixels, dpi, orientation and full-screen state. Backends report
// what the display really is; the game asks for changes through SetResolution.
#pragma once

#include <functional>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The orientations the screen may turn to while its orientation is AutoRotation.
struct AutoRotation {
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeLeft = true;
    bool landscapeRight = true;
};

struct Resolution {
    int width = 0;
    int height = 0;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Width over height as a real number, the shape from which the game picks its layouts (a 4:3 window,
    // 1024 x 768, is the tablet class); 0 before any size is known.
    static double aspectRatio() { return height_ > 0 ? static_cast<double>(width_) / height_ : 0.0; }
    // Dots per inch of the display; backends without a display report a desktop's 96.
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreen(bool fullScreen) { SetResolution(width_, height_, fullScreen); }
    static ScreenOrientation orientation() { return orientation_; }
    static void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
    static AutoRotation autoRotation() { return autoRotation_; }
    static void SetAutoRotation(AutoRotation allowed) { autoRotation_ = allowed; }
    // The display's own size (the desktop's), as opposed to the game's window.
    static Resolution currentResolution() { return display_; }

    // Asks the backend for a window of this size; sizes outside 1 to 8192 are refused with a log line.
    static void SetResolution(int width, int height, bool fullScreen);

    // Backend side. The handler carries out SetResolution and reports the outcome through SetSize.
    using ResolutionHandler = std::function<void(int width, int height, bool fullScreen)>;
    static void SetResolutionHandler(ResolutionHandler handler) { handler_ = std::move(handler); }
    static void SetSize(int width, int height, bool fullScreen);
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static void SetDisplayResolution(Resolution display) { display_ = display; }

private:
    static inline int width_ = 1334;
    static inline int height_ = 750;
    static inline float dpi_ = 96.0f;
    static inline bool fullScreen_ = false;
    static inline ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    static inline AutoRotation autoRotation_;
    static inline Resolution display_{1334, 750};
    static inline ResolutionHandler handler_;
};

} // namespace engine
