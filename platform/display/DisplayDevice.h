// What the display components ask of the device and of the remote settings. The device classes and the
// remote configuration live in layers above this one, so start-up fills these in; until then every
// class answers no and every remote value is its default.
#pragma once

#include <string>
#include <string_view>

struct DisplayDevice {
    static inline bool (*runningTablet)() = nullptr;
    static inline bool (*runningAndroid)() = nullptr;
    // The notched-phone layout.
    static inline bool (*runningNotchedLayout)() = nullptr;
    // The start-up flag of long-screen phones.
    static inline bool (*tallPhone)() = nullptr;
    static inline std::string (*remoteString)(std::string_view key, std::string_view fallback) = nullptr;
    static inline float (*remoteFloat)(std::string_view key, float fallback) = nullptr;

    static bool Tablet() { return runningTablet && runningTablet(); }
    static bool Android() { return runningAndroid && runningAndroid(); }
    static bool NotchedLayout() { return runningNotchedLayout && runningNotchedLayout(); }
    static bool TallPhone() { return tallPhone && tallPhone(); }
    static std::string RemoteString(std::string_view key, std::string_view fallback) {
        return remoteString ? remoteString(key, fallback) : std::string(fallback);
    }
    static float RemoteFloat(std::string_view key, float fallback) {
        return remoteFloat ? remoteFloat(key, fallback) : fallback;
    }
};
