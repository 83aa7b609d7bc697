// The older screen family's calls under "/game/VELKLING/": checkplayer, createplayer, getprofile,
// wheelconsume and eggbuy, as form posts with the fields the older client sends, answered with lines of
// text ("FOUND", "SUCCESS", ... or "ERROR" and a message). A player key is bound to the device that first
// presented it and answers on no other; amounts are the server's own and checked here; a request that
// changes them is served once per security value, and its reply carries the token derived from that value.
#pragma once

#include "server/LegacyStore.h"
#include "server/RouteGroup.h"

#include <httplib.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class LegacyRoutes : public RouteGroup {
public:
    static constexpr std::string_view kPathPrefix = "/game/VELKLING/";
    // A form of the older client is a few short fields.
    static constexpr std::size_t kMaxFormBytes = 2048;

    LegacyRoutes(FormReader& forms, LegacyStore& store, std::string replyTokenSecret, int maxEggsPerPurchase);
    void Mount(httplib::Server& http) override;

    // The reply token for a security value: the first 8 hex digits, upper-cased, of the MD5 digest of the
    // value followed by the shared text (the older client's rule).
    static std::string ReplyTokenFor(std::string_view securityValue, std::string_view secret);

    // The checks of the fields, each true for a well-formed value.
    static bool IsPlayerKey(std::string_view key);
    static bool IsDeviceKey(std::string_view key);
    static bool IsSecurityValue(std::string_view value);
    static bool IsPlayerName(std::string_view name);

private:
    struct Caller {
        std::string playerKey;
        std::string device;
    };
    // The form's player key and device; otherwise refuses the request and gives none.
    static std::optional<Caller> CallerOf(const FormFields& form, httplib::Response& response);
    static std::optional<LegacyStore::EggKind> KindOf(const FormFields& form, httplib::Response& response);
    // The request's security value (well-formed), or none after refusing it.
    static std::optional<std::string> SecurityValueOf(const FormFields& form, httplib::Response& response);
    // A request that changes amounts: its caller, egg kind and security value, or none after refusing it.
    struct Change {
        Caller caller;
        LegacyStore::EggKind kind;
        std::string security;
    };
    static std::optional<Change> ChangeOf(const FormFields& form, httplib::Response& response);

    void CheckPlayer(const FormFields& form, httplib::Response& response);
    void CreatePlayer(const FormFields& form, httplib::Response& response);
    void GetProfile(const FormFields& form, httplib::Response& response);
    void WheelConsume(const FormFields& form, httplib::Response& response);
    void EggBuy(const FormFields& form, httplib::Response& response);

    static void Reply(httplib::Response& response, int status, const std::vector<std::string>& lines);
    static void Refuse(httplib::Response& response, int status, const std::string& message);
    // Refuses a request the store turned down for its key or its security value; false when it went through.
    static bool RefusedBy(LegacyStore::Outcome outcome, httplib::Response& response);

    LegacyStore& store_;
    const std::string replyTokenSecret_;
    const int maxEggsPerPurchase_;
};

} // namespace server
