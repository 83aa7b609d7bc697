/*
 * Fetches a player's score and rank. The earlier values and their flag stay readable while a
 * request runs and are replaced or invalidated when ReadReply gets its outcome.
 */
#include "online/ranked/VelkOnlineRanker.h"

#include "engine/routine/Routines.h"
#include "online/api/VelkOnlineApi.h"

void VelkOnlineRanker::FetchData(const std::string& gameCenterID, const std::string& nickname) {
    playerId_ = gameCenterID;
    nickname_ = nickname;
    requestURL = VelkOnlineApi::Url(VelkOnlineApi::RequestText("get_score", {gameCenterID, nickname}));
    engine::Routines::Start(
        *this, VelkOnlineApi::Await(VelkOnlineApi::Start(requestURL), [this](const auto& lines) { ReadReply(lines); }));
}

void VelkOnlineRanker::ReadReply(const std::vector<std::string>& lines) {
    knownValuesAvailable = false;
    // Score and rank need two lines after the status, one more than IsSuccess asks for.
    if (lines.size() < 3 || lines[0] != "0") {
        return;
    }
    int score = 0;
    int rank = 0;
    if (!VelkOnlineApi::ReadInt(lines[1], score)) {
        return;
    }
    // Stored before the rank is parsed, so a bad rank leaves the new score beside the old rank;
    // knownValuesAvailable is then false and tells readers to use neither.
    knownScore = score;
    if (!VelkOnlineApi::ReadInt(lines[2], rank)) {
        return;
    }
    knownRank = rank;
    knownValuesAvailable = true;
}
