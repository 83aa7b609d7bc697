// The real-time match service over the game's server: the search is an entry in the server's
// matchmaking queue, polled every second while it waits and while its match runs (an entry left
// unpolled is dropped by the server); the opponent's arrival and departure come from the polls. Every
// search has a ticket of its own that its join, polls and leave carry, so that the leave of an ended
// search (of this service or of an earlier one of the same account) never ends a newer search.
#pragma once

#include "engine/codec/Json.h"
#include "engine/services/RealTimeMatchService.h"

#include <memory>
#include <string>

namespace engine {

class HttpRealTimeMatchService : public RealTimeMatchService {
public:
    static constexpr float kPollSeconds = 1.0f;

    HttpRealTimeMatchService();

    void StartSearch(const Search& search) override;
    void CancelSearch() override;
    void Update(float deltaSeconds) override;

private:
    void Read(int generation, const Json& reply);
    std::string Ticket() const;
    // Replies that arrive after the service is gone are not read.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);

    // The configured server's address, read at every request.
    static std::string Address(const char* path);
    // Counts searches, so that a reply of an ended one is not read; with the service's own random part it
    // makes the search's ticket.
    int generation_ = 0;
    const std::string instance_;
    bool active_ = false;
    bool inFlight_ = false;
    bool opponentGone_ = false;
    float sincePoll_ = 0;
};

} // namespace engine
