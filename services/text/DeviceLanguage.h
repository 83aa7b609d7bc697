// The language the device reports, as a lower-case tag: "en", "pt", "zh-hans" (Simplified Chinese),
// "zh-hant" (Traditional Chinese), "zh" (Chinese without a script), or "" when the device names none.
#pragma once

#include <optional>
#include <string>

class DeviceLanguage {
public:
    DeviceLanguage() = delete;

    // The tag set with Override, else the one read from the locale settings (LC_ALL, LC_MESSAGES, LANG).
    static std::string Tag();
    // A tag from a locale name: "pt_BR.UTF-8" -> "pt", "zh_TW" -> "zh-hant", "zh_CN" -> "zh-hans",
    // "zh" -> "zh", "C" or "" -> "".
    static std::string TagOfLocale(const std::string& locale);
    // Tests pretend a device language; none goes back to the locale settings.
    static void Override(std::optional<std::string> tag) { override_ = std::move(tag); }

private:
    static inline std::optional<std::string> override_;
};
