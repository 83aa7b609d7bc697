// Submits the result of every online match with its single-use token and signature. The request's
// fields are kept in the preference "PENDING_RESULT_SUBMISSION" until a reply arrives, so that a result
// the end of the game interrupted is sent again at the next start (PendingScoreSubmission).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VelkMultiplayerLobby;

class VelkOnlineResultSubmission : public engine::Behaviour<VelkOnlineResultSubmission> {
public:
    static constexpr std::string_view kPendingKey = "PENDING_RESULT_SUBMISSION";
    // The two fixed texts the signature key is made of (9 and 8 characters); settings, so that they can
    // follow the server's without a new build.
    static std::string signatureKeyPrefix;
    static std::string signatureKeySuffix;

    // What a result request is made of; the stored record of a pending submission.
    struct Result {
        std::string playerId;
        int token = -1;
        int points = 0;
        bool victory = false;
    };

    // What became of the latest submission: none yet, waiting for the reply, taken by the server, or not
    // taken (refused, or no answer).
    enum class Verdict { None, Waiting, Taken, NotTaken };

    std::string requestURL;
    // -1 at construction, during a submission and after a failed one; 0 after a success.
    int successValue = -1;
    int newScore = 0;
    Verdict verdict = Verdict::None;
    engine::Ref<VelkMultiplayerLobby> knownLobby;

    void SubmitResult(const std::string& gameCenterID, int prematchToken, int points, bool victory,
                      VelkMultiplayerLobby* lobby);
    void ReadReply(const std::vector<std::string>& lines);

    static std::string SecretKeyForToken(int prematchToken);
    static std::string Md5Sum(std::string_view text);
    // The signed request at the configured server; empty when a field cannot be sent.
    static std::string RequestUrl(const Result& result);
    // The stored record of a pending submission and back; none when the text is not one.
    static std::string PendingRecord(const Result& result);
    static std::optional<Result> ReadPendingRecord(std::string_view text);
};
