// The prologue told over slowly moving pictures when map 234 loads (template
// "IntroNarration/IntroNarration", "-IPAD" on tablets): 18 captions, 13 voice clips and one music track
// on a 145-s timeline. The map ends it (at 146.5 s or on a skip) through
// VelkMap::TerminateIntroNarrationSequence, which kills `main` and destroys the object; every step of the
// show is bound to the object, so nothing of it runs afterwards.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioSource;
class GameObject;
class WidgetLabel;
class WidgetSprite;
} // namespace engine

class IntroNarration : public engine::Behaviour<IntroNarration> {
public:
    static constexpr const char* kTemplate = "IntroNarration/IntroNarration";
    static constexpr const char* kTemplateIPad = "IntroNarration/IntroNarration-IPAD";
    static constexpr const char* kTextFile = "story/186-intro-narration";
    static constexpr const char* kMusic = "X-SCENE-NARRATION";

    // The running main timeline; empty before it is built and after the narration ends.
    static std::shared_ptr<engine::Sequence> main;

    // The caption, and the band behind it, shown while there is a caption.
    engine::Ref<engine::WidgetLabel> label;
    engine::Ref<engine::GameObject> captionBand;
    // The narration's own audio source, faded out near the end.
    engine::Ref<engine::AudioSource> audioSource;
    bool lowMemory = false;
    engine::Ref<engine::WidgetSprite> loadingDisplay;

    static void Register();
    static void Build(engine::GameObject& root, bool tablet);

    // Plays "voices/Narration_" + id on effect channel 1 (a new line cuts off the one before).
    void PlayVoiceLine(int id);
    // The picture "Narration/" (+ "LOW-MEMORY/" in low-memory mode) + name, point-filtered.
    std::shared_ptr<engine::Sprite> SlidePicture(const std::string& name) const;

    void Start() override;

private:
    void Prepare();
    void BuildTimeline();
    void Caption(int line);
    void Clear();
    // A picture widget child of `parent` at its texture's size; none when the picture is missing.
    engine::WidgetSprite* CreatePicture(engine::Transform& parent, const std::shared_ptr<engine::Sprite>& sprite,
                                        engine::Vector3 position, float scale, int depth);
    engine::WidgetSprite* CreateSlide(const std::string& name, engine::Vector3 position, float scale, int depth,
                                      float fadeIn);
    // A sequence of its own bound to this narration, with `step` at `delay` seconds.
    void After(float delay, std::function<void()> step);
    void CreatePartsOfSlide31(engine::Transform& slide);
};
