// One page of 100 rows of the ranked leaderboard.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

class VelkOnlineLeaderboards : public engine::Behaviour<VelkOnlineLeaderboards> {
public:
    std::string requestURL;
    bool valuesAvailable = false;
    int totalCount = 0;
    int startIndex = 0;
    std::vector<std::string> loadedEntries;

    void RequestLeaderboards(int startIndex);
    void ReadReply(const std::vector<std::string>& lines);
    // "#<number> - <alias> - <points>pts - <wins> WINS / <defeats> DEFEATS"
    static std::string RowText(int number, const std::string& alias, int points, int wins, int defeats);
};
