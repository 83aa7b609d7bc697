// Localised text: files of the current language addressed by "folder/name" and read by 1-based line,
// the choice of that language, and the speakers' names in it.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class GameStrings {
public:
    GameStrings() = delete;

    // The six languages the game is written in, in the order the language screen shows them.
    static constexpr std::array<std::string_view, 6> kLanguages = {"ENGLISH", "GERMAN",  "FRENCH",
                                                                   "SPANISH", "CHINESE", "KOREAN"};
    static constexpr std::string_view kMissingLine = "<?>";
    static constexpr std::string_view kPreferenceKey = "LANGUAGE";

    // The language whose texts are loaded, exactly as set up; empty until the first set-up.
    static std::string currentLanguage;
    // Speaker name as the scripts write it (lower case, trimmed) -> that speaker's name in this language.
    static std::map<std::string, std::string> nameMapping;

    // Line `line` (1-based) of the text `id` in the current language, yellow colour tags softened;
    // "<?>" when the text or the line is missing. Ids are compared in lower case. In the desktop edition
    // a few ids read their desktop versions and two interface lines are blank.
    static std::string Get(const std::string& id, int line);

    // Makes `language` current, remembers it in the stored preferences (and the protected store with the
    // Android flag) and reloads every text when it changed; the empty text chooses from the device.
    static void SetupLanguage(const std::string& language);
    // The start-up choice: the remembered language when it is one of the six, otherwise the device's.
    static void SetupRememberedLanguage();

    static bool IsGameLanguage(std::string_view language);
    // The game language for a device language tag (see DeviceLanguage); "ENGLISH" for any other.
    static std::string LanguageForDevice(std::string_view tag);

private:
    static void LoadTexts(const std::string& language);
    static void LoadSpeakerNames();

    // Text id in lower case -> the lines of that file in file order.
    static std::map<std::string, std::vector<std::string>> data;
};
