/*
 * Watches the window from frame to frame and corrects its shape once resizing has settled. Each
 * change of size restarts the count, so a window still being dragged is left alone. The size last
 * applied is remembered, which stops the keeper from answering its own correction. The preference
 * timer runs separately, in full screen too.
 */
#include "platform/SteamResolution.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "platform/Edition.h"

#include <string>

void SteamResolution::Start() {
    if (!Edition::IsDesktop()) {
        return;
    }
    lastWidth = lastHeight = appliedWidth = appliedHeight = 0;
    instance = engine::Ref<SteamResolution>(this);
}

void SteamResolution::Update() {
    if (!Edition::IsDesktop()) {
        return;
    }
    if (!engine::Screen::fullScreen()) {
        KeepSixteenByNine();
    }
    updatePrefsTimer += engine::Time::deltaTime();
    if (updatePrefsTimer >= 1.0f) {
        updatePrefsTimer = 0;
        engine::Preferences::SetInt("FULLSCREEN", engine::Screen::fullScreen() ? 1 : 0);
    }
}

void SteamResolution::KeepSixteenByNine() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width == lastWidth && height == lastHeight) {
        timeSinceLastChange += engine::Time::deltaTime();
    } else {
        timeSinceLastChange = 0;
        lastWidth = width;
        lastHeight = height;
    }
    // A minimised window reports no height; there is nothing to fit then.
    if (timeSinceLastChange < 1.0f || height < 1 || (width == appliedWidth && height == appliedHeight)) {
        return;
    }
    // 0.5625 is 9 / 16: a height of 900 gives a width of 1600. The last argument keeps the window
    // out of full screen.
    engine::Screen::SetResolution(static_cast<int>(static_cast<float>(height) / 0.5625f), height, false);
    // The size is read back from the screen, and storing it as last seen too keeps this change
    // from counting as a new resize.
    appliedWidth = lastWidth = engine::Screen::width();
    appliedHeight = lastHeight = engine::Screen::height();
    timeSinceLastChange = 0;
    engine::Log::Info("Resolution set to " + std::to_string(appliedWidth) + "x" + std::to_string(appliedHeight));
}

void SteamResolution::DelayForToggle() {
    // The instance is set by Start on the desktop edition only, so elsewhere this does nothing.
    if (SteamResolution* keeper = instance.get()) {
        keeper->timeSinceLastChange = kToggleWait;
        keeper->updatePrefsTimer = kToggleWait;
    }
}
