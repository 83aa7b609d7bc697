/*
 * Runs sends and fetches as separate routines on this component. Sends overlap freely and their
 * replies are ignored, while one fetch at a time appends to queuedMessages. The caller passes the
 * id after which messages are wanted, since no position in the relay is kept here.
 */
#include "online/api/VelkOnlineMatchCommunicator.h"

#include "engine/routine/Routines.h"
#include "online/api/VelkOnlineApi.h"

#include <string>

void VelkOnlineMatchCommunicator::ExecuteSend(int sharedID, const std::string& playerID, const std::string& data) {
    sendURL = VelkOnlineApi::Url(
        VelkOnlineApi::RequestText("multiplayer_action", {std::to_string(sharedID), playerID, data}));
    engine::Routines::Start(*this, VelkOnlineApi::Await(VelkOnlineApi::Start(sendURL), [](const auto&) {}));
}

void VelkOnlineMatchCommunicator::ExecuteFetch(int sharedID, int lastMessageID) {
    if (Fetching()) {
        return;
    }
    fetchURL = VelkOnlineApi::Url(VelkOnlineApi::RequestText(
        "get_multiplayer_actions", {std::to_string(sharedID), std::to_string(lastMessageID)}));
    fetchTask_.Stop();
    lastFetchRequest = VelkOnlineApi::Start(fetchURL);
    fetchTask_ = engine::Routines::Start(
        *this, VelkOnlineApi::Await(lastFetchRequest, [this](const auto& lines) { ReadFetchReply(lines); }));
}

void VelkOnlineMatchCommunicator::Reset() {
    // Stopped before the abort, so that no routine is left waiting on the request when it ends.
    fetchTask_.Stop();
    if (lastFetchRequest) {
        lastFetchRequest->Abort();
    }
    lastFetchRequest = nullptr;
    queuedMessages.clear();
}

void VelkOnlineMatchCommunicator::ReadFetchReply(const std::vector<std::string>& lines) {
    // Counted ahead of the success check, so a failed fetch also moves the count on and a match
    // waiting for it to rise is not held up by an error reply. Reset leaves the count alone.
    ++fetchesEnded;
    if (!VelkOnlineApi::IsSuccess(lines)) {
        return;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> parts = VelkOnlineApi::Split(lines[i], VelkOnlineApi::kSeparator);
        // A message line is id, owner and data: "7<{|}>a<{|}>x" is queued as id 7, while "8<{|}>b"
        // has two parts and is passed over.
        if (parts.size() != 3) {
            continue;
        }
        Message message{0, parts[1], parts[2]};
        // An id that is not a number ends the reading; messages queued from earlier lines stay.
        if (!VelkOnlineApi::ReadInt(parts[0], message.id)) {
            return;
        }
        queuedMessages.push_back(std::move(message));
    }
}
