// The online duels' API: one GET path whose query value "data" holds an action and its fields joined by
// "<{|}>"; the reply is lines of text, "0" and the action's values on success, otherwise a failure code
// and a message. The lookups ("leaderboards", "get_score") are open; the other actions need the session
// of a signed-in account in a request header, and a player id they carry must be that account's.
#pragma once

#include "server/OnlineStore.h"
#include "server/RouteGroup.h"
#include "server/SessionStore.h"

#include <functional>
#include <httplib.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class OnlineRoutes : public RouteGroup {
public:
    static constexpr std::string_view kPath = "/game/zarnling/api.php";
    static constexpr std::string_view kSeparator = "<{|}>";
    static constexpr std::string_view kSessionHeader = "X-Velk-Session";

    // Whether the server handed the player a bot (taking that grant); asked only when it has no match.
    using BotGrant = std::function<OnlineStore::BotGrant(const std::string& player)>;

    OnlineRoutes(FormReader& forms, SessionStore& sessions, OnlineStore& store, const OnlineLimits& limits,
                 BotGrant botGranted);
    void Mount(httplib::Server& http) override;

    // The value of the query's only key "data", percent-decoded; none for any other query or a malformed
    // escape.
    static std::optional<std::string> RequestText(std::string_view target);

private:
    using Fields = std::vector<std::string>;
    void Serve(const httplib::Request& request, httplib::Response& response);
    // The signed-in account's id; otherwise refuses the request and gives none.
    std::optional<std::string> Player(const httplib::Request& request, httplib::Response& response);
    // The session's account, when it is the one the field names; otherwise refuses the request.
    bool IsOwnId(const httplib::Request& request, const std::string& field, httplib::Response& response);

    void Post(const httplib::Request& request, const Fields& fields, httplib::Response& response);
    void Fetch(const httplib::Request& request, const Fields& fields, httplib::Response& response);
    void Leaderboards(const Fields& fields, httplib::Response& response);
    void Prematch(const httplib::Request& request, const Fields& fields, httplib::Response& response);
    void Score(const httplib::Request& request, const Fields& fields, httplib::Response& response);
    void Result(const httplib::Request& request, const Fields& fields, httplib::Response& response);
    // Whether the result's signature is the one its player id, token and points give with the key.
    bool SignatureHolds(const std::string& player, const std::string& token, const std::string& points,
                        const std::string& signature) const;
    // Refuses a request the store turned down.
    static void Refuse(httplib::Response& response, OnlineStore::Outcome outcome);

    SessionStore& sessions_;
    OnlineStore& store_;
    const OnlineLimits limits_;
    BotGrant botGranted_;
};

} // namespace server
