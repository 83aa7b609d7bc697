/*
 * Holds the installed opener as a bare pointer; nothing here deletes it.
 */
#include "battle/BattleOpener.h"

BattleOpener* BattleOpener::override_ = nullptr;

BattleOpener* BattleOpener::Current() {
    return override_;
}

void BattleOpener::Override(BattleOpener* opener) {
    override_ = opener;
}
