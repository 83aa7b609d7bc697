// What the cut-scenes ask of the display profiles (the per-aspect-ratio tuning of full-screen pictures),
// until the display-adaptation layer exists: every platform of this build is a phone or tablet, and no
// profile entry tunes a scale, so every scale keeps the cut-scene's own default.
#pragma once

class DisplayProfileLink {
public:
    DisplayProfileLink() = delete;

    static bool IsMobilePlatform() { return true; }
    // 0: no tuning.
    static float TrainerOpeningBackgroundScale() { return 0; }
    static float FinalBattleBackgroundScaleTarget() { return 0; }
    static float RocketPunchScale() { return 0; }
};
