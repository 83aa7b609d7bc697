// A headless engine with the recording audio device and the generated test tones.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "tests/support/FileBytes.h"

#include <memory>
#include <string>

namespace engine::test {

// "loop" is a 2 s tone, "blip" a 0.25 s one.
inline std::shared_ptr<AudioClip> TestTone(const std::string& name) {
    const std::string file =
        std::string(VELK_GENERATED_ASSETS_DIR) + "/Velk/PROJECT/resources/audio/test/" + name + ".wav";
    return AudioClip::FromBytes(ReadFileBytes(file), name);
}

class AudioFixture {
public:
    // The recorder is reached through a static accessor and can hold calls from an earlier test,
    // so it is cleared here. Tests can then count calls from zero.
    AudioFixture() {
        Application::Start(backend_);
        Audio::SetDevice(nullptr);
        Audio::recorder().ClearCalls();
    }
    // The destructor body runs before the members are destroyed, so the application shuts down
    // while backend_ still exists.
    ~AudioFixture() { Application::Shutdown(); }

    AudioSource& AddSource(const std::string& name) { return *GameObject::Create(name)->AddComponent<AudioSource>(); }
    // A frame lasts 1/60 s on the timeline the audio tests rely on, so Frames(90) moves it on by
    // 1.5 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Application::Step();
        }
    }
    RecordingAudioDevice& recorder() { return Audio::recorder(); }

private:
    HeadlessBackend backend_;
};

} // namespace engine::test
