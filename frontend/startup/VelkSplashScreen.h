// The first scene of the game ("VelkSplashScreen"): it has no screen of its own. It applies the settings every
// later scene relies on (storage path, tween capacity, desktop window and log file, number culture,
// platform and device-class flags), runs the one-time Android save move, creates the remote-configuration
// service and the play-time counter kept for the whole process, fixes 60 frames per second and loads the
// title. Nothing returns here.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class VelkSplashScreen : public engine::Behaviour<VelkSplashScreen> {
public:
    static constexpr const char* kScene = "VelkSplashScreen";
    static constexpr const char* kTitleScene = "VelkTitle";
    // The object of the display profile watcher, the drag threshold and the desktop window keeper, kept
    // for the run.
    static constexpr const char* kDisplayServices = "ResolutionProfile";

    // The desktop edition's "run in background" state; the engine keeps running behind other windows, so
    // it starts on.
    static bool runInBackground;

    static void Register();
    // The scene: one object with this controller.
    static void Build();

    // First step (when the scene's objects are made): settings 1 to 8, then the process's service objects.
    void Awake() override;
    // Second step (before the first frame): desktop window and background, frame rate, the title.
    void Start() override;

    // The whole first step.
    static void ApplySettings();
    // The pieces of the first step, in their order.
    static void ApplyStorageChoice();
    static void ApplyTweenCapacity();
    static void ApplyDesktopSettings();
    static void ApplyCulture();
    static void ApplyPlatformFlags();
    static void ApplyDeviceClass();
    // The remote-configuration service object and the play-time counter, once per process.
    static void CreateProcessServices();
    // The device classes and remote settings that the display components read.
    static void ConnectDisplayDevice();
#ifdef VELK_DEVELOPER_BUILD
    // The testers' overlay, which stays only while the preference "debugger" is 1, and the version label.
    static void CreateDeveloperOverlays();
#endif
    // The second step's desktop window and background preferences.
    static void ApplyDesktopWindow();

    // The culture a locale name stands for ("en_US.UTF-8" -> "en-US"); empty for "C", "POSIX" or none.
    static std::string CultureOfLocale(const std::string& locale);
};
