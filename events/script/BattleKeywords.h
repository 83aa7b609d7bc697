// The keywords that start battles: a named party (with the trainer opening or the wild transition), a party at levels
// that follow the player, fishing, the trailer battle.
#pragma once

class KeywordCall;

class BattleKeywords {
public:
    BattleKeywords() = delete;

    static void Battle(KeywordCall& call);
    static void BattleDynamic(KeywordCall& call);
    static void FishingBattle(KeywordCall& call);
    static void WildBattle(KeywordCall& call);
};
