// The scene "VelkTitle": the title's controller with its two music sources, the title canvas (landscape,
// creature, logo, tap prompt, the four boxes and the corner entries) and the black cover above it, laid out
// on the reference canvas.
#pragma once

class VelkTitleScene {
public:
    VelkTitleScene() = delete;

    static constexpr const char* kTitleTrack = "X-THEME-TITLE";
    static constexpr const char* kPostGameTrack = "X-THEME-TITLE-CHASM";

    static void Register();
    static void Build();
};
