/*
 * Turns matchmaking form posts into calls on the queue, and the queue's answers into JSON. Mount
 * wraps its handlers in the same steps: the form is read under a size limit, the session is
 * resolved to an account, and that account's id, not a form field, names the acting player. Join
 * and poll both answer through ReplyState, so a client reads one reply format. Malformed fields
 * are refused before the queue is touched.
 */
#include "server/MatchmakingRoutes.h"

#include "engine/codec/NumberText.h"
#include "engine/services/ServiceError.h"
#include "server/ApiReply.h"

#include <cstdint>
#include <functional>

namespace server {

namespace {
using engine::ServiceError;

// Both bounds are inclusive. Blanks and '+' are refused separately, whatever ParseLong accepts, so
// " 5" and "+5" fail. `value` may be overwritten even when the answer is false.
bool ReadInRange(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& value) {
    return engine::NumberText::ParseLong(std::string(text), value) && value >= min && value <= max &&
           text.find_first_of(" \t+") == std::string_view::npos;
}

// Letters, digits, '-', '_' and '/': an avatar's resource name or a search's ticket.
bool IsPlainName(std::string_view name, std::size_t maxBytes) {
    if (name.empty() || name.size() > maxBytes) {
        return false;
    }
    for (const char c : name) {
        // Spelled out as ASCII ranges, so the outcome does not depend on the locale and the bytes
        // of non-ASCII characters are refused.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '/';
        if (!plain) {
            return false;
        }
    }
    return true;
}
} // namespace

void MatchmakingRoutes::Mount(httplib::Server& http) {
    using Serve = std::function<void(const std::string& player, const FormFields& form, httplib::Response& response)>;
    // Handlers run after Mount has returned, so `serve` is captured by value, and this object must
    // outlive the server's use of it. Without an account nothing is written here: the refusal is
    // left to SignedIn.
    const auto post = [this, &http](const std::string& path, Serve serve) {
        PostForm(http, path, kMaxFormBytes,
                 [this, serve](const httplib::Request&, const FormFields& form, httplib::Response& response) {
                     if (const std::optional<AccountStore::Account> account = SignedIn(sessions_, form, response)) {
                         serve(account->id, form, response);
                     }
                 });
    };
    post("/online/matchmaking/join", [this](const std::string& player, const FormFields& form,
                                            httplib::Response& response) { Join(player, form, response); });
    post("/online/matchmaking/poll",
         [this](const std::string& player, const FormFields& form, httplib::Response& response) {
             if (HasTicket(form, response)) {
                 ReplyState(player, form.Get("ticket"), response);
             }
         });
    // The caller must be signed in, but its own id is ignored: the form names the player whose
    // alias is read.
    post("/online/profile", [this](const std::string&, const FormFields& form, httplib::Response& response) {
        ReplyProfile(form, response);
    });
    post("/online/matchmaking/leave",
         [this](const std::string& player, const FormFields& form, httplib::Response& response) {
             if (HasTicket(form, response)) {
                 queue_.Leave(player, form.Get("ticket"));
                 ApiReply::Ok(response, engine::Json::MakeObject());
             }
         });
}

bool MatchmakingRoutes::HasTicket(const FormFields& form, httplib::Response& response) {
    if (IsPlainName(form.Get("ticket"), kMaxTicketBytes)) {
        return true;
    }
    ApiReply::Fail(response, 400, ServiceError::InvalidParams, "the search's ticket is missing or malformed");
    return false;
}

void MatchmakingRoutes::Join(const std::string& player, const FormFields& form, httplib::Response& response) {
    std::int64_t group = 0;
    std::int64_t ranked = 0;
    std::int64_t seed = 0;
    std::int64_t partySize = 0;
    const std::string_view avatar = form.Get("avatar");
    if (!HasTicket(form, response)) {
        return;
    }
    // These bounds make the narrowing casts below lossless, and the seed's range keeps the sum of
    // two seeds between -40000000 and 39999998, well within 32 bits.
    if (!ReadInRange(form.Get("group"), 1, kMaxGroup, group) || !ReadInRange(form.Get("ranked"), 0, 1, ranked) ||
        !ReadInRange(form.Get("seed"), -20000000, 19999999, seed) ||
        !ReadInRange(form.Get("partySize"), 1, 6, partySize) || !IsPlainName(avatar, kMaxAvatarBytes)) {
        ApiReply::Fail(response, 400, ServiceError::InvalidParams,
                       "group, ranked, seed, partySize or avatar is missing or out of its range");
        return;
    }
    const MatchmakingQueue::Entry entry{
        static_cast<int>(group),     ranked == 1,         static_cast<std::int32_t>(seed),
        static_cast<int>(partySize), std::string(avatar), std::string(form.Get("ticket"))};
    // Only Full ends here. The join of a cancelled search (Left) goes on to ReplyState, where no
    // entry has its ticket and the reply reads "gone".
    if (queue_.Join(player, entry) == MatchmakingQueue::Joined::Full) {
        ApiReply::Fail(response, 503, ServiceError::ServerBusy, "too many players are searching; try again shortly");
        return;
    }
    ReplyState(player, entry.ticket, response);
}

void MatchmakingRoutes::ReplyState(const std::string& player, std::string_view ticket, httplib::Response& response) {
    // Reading the state is a Poll, so it also refreshes the entry's idle time. After a join the
    // queue's lock has been released in between, so a player that Join left waiting may already
    // read as found.
    const MatchmakingQueue::State state = queue_.Poll(player, ticket);
    engine::Json reply = engine::Json::MakeObject();
    switch (state.kind) {
    case MatchmakingQueue::State::Kind::Waiting:
        reply.Set("state", engine::Json("waiting"));
        break;
    case MatchmakingQueue::State::Kind::Gone:
        reply.Set("state", engine::Json("gone"));
        break;
    case MatchmakingQueue::State::Kind::Found:
        reply.Set("state", engine::Json("found"));
        reply.Set("matchId", engine::Json::FromInt(state.matchId));
        reply.Set("opponent", engine::Json(state.opponent));
        reply.Set("alias", engine::Json(AliasOf(state.opponent)));
        reply.Set("connected", engine::Json::FromFlag(state.opponentConnected));
        reply.Set("partySize", engine::Json::FromInt(state.opponentEntry.partySize));
        reply.Set("avatar", engine::Json(state.opponentEntry.avatar));
        reply.Set("seed", engine::Json::FromInt(state.opponentEntry.seed));
        break;
    }
    ApiReply::Ok(response, reply);
}

std::string MatchmakingRoutes::AliasOf(const std::string& player) {
    return profiles_.AliasOf(player).value_or("");
}

void MatchmakingRoutes::ReplyProfile(const FormFields& form, httplib::Response& response) {
    const std::string_view player = form.Get("player");
    // The limit counts bytes; beyond that, an id of any form is looked up.
    if (player.empty() || player.size() > kMaxPlayerIdBytes) {
        ApiReply::Fail(response, 400, ServiceError::InvalidParams, "the player id is missing or too long");
        return;
    }
    engine::Json reply = engine::Json::MakeObject();
    reply.Set("alias", engine::Json(AliasOf(std::string(player))));
    ApiReply::Ok(response, reply);
}

} // namespace server
