/*
 * Runs the start-up in two steps on a single scene object. Awake applies the settings as a fixed
 * chain of static methods, in which later ones read flags written by earlier ones, and then
 * creates the service objects that outlive the scene. Start adjusts the desktop window, sets the
 * frame rate and loads the title as its last act. The results are left in static members of the
 * save, cache and display classes, not in this object. Code that runs only on the desktop edition
 * sits behind Edition::IsDesktop().
 */
#include "frontend/startup/VelkSplashScreen.h"

#include "core/config/Update2023.h"
#include "core/save/PlaytimeCounter.h"
#include "core/save/VelkSaveData.h"
#include "core/storage/MobileSavingUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "frontend/startup/DesktopLogFile.h"
#include "frontend/startup/DeviceClass.h"
#ifdef VELK_DEVELOPER_BUILD
#include "engine/core/Templates.h"
#include "frontend/devtools/BetaOverlay.h"
#include "frontend/devtools/DebugOverlayButtons.h"
#endif
#include "platform/Edition.h"
#include "platform/SteamResolution.h"
#include "platform/VelkSteam.h"
#include "platform/display/AndroidChangeDragThreshold.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/Letterbox.h"
#include "platform/display/ResolutionProfile.h"
#include "platform/permission/VelkAndroidPermissions.h"
#include "services/cache/VelkCache.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>

bool VelkSplashScreen::runInBackground = true;

namespace {

// Both preferences hold 1 for on and 0 for off, and a missing key counts as on.
constexpr const char* kFullScreenKey = "FULLSCREEN";
constexpr const char* kBackgroundKey = "BACKGROUND";
// Upper limits for leaving full screen, applied to each side separately, so the proportions may
// change: 1920 x 1080 becomes 1344 x 750.
constexpr int kWindowedWidthCap = 1344;
constexpr int kWindowedHeightCap = 750;
constexpr int kFullScreenWidth = 1334;
constexpr int kFullScreenHeight = 750;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The engine has two window modes: a window, or the full-screen window.
const char* ModeName(bool fullScreen) {
    return fullScreen ? "FullScreenWindow" : "Windowed";
}

// Reads the screen at the moment of the call, so the same helper reports the state before and
// after a resize.
std::string ScreenLine(const std::string& what) {
    return what + std::to_string(engine::Screen::width()) + " x " + std::to_string(engine::Screen::height()) +
           " and fullscreen: " + TrueFalse(engine::Screen::fullScreen()) + " with mode " +
           ModeName(engine::Screen::fullScreen());
}

// The first variable that is set and not empty wins, so LC_ALL goes before LC_NUMERIC and LANG. An
// empty variable is passed over like a missing one, and an empty string is returned when all three
// fail.
std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        if (const char* value = std::getenv(name); value && *value) {
            return value;
        }
    }
    return {};
}

} // namespace

void VelkSplashScreen::Register() {
    engine::SceneManager::RegisterScene(kScene, Build);
}

void VelkSplashScreen::Build() {
    engine::GameObject::Create("VelkSplashScreen")->AddComponent<VelkSplashScreen>();
    // Every edition runs with the Android flag on, so every start-up asks for storage reading once.
    engine::GameObject::Create("VelkAndroidPermissions")->AddComponent<VelkAndroidPermissions>();
}

void VelkSplashScreen::Awake() {
    ApplySettings();
}

// The order matters. The storage choice comes before the save migration in ApplyPlatformFlags, the
// desktop tween sizes must come after the general ones to replace them, and ApplyDeviceClass does
// nothing until ApplyPlatformFlags has set the android flag. The services come last, so the
// display components are created with the device flags already decided.
void VelkSplashScreen::ApplySettings() {
    ApplyStorageChoice();
    ApplyTweenCapacity();
    ApplyDesktopSettings();
    ApplyCulture();
    ApplyPlatformFlags();
    ApplyDeviceClass();
    CreateProcessServices();
}

// The window is settled before the title is requested, so the title scene is built for the final
// size.
void VelkSplashScreen::Start() {
    engine::Log::Info("400 - START 1");
    ApplyDesktopWindow();
    engine::Time::SetTargetFrameRate(60);
    engine::Log::Info("400 - START 2");
    engine::SceneManager::LoadScene(kTitleScene);
}

void VelkSplashScreen::ApplyStorageChoice() {
    // Only a stored 1 changes the flag. With a missing key or another value it keeps the value it
    // already had, since nothing here sets it back to true.
    if (engine::Preferences::GetInt("force_legacy_save_system", 0) == 1) {
        VelkSaveData::USE_NEW_SAVING_UTILITY = false;
    }
}

void VelkSplashScreen::ApplyTweenCapacity() {
    // When the switch is off, this step leaves the tween capacity untouched.
    if (Update2023::GetBool("DT_OVERWRITE", true)) {
        engine::Tweens::SetCapacity(Update2023::GetInt("DT_MAX_TWEENS", 500),
                                    Update2023::GetInt("DT_MAX_SEQUENCES", 200));
    }
}

void VelkSplashScreen::ApplyDesktopSettings() {
    if (!Edition::IsDesktop()) {
        return;
    }
    // The desktop sizes replace the remote switch's choice whatever it said.
    engine::Tweens::SetCapacity(Update2023::GetInt("DT_MAX_TWEENS", 800), Update2023::GetInt("DT_MAX_SEQUENCES", 500));
    // The listener has to be registered before the lines below are logged, or they would be
    // missing from the file.
    DesktopLogFile::Begin();
    const std::string rule(48, '~');
    engine::Log::Info(rule);
    engine::Log::Info("V: " + std::to_string(VelkSaveData::gameLatestVersion));
    engine::Log::Info(std::string("API: ") + (engine::Graphics::renderer() ? "SDL2 renderer" : "none"));
    engine::Log::Info(rule);
}

std::string VelkSplashScreen::CultureOfLocale(const std::string& locale) {
    // Cuts the encoding and the modifier: "sr_RS@latin" becomes "sr_RS" and then "sr-RS", while
    // "C.UTF-8" becomes "C" and so gives an empty result. Without either mark the search finds
    // nothing and the whole name is kept.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") {
        return {};
    }
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

void VelkSplashScreen::ApplyCulture() {
    // The environment's culture is only logged; the number format set below does not depend on it.
    engine::Log::Info("[A CULTURE: " + CultureOfLocale(LocaleFromEnvironment()));
    // Save text and configuration numbers go through the engine's own number text, which is "en-CA" by
    // construction ("." separator, no grouping); the C library's numbers are fixed to match, in case a
    // library parses with them.
    std::setlocale(LC_NUMERIC, "C");
    engine::Log::Info("[B CULTURE: en-CA");
}

void VelkSplashScreen::ApplyPlatformFlags() {
    // Set on every edition, this flag is what lets ApplyDeviceClass go past its first test.
    VelkSaveData::android = true;
    VelkCache::compressTextures = false;
    MobileSavingUtility::MigrateAndroidSaveDataToWrittenFileIfNeeded();
}

void VelkSplashScreen::ApplyDeviceClass() {
    if (!VelkSaveData::android) {
        return;
    }
    // The remote lists are read with the built-in ones as fallback. The results below only raise
    // flags and never clear them, so a device named in both lists ends up with both set.
    const DeviceClass::Flags flags =
        DeviceClass::Detect(engine::DeviceInfo::deviceModel(), engine::Screen::width(), engine::Screen::height(),
                            Update2023::GetString(DeviceClass::kTallPhoneListKey, DeviceClass::kTallPhoneListDefault),
                            Update2023::GetString(DeviceClass::kTabletListKey, DeviceClass::kTabletListDefault));
    if (flags.tallPhone) {
        VelkSaveData::iPhoneX = true;
    }
    if (flags.tablet) {
        VelkSaveData::ipad = true;
    }
}

// Hands the display code functions to call instead of values, so it sees the state at the time it
// asks and not a copy made here. The tall phone entry needs a lambda because iPhoneX is a plain
// variable, not a function.
void VelkSplashScreen::ConnectDisplayDevice() {
    DisplayDevice::runningTablet = &VelkSaveData::RunningIPad;
    DisplayDevice::runningAndroid = &VelkSaveData::RunningAndroid;
    DisplayDevice::runningNotchedLayout = &VelkSaveData::RunningIPhoneX;
    DisplayDevice::tallPhone = [] { return VelkSaveData::iPhoneX; };
    DisplayDevice::remoteString = &Update2023::GetString;
    DisplayDevice::remoteFloat = &Update2023::GetFloat;
}

void VelkSplashScreen::CreateProcessServices() {
    // Connected before the display components are created below, so the functions are in place
    // whenever a component first reads them.
    ConnectDisplayDevice();
    // These keep their objects across scene loads; the guards keep a second splash from making twins.
    if (!Update2023::Instance) {
        engine::GameObject::Create("Update2023")->AddComponent<Update2023>();
    }
    if (!PlaytimeCounter::instance) {
        engine::GameObject::Create("PlaytimeCounter")->AddComponent<PlaytimeCounter>();
    }
    // One lookup by name guards the whole group, letterbox included, so something added inside
    // this block is also made only when the object is absent.
    if (!engine::GameObject::Find(kDisplayServices)) {
        engine::GameObject* services = engine::GameObject::Create(kDisplayServices);
        services->AddComponent<ResolutionProfile>();
        services->AddComponent<AndroidChangeDragThreshold>();
        if (Edition::IsDesktop()) {
            services->AddComponent<SteamResolution>();
        }
        // The letterbox keeps itself only where it applies.
        Letterbox::Build();
    }
    VelkSteam::CreateCursorHolder();
#ifdef VELK_DEVELOPER_BUILD
    CreateDeveloperOverlays();
#endif
}

#ifdef VELK_DEVELOPER_BUILD
void VelkSplashScreen::CreateDeveloperOverlays() {
    // An overlay that already exists ends the method, so the version label is considered only on
    // the pass that creates the overlay.
    if (engine::GameObject::Find(DebugOverlayButtons::kTemplate)) {
        return;
    }
    // The version label comes with the testers' page, so that ordinary developer runs look like the game.
    const bool testing = engine::Preferences::GetInt(DebugOverlayButtons::kDebuggerKey, 0) == 1;
    engine::Templates::Instantiate(DebugOverlayButtons::kTemplate);
    if (testing && !BetaOverlay::instance) {
        engine::Templates::Instantiate(BetaOverlay::kTemplate);
    }
}
#endif

// Treats full screen and background running alike: a missing preference means on, the state is
// changed only where it differs from the wish, and the outcome is written back so that the key
// exists on the next start.
void VelkSplashScreen::ApplyDesktopWindow() {
    if (!Edition::IsDesktop()) {
        return;
    }
    engine::Log::Info(ScreenLine("Started at: "));
    const bool hasPreference = engine::Preferences::HasKey(kFullScreenKey);
    const bool wantsFullScreen = !hasPreference || engine::Preferences::GetInt(kFullScreenKey) == 1;
    // A screen already in the wanted mode keeps its size. When leaving full screen the caps only
    // shrink: 1280 x 720 stays as it is.
    if (!wantsFullScreen && engine::Screen::fullScreen()) {
        engine::Screen::SetResolution(std::min(engine::Screen::width(), kWindowedWidthCap),
                                      std::min(engine::Screen::height(), kWindowedHeightCap), false);
    } else if (wantsFullScreen && !engine::Screen::fullScreen()) {
        engine::Screen::SetResolution(kFullScreenWidth, kFullScreenHeight, true);
    }
    // Stores the mode the screen reports after the request, not the wish itself.
    engine::Preferences::SetInt(kFullScreenKey, engine::Screen::fullScreen() ? 1 : 0);
    engine::Log::Info(ScreenLine("Resized to: "));

    engine::Log::Info(std::string("Can run in background: ") + TrueFalse(runInBackground));
    const bool wanted =
        !engine::Preferences::HasKey(kBackgroundKey) || engine::Preferences::GetInt(kBackgroundKey) == 1;
    if (runInBackground != wanted) {
        runInBackground = wanted;
    }
    engine::Preferences::SetInt(kBackgroundKey, runInBackground ? 1 : 0);
    // One save after both writes covers the two preferences together.
    engine::Preferences::Save();
    engine::Log::Info(std::string("Changed background setting to: ") + TrueFalse(runInBackground));
}
