// The menu device's settings page: the two volume sliders and the on/off toggles of the game options
// kept in the save, and on the desktop full screen, running in the background and leaving the game,
// kept in stored preferences.
#include "core/save/VelkSaveData.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "menus/VelkZarnPad.h"
#include "menus/ZarnPadMotion.h"
#include "overworld/menus/MenuSounds.h"
#include "platform/SteamResolution.h"
#include "platform/UIMargins.h"
#include "services/music/MusicPlayer.h"

namespace {

// The target rate while `settingsLowFPS` is on; switching it off goes back to `kFrameRate`.
constexpr int kLowFrameRate = 35;
constexpr int kFrameRate = 60;
constexpr int kWindowWidth = 1334;
constexpr int kWindowHeight = 750;
constexpr float kPreviewSeconds = 0.1f;
constexpr const char* kFullScreenKey = "FULLSCREEN";

} // namespace

// Rearranges the 2 x 2 grid that the template built. Full screen stands where the gyroscope was
// and background where the low frame rate was. Leaving the game takes (200, -150), the old place
// of the typing sound, which moves up to (200, -10).
void VelkZarnPad::ApplyDesktopSettingsLayout() {
    for (Toggle shown : {kFullscreen, kExitGame, kBackground}) {
        ZarnPadMotion::Show(settingsToggles[shown]);
    }
    for (Toggle hidden : {kGyroscope, kLowFPS, kSpeedStat}) {
        ZarnPadMotion::Hide(settingsToggles[hidden]);
    }
    // The speed toggle is hidden but still holds its position. It is only read and never moved, so
    // running this again gives the same layout.
    if (settingsToggles[kTextSFX] && settingsToggles[kSpeedStat]) {
        auto* from = settingsToggles[kSpeedStat]->GetComponent<engine::RectTransform>();
        auto* to = settingsToggles[kTextSFX]->GetComponent<engine::RectTransform>();
        if (from && to) {
            to->SetAnchoredPosition(from->anchoredPosition());
        }
    }
}

void VelkZarnPad::SettingsButtonPressed() {
    if (margins) {
        margins->AnimateIn(0.1f);
    }
    // The press is dropped while the opening tween runs, another page or the save box is up, the
    // scene is locked or the header timer is still counting.
    if (engine::Tweens::IsPlaying(kOpeningId) || ZarnPadMotion::Shown(settingsScreen) ||
        ZarnPadMotion::Shown(partySubMenu) || ZarnPadMotion::Shown(profileSubMenu) ||
        ZarnPadMotion::Shown(databaseSubMenu) || ZarnPadMotion::Shown(saveBox) || sceneLocked || headerTimer > 0) {
        return;
    }
    // The sliders and game toggles read their values from the save, so without one the page stays
    // closed.
    const VelkSaveData* save = VelkSaveData::current.get();
    if (!save) {
        return;
    }
    MenuSounds::Play("Open", 2);
    // Set without notifying: a notified change would run the slider's handler, which plays a click
    // and writes the save.
    if (settingsSliders[0]) {
        settingsSliders[0]->SetValueWithoutNotify(save->settingsSFXVolume);
    }
    if (settingsSliders[1]) {
        settingsSliders[1]->SetValueWithoutNotify(save->settingsMusicVolume);
    }
    ShowToggle(kGyroscope, save->settingsGyroscope);
    ShowToggle(kTextSFX, save->settingsTextSFX);
    ShowToggle(kLowFPS, save->settingsLowFPS);
    ShowToggle(kSpeedStat, save->settingsSpeedStat);
    ShowWindowToggles();
    ZarnPadMotion::Show(settingsScreen);
    PlaceCursor("settings_sfx");
}

// Only changes the picture. Index 0 is the on sprite and 1 the off sprite, the order in which the
// template fills the pair.
void VelkZarnPad::ShowToggle(Toggle toggle, bool on) {
    if (settingsToggles[toggle]) {
        settingsToggles[toggle]->SetSprite(settingsTogglesSprites[on ? 0 : 1]);
    }
}

// `option` is a reference into the current save, so the flip lands there directly. Callers check
// that a save exists before they form it.
void VelkZarnPad::FlipGameToggle(bool& option, Toggle toggle) {
    MenuSounds::Play("CLOCK", 1);
    option = !option;
    ShowToggle(toggle, option);
}

void VelkZarnPad::SettingsToggleGyroscope() {
    if (VelkSaveData::current) {
        FlipGameToggle(VelkSaveData::current->settingsGyroscope, kGyroscope);
    }
}

void VelkZarnPad::SettingsToggleTextSFX() {
    if (VelkSaveData::current) {
        FlipGameToggle(VelkSaveData::current->settingsTextSFX, kTextSFX);
    }
}

// This one drives the low frame rate option.
void VelkZarnPad::SettingsToggleIpadBG() {
    if (VelkSaveData::current) {
        FlipGameToggle(VelkSaveData::current->settingsLowFPS, kLowFPS);
        // Read after the flip, so switching the option on asks for 35 frames and switching it off
        // for 60.
        engine::Time::SetTargetFrameRate(VelkSaveData::current->settingsLowFPS ? kLowFrameRate : kFrameRate);
    }
}

void VelkZarnPad::SettingsToggleIgnoreSpeed() {
    if (VelkSaveData::current) {
        FlipGameToggle(VelkSaveData::current->settingsSpeedStat, kSpeedStat);
    }
}

void VelkZarnPad::SettingsToggleFullscreen() {
    MenuSounds::Play("CLOCK", 1);
    // The wanted state is worked out once, so that the request, the sprite and the stored
    // preference all agree.
    const bool full = !engine::Screen::fullScreen();
    SteamResolution::DelayForToggle();
    engine::Screen::SetResolution(kWindowWidth, kWindowHeight, full);
    ShowToggle(kFullscreen, full);
    engine::Preferences::SetInt(kFullScreenKey, full ? 1 : 0);
}

void VelkZarnPad::SettingsToggleBackground() {
    MenuSounds::Play("CLOCK", 1);
    const bool run = !engine::Application::runInBackground();
    engine::Application::SetRunInBackground(run);
    ShowToggle(kBackground, run);
    engine::Preferences::SetInt(kBackgroundKey, run ? 1 : 0);
}

void VelkZarnPad::SettingsToggleExitGame() {
    MenuSounds::Play("CLOCK", 1);
    engine::Application::Quit();
}

void VelkZarnPad::SettingsMusicVolumeSliderChanged() {
    MenuSounds::Play("OLD-CLICK", 1);
    if (VelkSaveData::current && settingsSliders[1]) {
        VelkSaveData::current->settingsMusicVolume = settingsSliders[1]->value();
    }
    // The player is told without being handed a value, so the save has to hold the new volume
    // before this call.
    if (MusicPlayer::instance) {
        MusicPlayer::instance->MusicVolumeChanged();
    }
}

void VelkZarnPad::SettingsSFXVolumeSliderChanged() {
    if (!VelkSaveData::current || !settingsSliders[0]) {
        return;
    }
    // The volume always follows the slider; only the preview click is held to one per 0.1 s.
    VelkSaveData::current->settingsSFXVolume = settingsSliders[0]->value();
    if (sfxPreviewTimer <= 0) {
        // Restarts the wait before the next click: a change 0.04 s later still moves the volume
        // but makes no sound.
        sfxPreviewTimer = kPreviewSeconds;
        MenuSounds::Play("OLD-CLICK", 1);
    }
}
