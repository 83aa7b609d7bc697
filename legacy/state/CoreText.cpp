// The older screens' text tables and language. Each table is a file of the current language's legacy
// folder ("Velk/PROJECT/resources/strings/<language>/legacy/<table>.txt", lines counted from 0), read on
// first use and kept until the language changes.
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "legacy/state/Core.h"
#include "services/text/GameStrings.h"

#include <algorithm>

namespace {

constexpr const char* kLegacyTextRoot = "Velk/PROJECT/resources/strings/";

// The language the cached tables were read in.
std::string& TablesLanguage() {
    static std::string language;
    return language;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Table names come from scripts: only names of letters, digits, '-' and '_', in folders joined by single
// '/' ("STORY/0001-FOREST"), name a file.
bool IsTableName(const std::string& type) {
    const auto word = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; };
    return !type.empty() && word(type.front()) && word(type.back()) && type.find("//") == std::string::npos &&
           std::all_of(type.begin(), type.end(), [&](char c) { return word(c) || c == '/'; });
}

std::vector<std::string> ReadTable(const std::string& language, const std::string& type) {
    std::vector<std::string> lines;
    if (!IsTableName(type)) {
        return lines;
    }
    const auto text = engine::Resources::Text(
        std::string(kLegacyTextRoot) + language + "/legacy/" + engine::Utf8::ToLower(type), {".txt"});
    if (!text) {
        return lines;
    }
    std::size_t start = 0;
    for (std::size_t end = text->find('\n'); end != std::string::npos; end = text->find('\n', start)) {
        lines.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    if (start < text->size()) {
        lines.push_back(text->substr(start));
    }
    return lines;
}

} // namespace

std::string Core::currentLanguage;

std::string Core::getLine(const std::string& type, int index, const std::vector<std::string>& parameters) {
    const std::string language =
        engine::Utf8::ToLower(GameStrings::currentLanguage.empty() ? "ENGLISH" : GameStrings::currentLanguage);
    if (language != TablesLanguage()) {
        gameStrings.clear();
        TablesLanguage() = language;
    }
    const std::string name = engine::Utf8::ToUpper(type);
    auto entry = gameStrings.find(name);
    if (entry == gameStrings.end()) {
        // A table the language lacks is remembered as empty, so it is looked for once.
        entry = gameStrings.emplace(name, ReadTable(language, name)).first;
    }
    const std::vector<std::string>& lines = entry->second;
    if (lines.empty()) {
        return {};
    }
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) {
        engine::Log::Error("[Core] no line " + std::to_string(index) + " of " + type);
        return {};
    }
    std::string line = lines[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        std::string mark = "<"; // built by appending: GCC reports a false overlap (-Wrestrict) in a chain of +
        mark.append(std::to_string(i + 1)).append(">");
        ReplaceAll(line, mark, parameters[i]);
    }
    ReplaceAll(line, "<PLAYER-NAME>", playerName);
    return line;
}

void Core::loadLanguage(const std::string& language) {
    gameStrings.clear();
    currentLanguage = engine::Utf8::ToUpper(language);
    GameStrings::SetupLanguage(currentLanguage);
}
