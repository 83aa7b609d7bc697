// What the battle and its follow-up screens need of the map that opened them: the hand-over of the next
// battle's rules and enemy party, the top menu the backpack hides, and the three return calls. The map
// scene provides one; tests install a stand-in. Online battles run without one.
#pragma once

#include "core/model/Party.h"

#include <memory>

class BattleOpener {
public:
    // The rules of the next battle, as the map hands them over (defaults true, true, true, false).
    struct Rules {
        bool allowRun = true;
        bool allowCapture = true;
        bool allowItems = true;
        bool allowDefeat = false;
    };

    virtual ~BattleOpener() = default;

    // The rules handed over; the opener's own flags go back to the defaults.
    virtual Rules TakeRules() = 0;
    // The enemy party of the battle being opened; none when the opener has none.
    virtual std::shared_ptr<Party> IncomingEnemyParty() = 0;
    // Hides the map's top menu canvas (the backpack closing over a battle).
    virtual void HideTopMenu() = 0;
    virtual void BattleFinished() = 0;
    virtual void BattleFinishedFromCapture() = 0;
    virtual void BattleFinishedFromEvolution() = 0;

    // The opener of the running map scene; none outside it.
    static BattleOpener* Current();
    // Installs `opener` in place of the map's (tests, tools); null goes back to the map's.
    static void Override(BattleOpener* opener);

private:
    static BattleOpener* override_;
};
