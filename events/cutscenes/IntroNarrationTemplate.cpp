// The narration's template: a panel drawing its pictures, the caption at the foot of the screen and the
// narration's own audio source.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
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

    engine::GameObject* caption = engine::GameObject::Create("Caption", &root.transform());
    caption->transform().SetLocalPosition({0, tablet ? -400.0f : -300.0f, 0});
    auto* label = caption->AddComponent<engine::WidgetLabel>();
    label->SetSize(1180, 120);
    label->SetFontSize(tablet ? 34 : 30);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetWrap(true);
    narration->label = engine::Ref<engine::WidgetLabel>(label);
}
