// The volleyball scene's dialogue box: types its message one character per step of 0.012 s (a click per
// character, at most one a frame) and carries the trigger code that the scene acts on once the message is
// complete and tapped.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

class VolleyballDialog : public engine::Behaviour<VolleyballDialog> {
public:
    static constexpr float kCharacterSeconds = 0.012f;

    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Text> contentLabel;
    std::shared_ptr<engine::AudioClip> clickClip;
    engine::Ref<engine::AudioSource> audioSource;
    std::string targetContent;
    float timer = 0.0f;
    // Trigger code of the message; 0 = none.
    int triggetCode = 0;

    void Start() override;
    void Update() override;

    void ShowMessage(const std::string& content, int triggerCode = 0);
    bool Writing() const;
    void CompleteWriting();
    bool Showing() const;
    void Close();

private:
    // Characters (UTF-8 sequences) typed so far.
    std::size_t typed_ = 0;
};
