/*
 * Keeps the texts of one language in memory as lists of lines and hands out single lines.
 * SetupLanguage reads a fixed set of subfolders into the shared map, and Get looks lines up there,
 * so before the first set-up a lookup gives the missing mark. Both lower-case the key, which makes
 * ids independent of case.
 */
#include "services/GameStrings.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr std::string_view kLanguageRoot = "Velk/PROJECT/resources/strings/";
// Each name is also the first part of an id, so texts in a folder not listed here cannot be
// reached.
constexpr std::string_view kSubFolders[] = {"story",      "story-second", "story-third", "npcs",    "npcs-second",
                                            "npcs-third", "misc",         "skills",      "ui",      "extras",
                                            "expansion",  "promo",        "android",     "wardens", "pc-version"};
constexpr std::string_view kMissing = "<?>";

std::string lowerCased(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement is not replaced again. `from`
    // must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Lines split at line feeds only: empty lines stay, and a trailing line feed leaves a last, empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last line feed: "a\n\nb\n" gives four lines, the second and fourth empty,
    // and an empty text gives one.
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::string GameStrings::currentLanguage;
std::map<std::string, std::vector<std::string>> GameStrings::data;

std::string GameStrings::Get(const std::string& id, int line) {
    const auto found = data.find(lowerCased(id));
    // Lines below 1 are ruled out before the cast, which would turn a negative number into a huge
    // one.
    if (found == data.end() || line < 1 || static_cast<std::size_t>(line) > found->second.size()) {
        return std::string(kMissing);
    }
    // Pure yellow reads badly on the game's panels; texts get a softer yellow.
    std::string text = found->second[line - 1];
    replaceAll(text, "[FFFF00]", "[E2DF1D]");
    replaceAll(text, "[ffff00]", "[E2DF1D]");
    replaceAll(text, "<color=#ffff00>", "<color=#E2DF1D>");
    replaceAll(text, "<color=#FFFF00>", "<color=#E2DF1D>");
    return text;
}

void GameStrings::SetupLanguage(const std::string& language) {
    if (language == currentLanguage) {
        return;
    }
    currentLanguage = language;
    // The old texts go first, so one that the new language lacks reads as missing.
    data.clear();
    const std::string folder = std::string(kLanguageRoot) + lowerCased(language) + "/";
    for (std::string_view subFolder : kSubFolders) {
        for (const std::string& path : engine::Resources::List(folder + std::string(subFolder))) {
            const auto text = engine::Resources::Text(path);
            if (!text) {
                continue;
            }
            // A path ending in "story/Intro" is stored under "story/intro".
            const std::string name = path.substr(path.find_last_of('/') + 1);
            data[lowerCased(std::string(subFolder) + "/" + name)] = splitLines(*text);
        }
    }
    engine::Log::Info("Language set to " + language);
}
