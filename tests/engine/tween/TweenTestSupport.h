// Shared by the tween tests: a clean game manager per test and stepping it by fixed frames.
#pragma once

#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

namespace engine::test {

// 1/64 s frames: every time in the tests is then an exact binary fraction, so "the frame at which a
// callback fires" does not depend on rounding.
inline constexpr float kFrame = 1.0f / 64.0f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Main().Reset(); }
    void TearDown() override { TweenManager::Main().Reset(); }

    // Runs `frames` frames of kFrame real seconds at `timeScale`.
    void RunFrames(int frames, float timeScale = 1.0f) {
        for (int i = 0; i < frames; ++i) {
            ++frame_;
            TweenManager::Main().Update(kFrame * timeScale, kFrame);
        }
    }
    // Runs frames until `seconds` of scaled time have passed at scale 1.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    int frame_ = 0;
};

} // namespace engine::test
