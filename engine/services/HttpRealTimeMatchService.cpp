/*
 * Runs one matchmaking search at a time against the game's server. StartSearch posts the join,
 * Update then posts the polls, and Read turns the replies into Found and OpponentLeft;
 * CancelSearch posts the leave and clears the state. generation_ ties these together: it changes
 * with each start and cancel, is part of the ticket, and tells a late reply from one of the
 * current search. Polls are sent from Update alone, so it has to be called regularly.
 */
#include "engine/services/HttpRealTimeMatchService.h"

#include "engine/codec/Json.h"
#include "engine/log/Log.h"
#include "engine/services/AccountSession.h"
#include "engine/services/ServerReply.h"
#include "engine/services/ServiceSettings.h"

#include <random>

namespace engine {

std::string HttpRealTimeMatchService::Address(const char* path) {
    return ServiceSettings::Current().serverAddress + path;
}

HttpRealTimeMatchService::HttpRealTimeMatchService()
    : instance_(std::to_string(std::random_device()()) + "-" + std::to_string(std::random_device()())) {}

std::string HttpRealTimeMatchService::Ticket() const {
    return instance_ + "-" + std::to_string(generation_);
}

void HttpRealTimeMatchService::StartSearch(const Search& search) {
    CancelSearch();
    // CancelSearch has already added one, so the first search of a new service has generation 2
    // and a ticket ending in "-2".
    ++generation_;
    active_ = true;
    inFlight_ = true;
    sincePoll_ = 0;
    const int generation = generation_;
    ServerReply::Post(
        Address("/online/matchmaking/join"),
        {{"sessionToken", AccountSession::Token()},
         {"ticket", Ticket()},
         {"group", std::to_string(search.group)},
         {"ranked", search.ranked ? "1" : "0"},
         {"seed", std::to_string(search.seed)},
         {"partySize", std::to_string(search.partySize)},
         {"avatar", search.avatar}},
        [this, life = std::weak_ptr<int>(life_), generation](const Json& reply) {
            // Checked before any member is touched, since this dangles once the service is
            // destroyed.
            if (!life.expired()) {
                Read(generation, reply);
            }
        },
        [this, life = std::weak_ptr<int>(life_), generation](const ServiceError& error) {
            if (!life.expired() && generation == generation_) {
                inFlight_ = false;
                Log::Warning("[RealTimeMatchService] the search failed: " + error.message);
            }
        });
}

void HttpRealTimeMatchService::CancelSearch() {
    if (active_) {
        // Whatever its reply, the search is over here; the server refuses the join should it come later.
        ServerReply::Post(
            Address("/online/matchmaking/leave"), {{"sessionToken", AccountSession::Token()}, {"ticket", Ticket()}},
            [](const Json&) {}, [](const ServiceError&) {});
    }
    // Raised after the leave is posted, because Ticket() reads this count and the leave must carry
    // the ticket of the search that ends.
    ++generation_;
    active_ = false;
    inFlight_ = false;
    opponentGone_ = false;
    Forget();
}

void HttpRealTimeMatchService::Update(float deltaSeconds) {
    // Time spent waiting for a reply is not added to sincePoll_, so the interval counts from the
    // reply: when one takes 0.3 s, polls go out about 1.3 s apart.
    if (!active_ || inFlight_ || opponentGone_) {
        return;
    }
    sincePoll_ += deltaSeconds;
    if (sincePoll_ < kPollSeconds) {
        return;
    }
    sincePoll_ = 0;
    inFlight_ = true;
    const int generation = generation_;
    ServerReply::Post(
        Address("/online/matchmaking/poll"), {{"sessionToken", AccountSession::Token()}, {"ticket", Ticket()}},
        [this, life = std::weak_ptr<int>(life_), generation](const Json& reply) {
            if (!life.expired()) {
                Read(generation, reply);
            }
        },
        [this, life = std::weak_ptr<int>(life_), generation](const ServiceError&) {
            if (!life.expired() && generation == generation_) {
                inFlight_ = false;
            }
        });
}

void HttpRealTimeMatchService::Read(int generation, const Json& reply) {
    if (generation != generation_) {
        return;
    }
    inFlight_ = false;
    const std::string& state = reply["state"].Value();
    // While Opponent() is empty, a found reply announces the opponent and its connected field is
    // not looked at; a "0" there is acted on with a later poll.
    if (state == "found" && Opponent().empty()) {
        Found(reply["opponent"].Value(), reply["alias"].Value(), reply["partySize"].AsInt(), reply["avatar"].Value(),
              reply["seed"].AsInt());
    } else if (state == "found" && reply["connected"].Value() == "0" && !opponentGone_) {
        // This ends the polling but leaves active_ set, so CancelSearch still posts a leave for
        // the ticket.
        opponentGone_ = true;
        OpponentLeft();
    } else if (state == "gone") {
        // The server dropped the entry (it went unpolled too long): the search stops, as a lost connection.
        Log::Warning("[RealTimeMatchService] the server no longer holds the search");
        active_ = false;
    }
}

} // namespace engine
