// The game server's online API: one GET path whose query value "data" is the request text, the action
// and its fields joined by the separator; the reply is lines of text, "0" first on success. Every
// client of it (relay, prematch token, score, result, leaderboards) builds, sends and reads its
// requests here.
#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VelkOnlineApi {
public:
    static constexpr std::string_view kPath = "/game/zarnling/api.php";
    static constexpr std::string_view kSeparator = "<{|}>";
    // The signed-in session goes in this header, never in the address.
    static constexpr std::string_view kSessionHeader = "X-Velk-Session";
    // Bounds on connecting and on a whole request, so that no request waits forever.
    static float connectTimeoutSeconds;
    static float timeoutSeconds;

    using Lines = std::vector<std::string>;
    using Reader = std::function<void(const Lines& lines)>;

    // The action followed by each field, each preceded by the separator; none when any of them holds the
    // separator or a line feed, which the server could not tell apart from the format.
    static std::optional<std::string> RequestText(std::string_view action, const std::vector<std::string>& fields);
    // The full address of a request text at the configured server; empty for none.
    static std::string Url(const std::optional<std::string>& requestText);
    // Starts the GET of `url` with the session header; none for an empty url (a refused request).
    static std::shared_ptr<engine::HttpRequest> Start(const std::string& url);
    // The reply of a completed request split at every line feed (an empty line counts); a request that
    // got no reply, or none at all, reads as one empty line.
    static Lines ReplyLines(const engine::HttpRequest* request);
    static Lines Split(std::string_view text, std::string_view separator);
    // The whole text as a decimal integer.
    static bool ReadInt(std::string_view text, std::int32_t& value);
    static bool IsSuccess(const Lines& lines) { return lines.size() >= 2 && lines.front() == "0"; }

    // The request routine: waits for `request` (none reads as a failure), then reads its reply once.
    static engine::Routine Await(std::shared_ptr<engine::HttpRequest> request, Reader read);
};
