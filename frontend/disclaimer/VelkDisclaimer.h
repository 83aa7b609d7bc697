// The disclaimer (scene "VelkDisclaimer"): a text and an OK button that pop in and, once pressed, pop out
// and lead to the title. No scene of the game loads it.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <memory>

class VelkDisclaimer : public engine::Behaviour<VelkDisclaimer> {
public:
    static constexpr const char* kScene = "VelkDisclaimer";

    engine::Ref<engine::RectTransform> okButton;
    engine::Ref<engine::RectTransform> textImage;
    engine::Ref<engine::GameObject> one;
    engine::Ref<engine::GameObject> two;
    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<engine::AudioSource> source;
    bool closing = false;

    VelkDisclaimer();

    static void Register();
    static void Build();

    void Awake() override;
    void Start() override;
    // The first page's OK: pops out, and 1.3 s later the title.
    void OkPressed();
    // The second page's OK: the title at once.
    void Ok2Pressed();

private:
    void GoToTitle();
    void PlayClip();
};
