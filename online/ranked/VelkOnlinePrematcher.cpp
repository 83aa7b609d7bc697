/*
 * Requests a token and keeps it in lastToken, where -1 means there is none to use.
 */
#include "online/ranked/VelkOnlinePrematcher.h"

#include "engine/log/Log.h"
#include "engine/routine/Routines.h"
#include "online/api/VelkOnlineApi.h"

void VelkOnlinePrematcher::RequestToken(const std::string& gameCenterID) {
    // Cleared before sending, so a token from an earlier request cannot be taken for the new one.
    lastToken = -1;
    requestURL = VelkOnlineApi::Url(VelkOnlineApi::RequestText("ranked_prematch", {gameCenterID}));
    engine::Routines::Start(
        *this, VelkOnlineApi::Await(VelkOnlineApi::Start(requestURL), [this](const auto& lines) { ReadReply(lines); }));
}

void VelkOnlinePrematcher::ReadReply(const std::vector<std::string>& lines) {
    lastToken = -1;
    // Parsed into a local, so lastToken changes only once the whole number has been read.
    int token = -1;
    if (VelkOnlineApi::IsSuccess(lines) && VelkOnlineApi::ReadInt(lines[1], token)) {
        lastToken = token;
        // The token itself stays out of the log: it signs the result.
        engine::Log::Info("XXX Got prematch token");
    }
}
