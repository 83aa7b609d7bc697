// The front-end's sound effects: a clip on one of the music player's effect channels, nothing while there
// is no music player.
#pragma once

#include <string>

class FrontendSound {
public:
    FrontendSound() = delete;

    static void Play(const std::string& clip, int channel);
};
