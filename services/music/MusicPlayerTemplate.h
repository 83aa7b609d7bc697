// The template "PREFABS/MusicPlayer": one object with the music player and its seven audio sources, in
// their role order (special music, map music, effects channels 0 to 4).
#pragma once

class MusicPlayerTemplate {
public:
    MusicPlayerTemplate() = delete;

    // Registers the builder under MusicPlayer::kTemplate; the start-up registry calls this once.
    static void Register();
};
