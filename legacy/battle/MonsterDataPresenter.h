// Hands a species' battle frames to a picture's animator: what the older screens do whenever a species
// appears in one of their pictures.
#pragma once

#include "services/cache/MonsterData.h"

class MonsterAnimation;

class MonsterDataPresenter {
public:
    MonsterDataPresenter() = delete;

    // Loads the species' frames and starts the animator on them from its idle loop; no animator, no change to it.
    static void applyOnMonsterAnimation(MonsterData& data, MonsterAnimation* animation);
};
