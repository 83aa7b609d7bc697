// GoogleTest fixture that runs the engine headless: a fresh data folder, scenes, stepped frames, scripted input.
#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ScriptedInput.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Each test starts from an empty world at frame 0, with the content pack as resource roots and its own
// temporary data folder (removed afterwards). Frames are fixed 1/60 s steps.
class HeadlessFixture : public ::testing::Test {
protected:
    HeadlessFixture() = default;
    // A backend of these options (a screen size, drawing on for screenshots).
    explicit HeadlessFixture(engine::HeadlessBackend::Options options) : backend_(options) {}

    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames.
    void RunFrames(int frames);
    // Registers `builder` as scene `name` (when given), loads it and runs the one frame the load takes:
    // afterwards the scene's objects exist and are awoken; their Start runs in the next frame.
    void LoadScene(const std::string& name);
    void LoadScene(const std::string& name, engine::SceneManager::Builder builder);

    // Taps the middle of `element` (on a canvas) on screen in the next frame, and runs that frame and the
    // release, as a player's finger would: an element under another or off screen does not get it.
    void TapElement(const engine::Component& element);
    // Input to play at given frames; the next frame to run is frame() + 1.
    engine::ScriptedInput& input() { return backend_.script(); }
    // Frames run so far in this test.
    int frame() const;
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    engine::HeadlessBackend backend_;
    std::filesystem::path dataFolder_;
};
