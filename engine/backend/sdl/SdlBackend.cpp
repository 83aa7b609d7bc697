#include "engine/backend/sdl/SdlBackend.h"

#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlFingers.h"
#include "engine/backend/sdl/SdlGamepads.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/backend/sdl/SdlMixerAudioDevice.h"
#include "engine/backend/sdl/WindowRenderer.h"
#include "engine/input/Clipboard.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/Input.h"
#include "engine/input/MousePointer.h"
#include "engine/input/SystemLinks.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace engine {

namespace {

// SDL numbers buttons left 1, middle 2, right 3; the game reads left 0, right 1, middle 2.
int GameButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

constexpr std::size_t kMaxModelLength = 128;

// The machine's product name where Linux tells it, else the platform's name.
std::string DesktopModel() {
    std::ifstream file("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    std::getline(file, model);
    model.resize(std::min(model.size(), kMaxModelLength));
    std::erase_if(model, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    while (!model.empty() && model.back() == ' ') {
        model.pop_back();
    }
    return model.empty() ? std::string(SDL_GetPlatform()) : model;
}

// Without a display SDL falls back to drivers that show nothing; a player would face a game running unseen.
// Those drivers are used only when the environment asks for them by name (SDL_VIDEODRIVER).
bool HasDisplay() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return (driver != "offscreen" && driver != "dummy") || (chosen && *chosen);
}

std::string SystemClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

} // namespace

SdlBackend::SdlBackend(int width, int height, const std::string& title) {
    Input::Reset();
    Gyroscope::Reset();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("[SdlBackend] - cannot start SDL video: ") + SDL_GetError());
        return;
    }
    if (!HasDisplay()) {
        Log::Error("[SdlBackend] - there is no display to open a window on");
        return;
    }
    // Hidden until its renderer exists: making an OpenGL renderer can replace the window by a new one, and a
    // window shown before that could be closed by the player while it is being replaced.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) {
        Log::Error(std::string("[SdlBackend] - cannot open a window: ") + SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<WindowRenderer>(window_, width, height);
    if (!renderer_->IsReady()) {
        return;
    }
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        Screen::SetDpi(dpi);
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        Screen::SetDisplayResolution({desktop.w, desktop.h});
    }
    Graphics::SetRenderer(renderer_.get());
    Screen::SetResolutionHandler([this](int w, int h, bool full) { ApplyResolution(w, h, full); });
    audio_ = std::make_unique<SdlMixerAudioDevice>();
    Audio::SetDevice(audio_.get());
    gamepads_ = std::make_unique<SdlGamepads>();
    fingers_ = std::make_unique<SdlFingers>();
    Clipboard::SetHandlers(SystemClipboardText, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    SystemLinks::SetOpener([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
    MousePointer::SetHandler([](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
    DeviceInfo::SetDeviceModel(DesktopModel());
    // Text input stays on for the whole run: only a focused input field reads the typed text, and desktops
    // have no on-screen keyboard that starting and stopping would show and hide.
    SDL_StartTextInput();
    SDL_ShowWindow(window_);
    frequency_ = SDL_GetPerformanceFrequency();
    start_ = SDL_GetPerformanceCounter();
}

SdlBackend::~SdlBackend() {
    Screen::SetResolutionHandler({});
    Clipboard::SetHandlers({}, {});
    SystemLinks::SetOpener({});
    MousePointer::SetHandler({});
    gamepads_.reset();
    if (audio_) {
        Audio::SetDevice(nullptr);
        audio_.reset();
    }
    if (Graphics::renderer() == renderer_.get()) {
        Graphics::SetRenderer(nullptr);
    }
    renderer_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::IsReady() const {
    return window_ && renderer_ && renderer_->IsReady();
}

double SdlBackend::Clock() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(frequency_);
}

void SdlBackend::WaitForNextFrame(int targetFrameRate) {
    // One clock paces the frames: the display's, when presenting waits for it and it runs at the target
    // rate; otherwise this one, sleeping to the next frame.
    if (renderer_ && renderer_->HasVsync() && DisplayRate() == targetFrameRate) {
        return;
    }
    const double period = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    // Whole milliseconds of sleep while more than two are left, then short waits to the due time.
    for (double left = nextFrame_ - Clock(); left > 0.0; left = nextFrame_ - Clock()) {
        if (left > 0.002) {
            SDL_Delay(static_cast<Uint32>(left * 1000.0) - 1);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    // After a stall the schedule starts again from now instead of racing to catch up.
    nextFrame_ = std::max(nextFrame_, Clock() - period) + period;
}

int SdlBackend::DisplayRate() const {
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    return SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
}

void SdlBackend::PollInput() {
    Input::BeginFrame();
    if (!gamepads_) {
        return; // not ready: there is no window to have events
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (gamepads_->Handle(event) || fingers_->Handle(event)) {
            continue;
        }
        switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat) {
                if (Key key = SdlKeys::FromScancode(event.key.keysym.scancode); key != Key::None) {
                    Input::SetKey(key, event.type == SDL_KEYDOWN);
                }
            }
            break;
        case SDL_TEXTINPUT:
            Input::AddInputString(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            Input::SetMousePosition(
                {static_cast<float>(event.motion.x), static_cast<float>(Screen::height() - event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (int button = GameButton(event.button.button); button >= 0) {
                Input::SetMousePosition(
                    {static_cast<float>(event.button.x), static_cast<float>(Screen::height() - event.button.y)});
                Input::SetMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Input::ReleaseAll();
                fingers_->Clear();
                SystemLinks::ReportPauseChange();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SystemLinks::ReportPauseChange();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
            }
            break;
        default:
            break;
        }
    }
}

void SdlBackend::Present() {
    Graphics::RenderFrame();
}

void SdlBackend::ApplyResolution(int width, int height, bool fullScreen) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
        SDL_SetWindowSize(window_, width, height);
    }
    if (renderer_->Resize(width, height)) {
        Screen::SetSize(width, height, fullScreen);
    }
}

} // namespace engine
