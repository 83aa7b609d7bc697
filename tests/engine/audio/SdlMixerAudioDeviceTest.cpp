// The SDL_mixer device on SDL's dummy sound driver: voices start at the next frame step and follow the
// same timeline as the recording device.
#include "engine/backend/sdl/SdlMixerAudioDevice.h"

#include "AudioFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(SdlMixerAudioDeviceTest, PlaysPausesAndStopsOnMixerChannels) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudioDevice device;
    if (!device.IsOpen()) {
        GTEST_SKIP() << "no dummy sound driver";
    }
    const auto loop = TestTone("loop");
    const auto blip = TestTone("blip");
    const VoiceId music = device.Play(loop, 0.5f, true);
    VoiceId shots[3];
    for (VoiceId& shot : shots) {
        shot = device.Play(blip, 1.0f, false);
    }
    device.Update(0.5);
    EXPECT_EQ(device.ActiveVoices(), 1); // the blips ended within the step
    device.Pause(music);
    device.Update(1.0);
    EXPECT_NEAR(device.Position(music), 0.5, 1e-9);
    device.Resume(music);
    device.SetVolume(music, 0.25f);
    device.Update(2.0);
    EXPECT_NEAR(device.Position(music), 0.5, 1e-9);
    device.Stop(music);
    EXPECT_EQ(device.ActiveVoices(), 0);
    EXPECT_FALSE(device.IsActive(shots[0]));
}

} // namespace
} // namespace engine::test
