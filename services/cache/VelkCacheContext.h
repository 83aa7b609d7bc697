// What the cache reads of the game above the services: the live save, the desktop edition's high-definition
// folders and the developer overlay (the desktop switch itself is ServiceHooks::desktopEdition). The game state and the
// platform layer point these at their own fields at start-up; until then they answer as a phone process without a live
// save would. None may be set empty.
#pragma once

#include <functional>
#include <string>

class VelkCacheContext {
public:
    VelkCacheContext() = delete;

    // The live save's playerBodyName; empty when there is no live save.
    static std::function<std::string()> playerBodyName;
    // VelkSaveData::LowMemoryMode (on in every edition).
    static std::function<bool()> lowMemoryMode;
    // VelkSteam::IsHDAnimation.
    static std::function<bool(const std::string&)> isHDAnimation;
    // BetaOverlay::RefreshLabel on BetaOverlay::instance when the overlay exists; nothing otherwise.
    static std::function<void()> refreshDeveloperOverlay;
};
