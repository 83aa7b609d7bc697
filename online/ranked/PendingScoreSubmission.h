// Sends, once at game start, a ranked result whose request the end of the previous run interrupted,
// rebuilt from its stored fields against the configured server. Lives through scene loads until its
// single request completes, then removes itself.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

class PendingScoreSubmission : public engine::Behaviour<PendingScoreSubmission> {
public:
    std::string requestURL;

    // Called once as the game starts: makes the carrier object when a submission is pending.
    static void Begin();

    void Start() override;
    void ReadReply(const std::vector<std::string>& lines);
};
