/*
 * Turns the account service's answer into a signed-in player. Authenticate stores the request and
 * handler, and Update watches the request and reports the result once; profile lookups go straight
 * to the server and share no state with this.
 */
#include "engine/services/PlayerSignIn.h"

#include "engine/services/AccountService.h"
#include "engine/services/AccountSession.h"
#include "engine/services/ServerReply.h"
#include "engine/services/ServiceSettings.h"

namespace engine {

PlayerSignIn& PlayerSignIn::Current() {
    static PlayerSignIn signIn;
    return signIn;
}

void PlayerSignIn::Authenticate(Handler handler) {
    handler_ = std::move(handler);
    request_ = AccountService::Current().GetAccountInfo();
    // A request that is already settled is reported here, so the handler may run before
    // Authenticate returns.
    Update();
}

void PlayerSignIn::Update() {
    if (!request_ || !request_->IsDone()) {
        return;
    }
    // Moving the request out leaves request_ null before the handler runs, so a handler that calls
    // Authenticate again does not have its new request cleared afterwards.
    const std::shared_ptr<AccountRequest> request = std::move(request_);
    Result result;
    // An answer without an account id counts as a failure even when it carries no error.
    result.success = !request->HasError() && !request->AccountId().empty();
    if (result.success) {
        playerId_ = request->AccountId();
        result.playerId = playerId_;
    } else {
        result.error = request->Error();
    }
    if (const Handler handler = std::move(handler_)) {
        handler(result);
    }
}

void PlayerSignIn::LoadUserProfile(const std::string& playerId, ProfileHandler handler) {
    ServerReply::Post(
        ServiceSettings::Current().serverAddress + "/online/profile",
        {{"sessionToken", AccountSession::Token()}, {"player", playerId}},
        [handler](const Json& reply) { handler(reply["alias"].Value()); },
        [handler](const ServiceError&) { handler(""); });
}

void PlayerSignIn::Reset() {
    request_ = nullptr;
    handler_ = nullptr;
    playerId_.clear();
}

} // namespace engine
