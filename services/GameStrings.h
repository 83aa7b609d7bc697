// Localised text: files of the current language addressed by "folder/name" and read by 1-based line.
#pragma once

#include <map>
#include <string>
#include <vector>

class GameStrings {
public:
    GameStrings() = delete;

    // The language whose texts are loaded ("ENGLISH", "GERMAN", ...); empty until the first set-up.
    static std::string currentLanguage;

    // Line `line` (1-based) of the text `id` in the current language, yellow colour tags softened;
    // "<?>" when the text or the line is missing. Ids are compared in lower case.
    static std::string Get(const std::string& id, int line);
    // Loads every text of `language` and makes it current; the same language again reloads nothing.
    static void SetupLanguage(const std::string& language);

private:
    static std::map<std::string, std::vector<std::string>> data;
};
