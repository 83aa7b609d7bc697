// The viewer's placeholder battle stage: a sky and ground, the player's monster at the lower left and the
// enemy's at the upper right, between a bottom and a top effects panel as the battle lays them out.
#pragma once

#include "effects/player/SkillAnimation.h"

class EffectViewerStage {
public:
    static constexpr const char* kScene = "EffectViewer";

    // Registers the stage scene.
    static void Register();
    // Plays effect `id` for one side on the canvas back-end: a player's effect lands on the enemy, an
    // enemy's on the player's monster, mirrored.
    static SkillAnimation* Play(int id, bool sideAlly);
};
