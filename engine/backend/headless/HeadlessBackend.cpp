/*
 * Runs the engine without a window, counting frames instead of waiting and applying scripted
 * input. The constructor resets the global input, clipboard, link and screen state, and installs a
 * renderer and a resolution handler only when drawing is asked for. The destructor takes both out
 * again.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Time.h"
#include "engine/input/Clipboard.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/Input.h"
#include "engine/input/SystemLinks.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

namespace {
constexpr float kDesktopDpi = 96.0f;
}

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(Options options) {
    Input::Reset();
    Gyroscope::Reset();
    Clipboard::SetHandlers({}, {});
    Clipboard::SetText({});
    SystemLinks::SetOpener({});
    SystemLinks::Reset();
    DeviceInfo::SetDeviceModel("Headless");
    Screen::SetDpi(kDesktopDpi);
    Screen::SetDisplayResolution({options.width, options.height});
    Screen::SetResolutionHandler({});
    Screen::SetSize(options.width, options.height, false);
    if (!options.draw) {
        return;
    }
    renderer_ = std::make_unique<SoftwareRenderer>(options.width, options.height);
    // A width of 0 marks a renderer that could not be set up.
    if (renderer_->Width() == 0) {
        renderer_.reset();
        ready_ = false;
        return;
    }
    Graphics::SetRenderer(renderer_.get());
    Screen::SetResolutionHandler([this](int width, int height, bool fullScreen) {
        // The screen takes the new size only once the renderer has accepted it, so the two stay in
        // step.
        if (renderer_->Resize(width, height)) {
            Screen::SetSize(width, height, fullScreen);
        }
    });
}

HeadlessBackend::~HeadlessBackend() {
    if (!renderer_) {
        return;
    }
    Screen::SetResolutionHandler({});
    // Another renderer may have been set since, and that one must stay.
    if (Graphics::renderer() == renderer_.get()) {
        Graphics::SetRenderer(nullptr);
    }
}

void HeadlessBackend::WaitForNextFrame(int) {
    // Clock is derived from this count, so 60 calls advance it by one second whatever rate is
    // asked for.
    ++frames_;
}

void HeadlessBackend::PollInput() {
    Input::BeginFrame();
    script_.Apply(Time::frameCount());
}

void HeadlessBackend::Present() {
    if (renderer_) {
        Graphics::RenderFrame();
    }
}

} // namespace engine
