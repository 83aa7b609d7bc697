/*
 * Finds the device language by taking the override or the first locale variable that is set, then
 * reducing that locale name to a tag. Only Chinese keeps more than its language part, because its
 * script matters.
 */
#include "services/text/DeviceLanguage.h"

#include "engine/codec/Utf8.h"

#include <cstdlib>
#include <string_view>

namespace {

// Regions whose Chinese is written in traditional characters; other regions write simplified ones.
constexpr std::string_view kTraditionalRegions[] = {"tw", "hk", "mo"};

} // namespace

std::string DeviceLanguage::Tag() {
    if (override_) {
        return *override_;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, but "C" does not: LC_ALL=C ends the search with an
        // empty tag, whatever LANG says.
        if (value != nullptr && *value != '\0') {
            return TagOfLocale(value);
        }
    }
    return {};
}

std::string DeviceLanguage::TagOfLocale(const std::string& locale) {
    // language[_region][.codeset][@modifier]
    const std::string name = engine::Utf8::ToLower(locale.substr(0, locale.find_first_of(".@")));
    if (name.empty() || name == "c" || name == "posix") {
        return {};
    }
    const std::size_t separator = name.find_first_of("_-");
    const std::string language = name.substr(0, separator);
    if (language != "zh") {
        return language;
    }
    if (separator == std::string::npos) {
        return "zh";
    }
    const std::string rest = name.substr(separator + 1);
    // A named script wins over the region: "zh-Hant-CN" leaves "hant-cn" here and gives "zh-hant".
    if (rest == "hant" || rest.starts_with("hant")) {
        return "zh-hant";
    }
    if (rest == "hans" || rest.starts_with("hans")) {
        return "zh-hans";
    }
    for (std::string_view region : kTraditionalRegions) {
        if (rest == region) {
            return "zh-hant";
        }
    }
    return "zh-hans";
}
