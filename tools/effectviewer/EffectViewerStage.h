// The viewer's placeholder battle stage: a sky and ground, the player's monster at the lower left and the
// enemy's at the upper right, between a bottom and a top effects panel as the battle lays them out.
#pragma once

#include "effects/named/AnimationEngine.h"
#include "effects/player/SkillAnimation.h"

#include <string>

class EffectViewerStage {
public:
    static constexpr const char* kScene = "EffectViewer";
    // The named effects draw in the world, below any canvas: their stage is a camera over a plain sky.
    static constexpr const char* kNamedScene = "NamedEffectViewer";

    // Registers the stage scenes.
    static void Register();
    // Plays effect `id` for one side on the canvas back-end: a player's effect lands on the enemy, an
    // enemy's on the player's monster, mirrored.
    static SkillAnimation* Play(int id, bool sideAlly);
    // Plays the named effect `name` a little below the middle of the named stage, on an object of its own
    // with an audio source.
    static AnimationEngine* PlayNamed(const std::string& name);
};
