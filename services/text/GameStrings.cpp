#include "services/text/GameStrings.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "services/text/DeviceLanguage.h"
#include "services/util/ServiceHooks.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kLanguageRoot = "Velk/PROJECT/resources/strings/";
constexpr std::string_view kSpeakerNames = "Velk/PROJECT/resources/strings/source-names";
constexpr std::string_view kLocalSpeakerNames = "pc-version/names";
// Loaded in this order; a later folder's file with the same id would replace an earlier one.
constexpr std::string_view kSubFolders[] = {"story",      "story-second", "story-third", "npcs",    "npcs-second",
                                            "npcs-third", "misc",         "skills",      "ui",      "extras",
                                            "expansion",  "promo",        "android",     "wardens", "pc-version"};

// The desktop edition's own versions of some texts. Ids match exactly (letter case included) and the
// first entry that matches applies; line 0 matches any line; an empty target reads as a blank line.
struct DesktopText {
    std::string_view id;
    int line;
    std::string_view target;
};
constexpr DesktopText kDesktopTexts[] = {
    {"story/032-ellie-willy", 0, "pc-version/032-ellie-willy"},
    {"story-second/2-ellie-rangers-fix", 0, "pc-version/2-ellie-rangers-fix"},
    {"story/112-spencer-before-ship", 0, "pc-version/112-spencer-before-ship"},
    {"ui/title", 11, ""},
    {"ui/title", 0, "pc-version/title"},
    {"expansion/2-margo-notice", 0, "pc-version/2-margo-notice"},
    {"story/134-jack-before-train", 0, "pc-version/134-jack-before-train"},
    {"expansion/12-meet-molly", 0, "pc-version/12-meet-molly"},
    {"ui/capture", 0, "pc-version/capture"},
    {"ui/starter", 0, "pc-version/starter"},
    {"ui/settings", 12, ""},
    {"ui/settings", 0, "pc-version/settings"},
};

// Device language tag -> game language; every other tag reads English.
constexpr std::pair<std::string_view, std::string_view> kDeviceLanguages[] = {
    {"en", "ENGLISH"}, {"et", "ENGLISH"}, {"fo", "ENGLISH"}, {"fi", "ENGLISH"},      {"fr", "FRENCH"},
    {"de", "GERMAN"},  {"ko", "KOREAN"},  {"es", "SPANISH"}, {"zh-hans", "CHINESE"}, {"zh-hant", "CHINESE"},
};

// Pure yellow reads badly on the game's panels; texts get a softer yellow. Matching is exact, so the
// colour in mixed-case letters stays as written.
constexpr std::pair<std::string_view, std::string_view> kSoftenedColours[] = {
    {"[FFFF00]", "[E2DF1D]"},
    {"[ffff00]", "[E2DF1D]"},
    {"<color=#ffff00>", "<color=#E2DF1D>"},
    {"<color=#FFFF00>", "<color=#E2DF1D>"},
};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The file's text with a leading byte-order mark dropped and invalid bytes as U+FFFD. Carriage returns
// are kept: a line written with Windows line ends keeps its trailing CR.
std::shared_ptr<const std::string> ReadText(std::string_view path) {
    const auto bytes = engine::Resources::Bytes(path, {".txt"});
    if (!bytes) {
        return nullptr;
    }
    std::string_view text = *bytes;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    return std::make_shared<const std::string>(engine::Utf8::Sanitize(text));
}

// Lines split at line feeds only: empty lines stay, and a trailing line feed leaves a last, empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

bool IsBlank(const std::string& text) {
    return engine::Utf8::Trim(text).empty();
}

} // namespace

std::string GameStrings::currentLanguage;
std::map<std::string, std::string> GameStrings::nameMapping;
std::map<std::string, std::vector<std::string>> GameStrings::data;

std::string GameStrings::Get(const std::string& id, int line) {
    std::string_view asked = id;
    if (ServiceHooks::Ask(ServiceHooks::desktopEdition)) {
        for (const DesktopText& desktop : kDesktopTexts) {
            if (desktop.id == id && (desktop.line == 0 || desktop.line == line)) {
                if (desktop.target.empty()) {
                    return {};
                }
                asked = desktop.target;
                break;
            }
        }
    }
    const auto found = data.find(engine::Utf8::ToLower(asked));
    if (found == data.end() || line < 1 || static_cast<std::size_t>(line) > found->second.size()) {
        return std::string(kMissingLine);
    }
    std::string text = found->second[static_cast<std::size_t>(line) - 1];
    for (const auto& [from, to] : kSoftenedColours) {
        ReplaceAll(text, from, to);
    }
    return text;
}

void GameStrings::SetupLanguage(const std::string& language) {
    std::string chosen = language;
    if (chosen.empty()) {
        chosen = LanguageForDevice(DeviceLanguage::Tag());
        engine::Log::Info("Language automatically set to " + chosen);
    }
    if (ServiceHooks::Ask(ServiceHooks::androidEdition)) {
        engine::ProtectedStore::SetString(kPreferenceKey, chosen);
        engine::ProtectedStore::Save();
    }
    engine::Preferences::SetString(kPreferenceKey, chosen);
    engine::Preferences::Save();
    engine::Log::Info("Language set to " + engine::Preferences::GetString(kPreferenceKey));
    if (chosen == currentLanguage) {
        return;
    }
    currentLanguage = chosen;
    data.clear();
    nameMapping.clear();
    LoadTexts(chosen);
    LoadSpeakerNames();
}

void GameStrings::SetupRememberedLanguage() {
    const bool android = ServiceHooks::Ask(ServiceHooks::androidEdition);
    std::string remembered;
    if (android ? engine::ProtectedStore::HasKey(kPreferenceKey) : engine::Preferences::HasKey(kPreferenceKey)) {
        remembered = android ? engine::ProtectedStore::GetString(kPreferenceKey)
                             : engine::Preferences::GetString(kPreferenceKey);
        engine::Log::Info("Language retrieved as: " + remembered);
        // The stored value names a folder to read; anything but the six is treated as no choice.
        if (!IsGameLanguage(remembered)) {
            engine::Log::Warning("[GameStrings] the remembered language is not one of the game's languages; "
                                 "choosing from the device");
            remembered.clear();
        }
    }
    SetupLanguage(remembered);
}

bool GameStrings::IsGameLanguage(std::string_view language) {
    return std::find(kLanguages.begin(), kLanguages.end(), language) != kLanguages.end();
}

std::string GameStrings::LanguageForDevice(std::string_view tag) {
    for (const auto& [device, game] : kDeviceLanguages) {
        if (device == tag) {
            return std::string(game);
        }
    }
    return "ENGLISH";
}

void GameStrings::LoadTexts(const std::string& language) {
    const std::string folder = std::string(kLanguageRoot) + engine::Utf8::ToLower(language) + "/";
    for (std::string_view subFolder : kSubFolders) {
        for (const std::string& path : engine::Resources::List(folder + std::string(subFolder))) {
            const auto text = ReadText(path);
            if (!text) {
                continue;
            }
            const std::string name = path.substr(path.find_last_of('/') + 1);
            data[engine::Utf8::ToLower(std::string(subFolder) + "/" + name)] = SplitLines(*text);
        }
    }
}

void GameStrings::LoadSpeakerNames() {
    const auto text = ReadText(kSpeakerNames);
    if (!text) {
        return;
    }
    const std::vector<std::string> speakers = SplitLines(*text);
    for (std::size_t i = 0; i < speakers.size(); ++i) {
        const std::string key = engine::Utf8::Trim(engine::Utf8::ToLower(speakers[i]));
        if (key.empty() || nameMapping.contains(key)) {
            continue;
        }
        std::string value = Get(std::string(kLocalSpeakerNames), static_cast<int>(i) + 1);
        if (IsBlank(value) || value == kMissingLine) {
            continue;
        }
        nameMapping.emplace(key, std::move(value));
    }
}
