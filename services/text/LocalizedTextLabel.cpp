/*
 * Writes the text line named by stringPath onto the label, once from Start and then from Update
 * while the flag is on and its timer is due.
 */
#include "services/text/LocalizedTextLabel.h"

#include "engine/core/GameObject.h"
#include "services/text/GameStrings.h"
#include "services/text/LanguageRecheck.h"

#include <charconv>

void LocalizedTextLabel::Refresh() {
    const std::string& language = GameStrings::currentLanguage;
    if (language.empty() || language == knownLanguage || !knownLabel) {
        return;
    }
    const std::size_t slash = stringPath.find_last_of('/');
    if (slash == std::string::npos) {
        return;
    }
    const std::string_view number = std::string_view(stringPath).substr(slash + 1);
    int line = 0;
    const auto [rest, failure] = std::from_chars(number.data(), number.data() + number.size(), line);
    if (number.empty() || failure != std::errc() || rest != number.data() + number.size()) {
        return;
    }
    // Stored only after the path has parsed, since a known language ends later refreshes early.
    knownLanguage = language;
    knownLabel->SetText(GameStrings::Get(stringPath.substr(0, slash), line));
}

void LocalizedTextLabel::Start() {
    knownLabel = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    Refresh();
}

void LocalizedTextLabel::Update() {
    if (checkForLanguageChanges && LanguageRecheck::Due(checkTimer)) {
        Refresh();
    }
}
