// The audio device in use. Until a backend sets one, a recording device serves, so sources always work.
#pragma once

namespace engine {

class AudioDevice;
class RecordingAudioDevice;

class Audio {
public:
    static AudioDevice& device();
    // The backend's device (which must outlive its use); null goes back to the built-in recording device.
    static void SetDevice(AudioDevice* device);
    // The built-in recording device, as the headless backend uses it.
    static RecordingAudioDevice& recorder();

private:
    // Hooks the device into the frame loop once: its clock follows the unscaled frame time.
    static void EnsureFrameStep();

    static inline AudioDevice* device_ = nullptr;
};

} // namespace engine
