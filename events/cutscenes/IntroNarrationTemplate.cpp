// The narration's template: a panel drawing its pictures, the caption on its band at the top of the screen
// and the narration's own audio source.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"
#include "events/cutscenes/IntroNarration.h"

void IntroNarration::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    engine::Templates::Register(kTemplateIPad, [](engine::GameObject& root) { Build(root, true); });
}

void IntroNarration::Build(engine::GameObject& root, bool tablet) {
    auto* panel = root.AddComponent<engine::WidgetPanel>();
    panel->SetDepth(900);
    auto* narration = root.AddComponent<IntroNarration>();
    narration->audioSource = engine::Ref<engine::AudioSource>(root.AddComponent<engine::AudioSource>());

    // The caption stands on a dark band along the top of the screen, over the slides' sky, so that it
    // covers none of the figures the slides draw lower down; it leaves room for the skip control at the right.
    const float top = tablet ? 334.0f : 300.0f;
    engine::GameObject* band = engine::GameObject::Create("CaptionBand", &root.transform());
    const float left = tablet ? -60.0f : -40.0f;
    const int width = tablet ? 820 : 1000;
    band->transform().SetLocalPosition({left, top, 0});
    auto* shade = band->AddComponent<engine::WidgetSprite>();
    shade->SetSize(width + 40, 96);
    shade->SetColor({0, 0, 0, 0.55f});
    shade->SetDepth(999);
    band->SetActive(false);
    narration->captionBand = engine::Ref<engine::GameObject>(band);
    engine::GameObject* caption = engine::GameObject::Create("Caption", &root.transform());
    caption->transform().SetLocalPosition({left, top, 0});
    auto* label = caption->AddComponent<engine::WidgetLabel>();
    label->SetSize(width, 96);
    label->SetFontSize(tablet ? 30 : 28);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetWrap(true);
    narration->label = engine::Ref<engine::WidgetLabel>(label);
}
