#include "engine/audio/Audio.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Time.h"

namespace engine {

RecordingAudioDevice& Audio::recorder() {
    static RecordingAudioDevice recorder;
    return recorder;
}

AudioDevice& Audio::device() {
    EnsureFrameStep();
    return device_ ? *device_ : recorder();
}

void Audio::SetDevice(AudioDevice* device) {
    EnsureFrameStep();
    if (device_ != device) {
        Audio::device().StopAll();
    }
    device_ = device;
}

void Audio::EnsureFrameStep() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    // Early, so a clip started during a frame's Update is at 0 until the next frame begins.
    RegisterFrameSystem(FramePhase::Early, 0, [] { device().Update(Time::unscaledDeltaTime()); });
    RegisterShutdownStep([] { device().StopAll(); });
}

} // namespace engine
