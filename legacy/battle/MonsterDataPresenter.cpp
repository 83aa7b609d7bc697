/*
 * Frames are loaded before the animator is checked, so they load even without one, and its lists
 * are filled before the idle loop starts.
 */
#include "legacy/battle/MonsterDataPresenter.h"

#include "effects/monster/MonsterAnimation.h"

void MonsterDataPresenter::applyOnMonsterAnimation(MonsterData& data, MonsterAnimation* animation) {
    data.loadSprites();
    if (!animation) {
        return;
    }
    animation->idleSprites = data.idleSprites;
    animation->attackSprites = data.attackSprites;
    animation->hitSprites = data.hitSprites;
    animation->PerformIdleAnimation();
}
