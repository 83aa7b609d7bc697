/*
 * Turns account operations into posts to the game's server and keeps the stored session in step
 * with the replies. Each method returns a request object at once, and the reply handlers complete
 * it later. Signing in and registering share OpenSession, which stores the token it receives; the
 * account query and sign-out read that token back from AccountSession. The service holds no
 * session state of its own, so IsSignedIn follows the store.
 */
#include "engine/services/HttpAccountService.h"

#include "engine/log/Log.h"
#include "engine/services/AccountSession.h"
#include "engine/services/ServerReply.h"

namespace engine {

namespace {
// Every failed account request fails its request object the same way.
ServerReply::ErrorHandler FailWith(const std::shared_ptr<AccountRequest>& request) {
    // The handler shares ownership, so the request lives until the reply even if the caller drops
    // it.
    return [request](const ServiceError& error) { request->Fail(error); };
}
} // namespace

bool HttpAccountService::IsSignedIn() const {
    return AccountSession::Exists();
}

std::shared_ptr<AccountRequest> HttpAccountService::SignIn(const std::string& email, const std::string& password) {
    return OpenSession("/account/login", email, password);
}

std::shared_ptr<AccountRequest> HttpAccountService::Register(const std::string& email, const std::string& password) {
    return OpenSession("/account/register", email, password);
}

// Login and registration differ only in the path: both send the same fields and expect a token and
// an account id.
std::shared_ptr<AccountRequest> HttpAccountService::OpenSession(const std::string& path, const std::string& email,
                                                                const std::string& password) {
    auto request = std::make_shared<AccountRequest>();
    ServerReply::Post(
        serverAddress_ + path, {{"email", email}, {"password", password}, {"titleId", titleId_}},
        [request, email](const Json& reply) {
            // A reply lacking either value fails the request before anything is stored, so an
            // earlier session stays as it was.
            if (reply["sessionToken"].Value().empty() || reply["accountId"].Value().empty()) {
                request->Fail(ServiceError::Of(ServiceError::InvalidReply, "no session in the reply"));
                return;
            }
            // Stored before the request succeeds, so code reacting to the success already finds
            // the device signed in.
            AccountSession::Keep(reply["sessionToken"].Value());
            request->Succeed(reply["accountId"].Value(), email);
        },
        FailWith(request));
    return request;
}

std::shared_ptr<AccountRequest> HttpAccountService::SendRecoveryEmail(const std::string& email) {
    auto request = std::make_shared<AccountRequest>();
    ServerReply::Post(
        serverAddress_ + "/account/recovery", {{"email", email}, {"titleId", titleId_}},
        [request](const Json&) { request->Succeed(); }, FailWith(request));
    return request;
}

std::shared_ptr<AccountRequest> HttpAccountService::GetAccountInfo() {
    auto request = std::make_shared<AccountRequest>();
    // A copy, to compare with the store when an error arrives: if A was sent and B has been stored
    // since, B stays.
    const std::string token = AccountSession::Token();
    if (token.empty()) {
        request->Fail(ServiceError::Of(ServiceError::NotAuthenticated, "not signed in"));
        return request;
    }
    ServerReply::Post(
        serverAddress_ + "/account/info", {{"sessionToken", token}, {"titleId", titleId_}},
        [request](const Json& reply) { request->Succeed(reply["accountId"].Value(), reply["email"].Value()); },
        [request, token](const ServiceError& error) {
            // Only the session asked about is forgotten: a sign-in meanwhile keeps its new one.
            if (error.code == ServiceError::NotAuthenticated && AccountSession::Token() == token) {
                // Other error codes leave the stored session in place.
                AccountSession::Forget();
            }
            request->Fail(error);
        });
    return request;
}

std::shared_ptr<ServiceRequest> HttpAccountService::SignOut() {
    auto request = std::make_shared<ServiceRequest>();
    const std::string token = AccountSession::Token();
    if (token.empty()) {
        // With no session to close, signing out counts as a success and nothing is sent.
        request->Succeed();
        return request;
    }
    // The token was copied above because the logout post still needs it after the store has
    // dropped it.
    AccountSession::Forget();
    // The device has let go of the session whatever the server answers.
    ServerReply::Post(
        serverAddress_ + "/account/logout", {{"sessionToken", token}, {"titleId", titleId_}},
        [request](const Json&) { request->Succeed(); },
        [request](const ServiceError& error) {
            Log::Warning("[Services] The server did not close the session: " + error.message);
            // A failed sign-out request therefore still leaves the device without that session.
            request->Fail(error);
        });
    return request;
}

} // namespace engine
