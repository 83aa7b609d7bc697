// The relay client of an online match: sends the local player's match commands and fetches the
// opponent's into a queue that the match empties. One per lobby.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/net/HttpRequest.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VelkOnlineMatchCommunicator : public engine::Behaviour<VelkOnlineMatchCommunicator> {
public:
    struct Message {
        std::int32_t id = 0;
        std::string owner;
        std::string data;
    };

    std::string fetchURL;
    std::string sendURL;
    std::vector<Message> queuedMessages;
    // Fetches that have ended, answered or not, since the lobby began.
    int fetchesEnded = 0;
    std::shared_ptr<engine::HttpRequest> lastFetchRequest;

    // Sends one command; each send runs on its own and is never repeated.
    void ExecuteSend(int sharedID, const std::string& playerID, const std::string& data);
    // Fetches the match's messages after `lastMessageID`. While a fetch is still in flight, or its reply
    // not yet read, nothing new starts: the poll waits for it, so a server slower than the poll still
    // delivers and a reply that just came is never dropped unread.
    void ExecuteFetch(int sharedID, int lastMessageID);
    bool Fetching() const { return !fetchTask_.IsDone(); }
    // Abandons the fetch in flight (its reply is never read) and empties the queue.
    void Reset();

    // Appends the messages of a fetch reply to the queue.
    void ReadFetchReply(const std::vector<std::string>& lines);

private:
    engine::Task fetchTask_;
};
