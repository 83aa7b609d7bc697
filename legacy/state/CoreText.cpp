// The older screens' text table and language.
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "services/legacy/Core.h"
#include "services/text/GameStrings.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

std::string Core::getLine(const std::string& type, int index, const std::vector<std::string>& parameters) {
    const auto entry = gameStrings.find(engine::Utf8::ToUpper(type));
    if (entry == gameStrings.end()) {
        return {};
    }
    const std::vector<std::string>& lines = entry->second;
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) {
        engine::Log::Error("[Core] no line " + std::to_string(index) + " of " + type);
        return {};
    }
    std::string line = lines[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        ReplaceAll(line, "<" + std::to_string(i + 1) + ">", parameters[i]);
    }
    ReplaceAll(line, "<PLAYER-NAME>", playerName);
    return line;
}

void Core::loadLanguage(const std::string& language) {
    gameStrings.clear();
    currentLanguage = engine::Utf8::ToUpper(language);
    GameStrings::SetupLanguage(currentLanguage);
}
