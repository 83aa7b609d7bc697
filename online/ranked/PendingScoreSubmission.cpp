/*
 * Carries one stored result from the preferences to the server. Begin creates the carrier only
 * when the pending key exists, Start turns the record into a request, and ReadReply removes the
 * key and the carrier whatever the outcome.
 */
#include "online/ranked/PendingScoreSubmission.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Preferences.h"
#include "online/api/VelkOnlineApi.h"
#include "online/ranked/VelkOnlineResultSubmission.h"

#include <optional>

void PendingScoreSubmission::Begin() {
    if (!engine::Preferences::HasKey(VelkOnlineResultSubmission::kPendingKey)) {
        return;
    }
    engine::GameObject* carrier = engine::GameObject::Create("PendingScoreSubmission");
    // A scene load would otherwise destroy the carrier and its routine before the reply is read.
    engine::GameObject::DontDestroyOnLoad(carrier);
    carrier->AddComponent<PendingScoreSubmission>();
}

void PendingScoreSubmission::Start() {
    const std::optional<VelkOnlineResultSubmission::Result> result = VelkOnlineResultSubmission::ReadPendingRecord(
        engine::Preferences::GetString(VelkOnlineResultSubmission::kPendingKey));
    // A record that cannot be read gives an empty address, so nothing is sent, yet ReadReply still
    // runs and clears the key.
    requestURL = result ? VelkOnlineResultSubmission::RequestUrl(*result) : std::string();
    engine::Routines::Start(
        *this, VelkOnlineApi::Await(VelkOnlineApi::Start(requestURL), [this](const auto& lines) { ReadReply(lines); }));
}

void PendingScoreSubmission::ReadReply(const std::vector<std::string>& lines) {
    // Deleted before the reply is judged: a refusal or a missing reply also uses up the record,
    // and the next start finds nothing to send.
    engine::Preferences::DeleteKey(VelkOnlineResultSubmission::kPendingKey);
    engine::Preferences::Save();
    // A reply of a single line, which includes no reply at all, is not logged.
    if (lines.size() >= 2) {
        if (lines[0] == "0") {
            std::string reply;
            for (const std::string& line : lines) {
                reply += (reply.empty() ? "" : "\n") + line;
            }
            engine::Log::Info("XXX222 Managed to send missing ranked score! " + reply);
        } else {
            engine::Log::Info("XXX222 Failed to submit ranked score. Code: " + lines[0]);
        }
    }
    engine::GameObject::Destroy(&gameObject());
}
