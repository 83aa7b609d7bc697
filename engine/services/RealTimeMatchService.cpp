/*
 * Holds the process's match service, created on first use, and turns an opponent found or lost
 * into handler calls. Found records the opponent before a handler runs, then announces it and
 * hands over its set-up text. OpponentLeft reports the departure but does not clear the recorded
 * opponent; Forget does that.
 */
#include "engine/services/RealTimeMatchService.h"

#include "engine/codec/Json.h"
#include "engine/services/HttpRealTimeMatchService.h"

namespace engine {

namespace {
std::unique_ptr<RealTimeMatchService>& Installed() {
    static std::unique_ptr<RealTimeMatchService> service;
    return service;
}
} // namespace

RealTimeMatchService& RealTimeMatchService::Current() {
    std::unique_ptr<RealTimeMatchService>& service = Installed();
    if (!service) {
        service = std::make_unique<HttpRealTimeMatchService>();
    }
    return *service;
}

// Destroys the service installed before, so a reference kept from an earlier Current() no longer
// holds.
void RealTimeMatchService::Install(std::unique_ptr<RealTimeMatchService> service) {
    Installed() = std::move(service);
}

std::string RealTimeMatchService::PrematchText(int partySize, const std::string& avatar, std::int32_t seed) {
    Json data = Json::MakeObject();
    data.Set("TYPE", "PREMATCH");
    data.Set("PARTY_SIZE", Json::FromInt(partySize));
    data.Set("AVATAR", avatar);
    data.Set("SEED", Json::FromInt(seed));
    return data.ToText();
}

void RealTimeMatchService::Found(const std::string& opponent, const std::string& alias, int partySize,
                                 const std::string& avatar, std::int32_t seed) {
    opponent_ = opponent;
    opponentAlias_ = alias;
    // The handlers may cancel the match; they work on copies.
    const Handlers handlers = handlers_;
    // In message mode the id message takes the place of the Connected state change; a search uses
    // one or the other.
    if (announceAsMessages_) {
        Json id = Json::MakeObject();
        id.Set("TYPE", "ANDROID_ID");
        id.Set("VALUE", opponent);
        if (handlers.dataReceived) {
            handlers.dataReceived(opponent, id.ToText());
        }
    } else if (handlers.playerStateChanged) {
        handlers.playerStateChanged(opponent, PlayerState::Connected);
    }
    // The announcement may have ended this match. If opponent_ was cleared or changed meanwhile,
    // its PREMATCH is dropped.
    if (handlers.dataReceived && opponent_ == opponent) {
        handlers.dataReceived(opponent, PrematchText(partySize, avatar, seed));
    }
}

void RealTimeMatchService::OpponentLeft() {
    const std::string opponent = opponent_;
    const Handlers handlers = handlers_;
    if (!opponent.empty() && handlers.playerStateChanged) {
        handlers.playerStateChanged(opponent, PlayerState::Disconnected);
    }
}

} // namespace engine
