/*
 * Sends one match result as a signed request and handles the answer. SubmitResult builds the
 * address, stores the fields as a JSON record and starts the request, and ReadReply then clears
 * that record and sets the outcome fields. RequestUrl signs with a key derived from the token,
 * while ReadPendingRecord turns a stored record back into the Result it came from. An accepted
 * result ends by updating the lobby's ranker, if both still exist.
 */
#include "online/ranked/VelkOnlineResultSubmission.h"

#include "engine/codec/Digest.h"
#include "engine/codec/Json.h"
#include "engine/log/Log.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Preferences.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/api/VelkOnlineApi.h"
#include "online/ranked/VelkOnlineRanker.h"

std::string VelkOnlineResultSubmission::signatureKeyPrefix = "vk-ranked";
std::string VelkOnlineResultSubmission::signatureKeySuffix = "duel-sig";

// The key differs per token: for token 42 it is the digest of the prefix, "42" and the suffix
// joined without separators. Changing either setting changes every later signature.
std::string VelkOnlineResultSubmission::SecretKeyForToken(int prematchToken) {
    return Md5Sum(signatureKeyPrefix + std::to_string(prematchToken) + signatureKeySuffix);
}

std::string VelkOnlineResultSubmission::Md5Sum(std::string_view text) {
    return engine::Digest::Md5Hex(text);
}

std::string VelkOnlineResultSubmission::RequestUrl(const Result& result) {
    const std::string token = std::to_string(result.token);
    const std::string points = std::to_string(result.points);
    // The order of the joined parts is part of the signature. The same token and points strings
    // are signed and sent, so both have identical digits.
    const std::string signature = Md5Sum(result.playerId + token + points + SecretKeyForToken(result.token));
    return VelkOnlineApi::Url(VelkOnlineApi::RequestText(
        "ranked_result", {result.playerId, token, points, signature, result.victory ? "1" : "0"}));
}

std::string VelkOnlineResultSubmission::PendingRecord(const Result& result) {
    engine::Json record = engine::Json::MakeObject();
    record.Set("PLAYER", engine::Json(result.playerId));
    record.Set("TOKEN", engine::Json::FromInt(result.token));
    record.Set("POINTS", engine::Json::FromInt(result.points));
    record.Set("VICTORY", engine::Json::FromFlag(result.victory));
    return record.ToText();
}

std::optional<VelkOnlineResultSubmission::Result> VelkOnlineResultSubmission::ReadPendingRecord(std::string_view text) {
    const engine::Json::ParseResult parsed = engine::Json::Parse(text);
    const engine::Json& record = parsed.value;
    Result result;
    // The parse and object checks come first, so fields are looked up only in a real object. One
    // unreadable field rejects the whole record.
    if (!parsed.ok || !record.IsObject() || !record["PLAYER"].IsString() ||
        !VelkOnlineApi::ReadInt(record["TOKEN"].Value(), result.token) ||
        !VelkOnlineApi::ReadInt(record["POINTS"].Value(), result.points)) {
        return std::nullopt;
    }
    result.playerId = record["PLAYER"].Value();
    result.victory = record["VICTORY"].Value() == "1";
    return result;
}

void VelkOnlineResultSubmission::SubmitResult(const std::string& gameCenterID, int prematchToken, int points,
                                              bool victory, VelkMultiplayerLobby* lobby) {
    knownLobby = lobby;
    const Result result{gameCenterID, prematchToken, points, victory};
    requestURL = RequestUrl(result);
    // Written before the request leaves, so that a game ended mid-request sends it again at its next start.
    engine::Preferences::SetString(kPendingKey, PendingRecord(result));
    engine::Preferences::Save();
    engine::Log::Info("XXX SENDING: ranked_result");
    // Reset before the routine starts, so that these lines cannot overwrite an outcome set by
    // ReadReply.
    successValue = -1;
    verdict = Verdict::Waiting;
    engine::Routines::Start(
        *this, VelkOnlineApi::Await(VelkOnlineApi::Start(requestURL), [this](const auto& lines) { ReadReply(lines); }));
}

void VelkOnlineResultSubmission::ReadReply(const std::vector<std::string>& lines) {
    // This happens before the lines are judged, so a refused or malformed reply also removes the
    // record.
    engine::Preferences::DeleteKey(kPendingKey);
    engine::Preferences::Save();
    // Failure is assumed first, so each early return below leaves a complete "not taken" state.
    successValue = -1;
    verdict = Verdict::NotTaken;
    if (lines.size() < 2) {
        return;
    }
    if (lines[0] != "0") {
        engine::Log::Info("XXX Failed to submit ranked score. Code: " + lines[0]);
        return;
    }
    // Read into a local, so an unreadable score leaves newScore at its earlier value. The lines
    // "0" and "1520" give successValue 0 and newScore 1520.
    int score = 0;
    if (!VelkOnlineApi::ReadInt(lines[1], score)) {
        return;
    }
    successValue = 0;
    newScore = score;
    verdict = Verdict::Taken;
    engine::Log::Info("XXX Successfully submitted ranked score. New score: " + std::to_string(newScore));
    // The lobby may have gone while the request was under way. The score is set directly, and the
    // new lookup uses the player the ranker last fetched.
    if (VelkMultiplayerLobby* lobby = knownLobby.get(); lobby != nullptr && lobby->localPlayerRanker) {
        lobby->localPlayerRanker->knownScore = newScore;
        lobby->localPlayerRanker->FetchAgain();
    }
}
