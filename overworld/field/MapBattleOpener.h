// The map's side of a battle as the battle reaches it: the hand-over fields of `VelkMap::instance` and
// its three return calls.
#pragma once

#include "battle/BattleOpener.h"

class MapBattleOpener : public BattleOpener {
public:
    Rules TakeRules() override;
    std::shared_ptr<Party> IncomingEnemyParty() override;
    void HideTopMenu() override;
    void BattleFinished() override;
    void BattleFinishedFromCapture() override;
    void BattleFinishedFromEvolution() override;

    // Makes the map's opener the current one while a map controller lives, unless a stand-in is installed.
    static void Install();
    static void Uninstall();
};
