// The tween programs a named effect attaches to each frame animation it spawns.
#pragma once

#include "effects/named/AnimationEngine.h"
#include "effects/named/NamedEffectCatalogue.h"

class SpawnScripts {
public:
    // The shared script for `script`; the scatters get a new instance, with its own side flag starting
    // on "right", per call. None for SpawnScript::None.
    static AnimationEngine::AnimationDelegate Make(SpawnScript script);
};
