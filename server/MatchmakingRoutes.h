// Matchmaking for the online duels, as session-checked form posts answering JSON:
// "/online/matchmaking/join" (group, ranked "0"/"1", seed, partySize, avatar), "/online/matchmaking/poll"
// and "/online/matchmaking/leave", each with the search's "ticket" the client chose. A join or poll reads {"state":
// "waiting"}, {"state": "gone"} or
// {"state": "found", "matchId", "opponent", "alias", "connected", "partySize", "avatar", "seed"}, where
// "alias" is the opponent's profile name ("" while it has none). "/online/profile" (player) reads
// {"alias"} of any player the same way: the name its own score lookups gave.
#pragma once

#include "server/MatchmakingQueue.h"
#include "server/OnlineStore.h"
#include "server/RouteGroup.h"

namespace server {

class MatchmakingRoutes : public RouteGroup {
public:
    static constexpr std::size_t kMaxFormBytes = 1024;
    static constexpr std::size_t kMaxAvatarBytes = 64;
    static constexpr std::size_t kMaxTicketBytes = 40;
    static constexpr int kMaxGroup = 1000;
    static constexpr std::size_t kMaxPlayerIdBytes = 64;

    MatchmakingRoutes(FormReader& forms, SessionStore& sessions, MatchmakingQueue& queue, OnlineStore& profiles)
        : RouteGroup(forms), sessions_(sessions), queue_(queue), profiles_(profiles) {}
    void Mount(httplib::Server& http) override;

private:
    void Join(const std::string& player, const FormFields& form, httplib::Response& response);
    void ReplyState(const std::string& player, std::string_view ticket, httplib::Response& response);
    // False with a refusal when the form names no well-formed ticket.
    static bool HasTicket(const FormFields& form, httplib::Response& response);

    void ReplyProfile(const FormFields& form, httplib::Response& response);
    // The player's profile name; "" while it has none.
    std::string AliasOf(const std::string& player);

    SessionStore& sessions_;
    MatchmakingQueue& queue_;
    OnlineStore& profiles_;
};

} // namespace server
