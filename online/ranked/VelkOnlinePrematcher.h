// Asks the server for the single-use token that a ranked result is later submitted with.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

class VelkOnlinePrematcher : public engine::Behaviour<VelkOnlinePrematcher> {
public:
    std::string requestURL;
    // -1 until a token arrives, while a request runs and after a failed one.
    int lastToken = -1;

    void RequestToken(const std::string& gameCenterID);
    void ReadReply(const std::vector<std::string>& lines);
};
