// Looks up one player's ranked score and rank (0 or less: unranked).
#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

class VelkOnlineRanker : public engine::Behaviour<VelkOnlineRanker> {
public:
    std::string requestURL;
    bool knownValuesAvailable = false;
    int knownScore = 0;
    int knownRank = 0;

    void FetchData(const std::string& gameCenterID, const std::string& nickname);
    // Looks up the player of the latest FetchData again.
    void FetchAgain() { FetchData(playerId_, nickname_); }
    void ReadReply(const std::vector<std::string>& lines);

private:
    std::string playerId_;
    std::string nickname_;
};
