/*
 * Builds the language screen in code: Register stores the builder, which adds the selector first
 * and then the backdrop with its title, six language buttons, exit button and marker. The selector
 * has to exist before the buttons, because their clicks are bound to it and their transforms are
 * stored in it. Labels get no text here; their tag and name let GlobalTextLabelLocalizer attach
 * the component that supplies it.
 */
#include "services/text/LanguageSelectorTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "services/text/GlobalTextLabelLocalizer.h"
#include "services/text/VelkLanguageSelector.h"

#include <string>

namespace {

constexpr const char* kLanguageMark = "Velk/PROJECT/resources/pictures/LanguageMark";

using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

constexpr engine::Vector2 kButtonSize{190.0f, 90.0f};
constexpr float kButtonSpacing = 210.0f;

// A label filled from line `line` of "ui/language", re-checked so that it follows a language change.
void Label(engine::Transform& parent, int line, engine::Vector2 position, engine::Vector2 size, int fontSize) {
    // The name is data: the localizer reads the text path from it, and the leading "$" turns on
    // the re-checks.
    engine::GameObject& object = Node("$ui/language/" + std::to_string(line), parent, position, size).gameObject();
    object.SetTag(std::string(GlobalTextLabelLocalizer::kTag));
    auto* text = object.AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Labels lie over the buttons, so they must not catch the pointer in their place.
    text->SetRaycastTarget(false);
}

} // namespace

void LanguageSelectorTemplate::Register() {
    engine::Templates::Register(std::string(kPath), Build);
}

void LanguageSelectorTemplate::Build(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(50);
    auto* selector = root.AddComponent<VelkLanguageSelector>();

    engine::Image& backdrop = Panel("Backdrop", root.transform(), {}, engine::Canvas::kReferenceResolution,
                                    engine::Color{0.0f, 0.0f, 0.0f, 0.8f});
    engine::Transform& screen = backdrop.transform();
    Label(screen, 1, {0.0f, 220.0f}, {1100.0f, 80.0f}, 40);

    // Centres six buttons on x = 0: the first is at -210 * 2.5 = -525, the last at -525 + 210 * 5
    // = 525, with gaps of 210 - 190 = 20 units.
    const float firstX = -kButtonSpacing * 2.5f;
    for (int i = 0; i < 6; ++i) {
        engine::Image& face = Panel("Language" + std::to_string(i + 1), screen, {firstX + kButtonSpacing * i, 0.0f},
                                    kButtonSize, engine::Color::FromBytes(46, 74, 120));
        // The bound index is the button's 0-based place, the same one used for languageButtons
        // below, so the two must stay in step.
        face.gameObject().AddComponent<engine::Button>()->onClick().AddListener(
            *selector, &VelkLanguageSelector::LanguageButtonPressed, i);
        // Each language's name, written in that language, is line 2 to 7 of every language's file.
        Label(face.transform(), i + 2, {}, kButtonSize, 26);
        selector->languageButtons[static_cast<std::size_t>(i)] = engine::Ref<engine::Transform>(&face.transform());
    }

    engine::Image& exit =
        Panel("Exit", screen, {0.0f, -230.0f}, {260.0f, 80.0f}, engine::Color::FromBytes(120, 46, 46));
    exit.gameObject().AddComponent<engine::Button>()->onClick().AddListener(*selector,
                                                                            &VelkLanguageSelector::ExitButtonPressed);
    Label(exit.transform(), 8, {}, {260.0f, 80.0f}, 30);

    // The marker beside the current language: a gold arrow pointing at it.
    engine::Image& cursor = Panel("Cursor", screen, {}, {36.0f, 36.0f}, engine::Color::White());
    // Without the texture the marker stays a plain white square.
    if (auto texture = engine::Texture::Load(kLanguageMark, engine::FilterMode::Bilinear)) {
        cursor.SetSprite(engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}));
    }
    cursor.SetRaycastTarget(false);
    // Starts hidden at the centre of the screen; the selector gets its transform through the
    // reference stored next.
    cursor.gameObject().SetActive(false);
    selector->cursor = engine::Ref<engine::Transform>(&cursor.transform());
}
