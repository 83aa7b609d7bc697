// An online match for battle tests that only need the battle to be an online one: it sends nothing, moves
// nobody first and draws the low end of every range.
#pragma once

#include "battle/BattleMatchLink.h"

class StandInMatchLink : public BattleMatchLink {
public:
    bool DoesCurrentPlayerGetTheFirstTurn(const Party&) const override { return false; }
    int GenerateRandomInteger(int min, int, int) const override { return min; }
    float GenerateRandomFloat(float min, float, int) const override { return min; }
    void SendCommand(const engine::Json&) override {}
    void UpdateOnlineMatch() override {}
    int ExecuteVictory() const override { return 0; }
    int ExecuteDefeat() const override { return 0; }
    void ConcludeBattle() override {}
    bool AgainstBot() const override { return false; }
    std::function<Judgement()> ResultJudgement() const override { return {}; }
    std::function<void()> LobbyReturn() const override { return {}; }
};
