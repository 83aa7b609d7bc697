// The settings page: when it may open, the game toggles and the frame rate, the two sliders and their
// clicks, and the desktop's window toggles with their stored preferences.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "platform/UIMargins.h"
#include "tests/menus/ZarnPadWorld.h"

#include <gtest/gtest.h>

namespace {

// Presses the settings page's controls and reads the result back from where it must arrive: the
// toggle's sprite, the save, the engine's own state and, on the desktop, the stored preferences.
// OpenSettings brings the page up and forgets the sounds so far, so that a test's counts begin
// with its own presses. The frame rate and running in the background belong to the whole engine
// and outlive a test, which is why the teardown sets them again.
class ZarnPadSettingsTest : public ZarnPadWorld {
protected:
    void TearDown() override {
        engine::Time::SetTargetFrameRate(-1);
        engine::Application::SetRunInBackground(true);
        ZarnPadWorld::TearDown();
    }
    // The failed assertion leaves only this helper, not the test that called it. The sounds are
    // forgotten last, so the page's own opening is not counted.
    void OpenSettings() {
        OpenDevice();
        Press(pad()->settingsButton);
        ASSERT_TRUE(ShownObject(pad()->settingsScreen));
        ForgetSounds();
    }
    // Reads the picture and not the save, so a toggle that changes its option without redrawing is
    // noticed.
    bool ShowsOn(VelkZarnPad::Toggle toggle) {
        return pad()->settingsToggles[toggle]->sprite() == pad()->settingsTogglesSprites[0];
    }
    // Margins not yet made count as out.
    bool MarginsIn() { return pad()->margins && pad()->margins->gameObject().activeSelf(); }
};

TEST_F(ZarnPadSettingsTest, RefusedDuringTheOpeningAndOverAPageYetTheMarginsComeIn) {
    StartOnPlainMap();
    PressDeviceButton();
    VelkZarnPad& device = *pad();
    // The main buttons are due by 1.3 s, yet at 1.5 s the opening still refuses the page.
    RunSeconds(1.5f);
    device.SettingsButtonPressed();
    EXPECT_FALSE(ShownObject(device.settingsScreen)) << "the opening still plays";
    EXPECT_TRUE(MarginsIn());
    RunSeconds(0.35f);
    Press(device.databaseButton);
    RunFrames(1);
    // Drops whatever the press on the database played, so an "Open" found below can only come from
    // the settings.
    ForgetSounds();
    device.SettingsButtonPressed();
    EXPECT_FALSE(ShownObject(device.settingsScreen)) << "the database is open";
    EXPECT_FALSE(SoundPlayed("Open"));
    Press(device.exitButton);
    RunSeconds(0.2f);
    EXPECT_FALSE(MarginsIn());
    device.SettingsButtonPressed();
    EXPECT_TRUE(ShownObject(device.settingsScreen));
    EXPECT_TRUE(MarginsIn());
    device.SettingsButtonPressed();
    // The count covers the three calls since the sounds were forgotten: refused over the database,
    // accepted, refused again.
    EXPECT_EQ(TimesPlayed("Open"), 1) << "a second press while open is refused";
}

TEST_F(ZarnPadSettingsTest, GameTogglesFlipTheSaveAndTheLowFrameRateSetsTheEngineAtOnce) {
    StartOnPlainMap();
    VelkSaveData& save = *VelkSaveData::current;
    // One option on and one off before the page is built, which shows that the sprites follow the
    // save.
    save.settingsGyroscope = true;
    save.settingsSpeedStat = false;
    OpenSettings();
    VelkZarnPad& device = *pad();
    EXPECT_TRUE(ShowsOn(VelkZarnPad::kGyroscope));
    EXPECT_FALSE(ShowsOn(VelkZarnPad::kSpeedStat));
    EXPECT_FALSE(Shown(device.settingsToggles[VelkZarnPad::kFullscreen]));
    Press(device.settingsToggles[VelkZarnPad::kLowFPS]);
    EXPECT_TRUE(save.settingsLowFPS);
    // Read without running a frame, so the press itself has to set the rate.
    EXPECT_EQ(engine::Time::targetFrameRate(), 35);
    EXPECT_TRUE(ShowsOn(VelkZarnPad::kLowFPS));
    Press(device.settingsToggles[VelkZarnPad::kLowFPS]);
    EXPECT_FALSE(save.settingsLowFPS);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    Press(device.settingsToggles[VelkZarnPad::kGyroscope]);
    Press(device.settingsToggles[VelkZarnPad::kTextSFX]);
    Press(device.settingsToggles[VelkZarnPad::kSpeedStat]);
    EXPECT_FALSE(save.settingsGyroscope);
    EXPECT_FALSE(save.settingsTextSFX);
    EXPECT_TRUE(save.settingsSpeedStat);
    EXPECT_TRUE(ShowsOn(VelkZarnPad::kSpeedStat));
    // Two presses on the low frame rate and one on each of three other toggles: 2 + 3 = 5.
    EXPECT_EQ(TimesPlayed("CLOCK"), 5);
}

TEST_F(ZarnPadSettingsTest, TheSoundSliderKeepsItsLastValueAndClicksOncePerTenthOfASecond) {
    StartOnPlainMap();
    OpenSettings();
    VelkZarnPad& device = *pad();
    engine::Slider& sfx = *device.settingsSliders[0];
    EXPECT_FLOAT_EQ(sfx.value(), 0.5f);
    // Ten changes from 0.53 to 0.8 with no frame between them, so no time passes: only the first
    // clicks, while the save ends at the last value.
    for (int step = 1; step <= 10; ++step) {
        sfx.SetValue(0.5f + 0.03f * static_cast<float>(step));
    }
    EXPECT_EQ(TimesPlayed("OLD-CLICK"), 1);
    EXPECT_FLOAT_EQ(VelkSaveData::current->settingsSFXVolume, 0.8f);
    // Seven frames are about 0.117 s; six would lie right on the limit of 0.1 s.
    RunFrames(7);
    sfx.SetValue(0.2f);
    EXPECT_EQ(TimesPlayed("OLD-CLICK"), 2) << "the next click after 0.1 s";
    EXPECT_FLOAT_EQ(VelkSaveData::current->settingsSFXVolume, 0.2f);

    ForgetSounds();
    engine::Slider& music = *device.settingsSliders[1];
    // The music slider has no such limit: four changes in one frame click four times.
    for (int step = 1; step <= 4; ++step) {
        music.SetValue(0.1f * static_cast<float>(step));
    }
    EXPECT_EQ(TimesPlayed("OLD-CLICK"), 4);
    EXPECT_FLOAT_EQ(VelkSaveData::current->settingsMusicVolume, 0.4f);
}

TEST_F(ZarnPadSettingsTest, DesktopFullScreenAlternatesAtTheWindowSizeAndIsStored) {
    edition.Select(true);
    StartOnPlainMap();
    engine::Screen::SetResolution(1334, 750, false);
    OpenDevice();
    VelkZarnPad& device = *pad();
    device.SettingsButtonPressed();
    ASSERT_TRUE(ShownObject(device.settingsScreen));
    for (VelkZarnPad::Toggle shown :
         {VelkZarnPad::kTextSFX, VelkZarnPad::kFullscreen, VelkZarnPad::kExitGame, VelkZarnPad::kBackground}) {
        EXPECT_TRUE(Shown(device.settingsToggles[shown])) << shown;
    }
    EXPECT_FALSE(Shown(device.settingsToggles[VelkZarnPad::kGyroscope]));
    EXPECT_FALSE(ShowsOn(VelkZarnPad::kFullscreen));
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(engine::Preferences::GetInt("BACKGROUND", -1), 1);
    // On, off and on again. The last press leaves the screen full, so the test ends by setting the
    // window back.
    for (const bool full : {true, false, true}) {
        Press(device.settingsToggles[VelkZarnPad::kFullscreen]);
        EXPECT_EQ(engine::Screen::fullScreen(), full);
        EXPECT_EQ(engine::Screen::width(), 1334);
        EXPECT_EQ(engine::Screen::height(), 750);
        EXPECT_EQ(engine::Preferences::GetInt("FULLSCREEN", -1), full ? 1 : 0);
        EXPECT_EQ(ShowsOn(VelkZarnPad::kFullscreen), full);
    }
    Press(device.settingsToggles[VelkZarnPad::kBackground]);
    EXPECT_FALSE(engine::Application::runInBackground());
    EXPECT_EQ(engine::Preferences::GetInt("BACKGROUND", -1), 0);
    // Counted just before the press, so that saves written earlier do not matter.
    const int saves = SavesWritten();
    Press(device.settingsToggles[VelkZarnPad::kExitGame]);
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(SavesWritten(), saves) << "leaving saves nothing";
    engine::Screen::SetResolution(1334, 750, false);
}

} // namespace
