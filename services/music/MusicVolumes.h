// The music and effects volumes of the live save, which the audio player reads at every call. The game
// state points `source` at its live save at start-up; without a live save both volumes are 0.5.
#pragma once

#include <functional>
#include <optional>

class MusicVolumes {
public:
    struct Levels {
        float music;
        float effects;
    };

    MusicVolumes() = delete;

    // The live save's settingsMusicVolume and settingsSFXVolume; none when there is no live save.
    static std::function<std::optional<Levels>()> source;

    static float Music();
    static float Effects();

private:
    static Levels Current();
};
