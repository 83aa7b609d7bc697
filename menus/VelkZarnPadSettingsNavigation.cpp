// The settings page's desktop edition: the full screen, leave-the-game and background toggles show the
// window's state as the page opens.
#include "engine/core/Application.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "menus/VelkZarnPad.h"
#include "platform/Edition.h"

void VelkZarnPad::ShowWindowToggles() {
    if (!Edition::IsDesktop()) {
        return;
    }
    ShowToggle(kFullscreen, engine::Screen::fullScreen());
    ShowToggle(kExitGame, true);
    ShowToggle(kBackground, engine::Application::runInBackground());
    engine::Preferences::SetInt(kBackgroundKey, engine::Application::runInBackground() ? 1 : 0);
}
