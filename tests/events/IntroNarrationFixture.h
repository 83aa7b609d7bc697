// A headless world with the music player, English texts and a new intro narration that starts with the
// first frame; the audio device's record starts empty.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Templates.h"
#include "events/cutscenes/IntroNarration.h"
#include "services/music/MusicPlayer.h"
#include "services/music/MusicPlayerTemplate.h"
#include "services/text/GameStrings.h"
#include "tests/events/EventsFixture.h"

class IntroNarrationFixture : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        MusicPlayerTemplate::Register();
        MusicPlayer::Generate();
        GameStrings::SetupLanguage("ENGLISH");
        engine::Audio::recorder().ClearCalls();
        narration_ = engine::Ref<IntroNarration>(
            engine::Templates::Instantiate(IntroNarration::kTemplate)->GetComponent<IntroNarration>());
    }

    engine::Ref<IntroNarration> narration_;
};
