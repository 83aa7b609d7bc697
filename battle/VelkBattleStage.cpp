// The stage: background, summons and the monster pictures' frame player.
#include "battle/VelkBattle.h"

void VelkBattle::LoadBackground() {}

void VelkBattle::SummonBattler(bool ally, int partyIndex, bool clearCache, bool onlineEnemySummonFromParty,
                               bool onlineEnemyForced) {}

VelkBattle::MonsterAnimator::MonsterAnimator(engine::Ref<engine::Image> display) : display(std::move(display)) {}

void VelkBattle::MonsterAnimator::Play(const std::string& name, float timer) {}

void VelkBattle::MonsterAnimator::Update() {}

void VelkBattle::MonsterAnimator::RefreshDisplay() {}
