// The prologue told over slowly moving pictures when map 234 loads (template
// "IntroNarration/IntroNarration", "-IPAD" on tablets): 18 captions, 13 voice clips and one music track
// on a 145-s timeline. The map ends it (at 146.5 s or on a skip) through
// VelkMap::TerminateIntroNarrationSequence, which kills `main` and destroys the object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

#include <memory>

namespace engine {
class WidgetLabel;
class WidgetSprite;
} // namespace engine

class IntroNarration : public engine::Behaviour<IntroNarration> {
public:
    static constexpr const char* kTemplate = "IntroNarration/IntroNarration";
    static constexpr const char* kTemplateIPad = "IntroNarration/IntroNarration-IPAD";

    // The running main timeline; empty before it is built and after the narration ends.
    static std::shared_ptr<engine::Sequence> main;

    // The caption.
    engine::Ref<engine::WidgetLabel> label;

    static void Register();

    // Plays "voices/Narration_" + id on effect channel 1 (a new line cuts off the one before).
    void PlayVoiceLine(int id);

    void Start() override;
    void OnDestroy() override;
};
