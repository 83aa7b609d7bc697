/*
 * Holds the installed backpack as a plain pointer and never deletes it.
 */
#include "battle/BattleBackpack.h"

BattleBackpack* BattleBackpack::current_ = nullptr;

BattleBackpack* BattleBackpack::Current() {
    return current_;
}

void BattleBackpack::Install(BattleBackpack* backpack) {
    current_ = backpack;
}
