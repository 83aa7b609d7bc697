/*
 * Keeps an image's picture in step with GameStrings::currentLanguage: Start finds the image and
 * refreshes once, and Update repeats the refresh while the flag is on and its timer is due.
 */
#include "services/text/LocalizedImageSprite.h"

#include "engine/core/GameObject.h"
#include "services/text/GameStrings.h"
#include "services/text/LanguageRecheck.h"

void LocalizedImageSprite::Refresh() {
    const std::string& language = GameStrings::currentLanguage;
    if (language == knownLanguage || !knownImage) {
        return;
    }
    knownLanguage = language;
    // Entry i is shown for GameStrings::kLanguages[i], so both keep the same order and this array
    // needs at least as many entries.
    const std::shared_ptr<engine::Sprite>* pictures[] = {&englishSprite, &germanSprite,  &frenchSprite,
                                                         &spanishSprite, &chineseSprite, &koreanSprite};
    for (std::size_t i = 0; i < GameStrings::kLanguages.size(); ++i) {
        if (GameStrings::kLanguages[i] == language) {
            knownImage->SetSprite(*pictures[i]);
        }
    }
    knownImage->SetNativeSize();
}

void LocalizedImageSprite::Start() {
    knownImage = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    Refresh();
}

void LocalizedImageSprite::Update() {
    if (checkForLanguageChanges && LanguageRecheck::Due(checkTimer)) {
        Refresh();
    }
}
