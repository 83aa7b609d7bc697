// The scene after the intro narration: a black screen with the localised "PresentDay" picture, then map
// 234 dressed as the final-battle backdrop with its flash loops, the camera pulling back and the player
// lying defeated, and the hand-over to the map's event 1. VelkMap::TerminateIntroNarrationSequence runs
// it with the music player already reset.
#pragma once

class VelkMap;

class PresentDayScene {
public:
    PresentDayScene() = delete;

    // Ends the narration (timeline, object, skip overlay, caches) and starts the scene's timers on `map`.
    static void Begin(VelkMap& map);
};
