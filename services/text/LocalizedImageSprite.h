// Shows on the image of its object the picture of the current language, one picture per language.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>

// Nothing in the game adds this component.
class LocalizedImageSprite : public engine::Behaviour<LocalizedImageSprite> {
public:
    std::shared_ptr<engine::Sprite> englishSprite;
    std::shared_ptr<engine::Sprite> germanSprite;
    std::shared_ptr<engine::Sprite> frenchSprite;
    std::shared_ptr<engine::Sprite> spanishSprite;
    std::shared_ptr<engine::Sprite> chineseSprite;
    std::shared_ptr<engine::Sprite> koreanSprite;
    bool checkForLanguageChanges = false;
    // The template's own picture counts as the English one.
    std::string knownLanguage = "ENGLISH";
    engine::Ref<engine::Image> knownImage;
    float checkTimer = 0.0f;

    // Puts the current language's picture (even an empty one) on the image at its natural size, unless
    // the image already shows that language; a language outside the six keeps the picture.
    void Refresh();

    void Start() override;
    void Update() override;
};
