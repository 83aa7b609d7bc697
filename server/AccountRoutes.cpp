/*
 * Answers the account requests, each a form posted to its own path. Mount ties the paths to the
 * handlers, which check the form first and only then turn to the account, session, limiter and
 * mail objects they share. Sign-in and recovery must pass MayAttempt before they touch an account,
 * and report the outcome to the limiter afterwards. Registration and sign-in both end in
 * ReplyWithSession, while Info and SignOutEverywhere start from the session token.
 */
#include "server/AccountRoutes.h"

#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"
#include "engine/services/ServiceError.h"
#include "server/ApiReply.h"
#include "server/EmailAddress.h"

#include <algorithm>

namespace server {

namespace {
using engine::ServiceError;

constexpr std::string_view kWrongSignIn = "wrong e-mail address or password";
} // namespace

// The limits count characters, not bytes: six "é" take 12 bytes and pass, five take 10 bytes and
// do not. Malformed UTF-8 is refused first because the count is only meaningful for valid text.
bool AccountRoutes::IsValidPassword(std::string_view password) {
    if (!engine::Utf8::IsValid(password)) {
        return false;
    }
    // Every character of valid UTF-8 has exactly one byte that is not a continuation byte.
    const auto characters = static_cast<std::size_t>(std::count_if(
        password.begin(), password.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    return characters >= kMinPasswordLength && characters <= kMaxPasswordLength;
}

void AccountRoutes::Mount(httplib::Server& http) {
    const auto route = [this, &http](const std::string& path,
                                     void (AccountRoutes::*operation)(const Request&, const FormFields&, Response&)) {
        // The inner lambda copies `this` and the member pointer, so it still works after Mount has
        // returned; this object must outlive the server's use of its handlers.
        PostForm(http, path, kMaxRequestBytes,
                 [this, operation](const Request& request, const FormFields& form, Response& response) {
                     (this->*operation)(request, form, response);
                 });
    };
    route("/account/register", &AccountRoutes::Register);
    route("/account/login", &AccountRoutes::SignIn);
    route("/account/recovery", &AccountRoutes::SendRecoveryEmail);
    route("/account/info", &AccountRoutes::Info);
    route("/account/logout", &AccountRoutes::SignOut);
    route("/account/logout-everywhere", &AccountRoutes::SignOutEverywhere);
}

void AccountRoutes::Register(const Request&, const FormFields& form, Response& response) {
    const std::string_view email = form.Get("email");
    const std::string_view password = form.Get("password");
    // The checks run from cheap to costly: Create, which hashes the password, is reached only by
    // input that passed all of them.
    if (email.empty() || password.empty()) {
        ApiReply::Fail(response, 400, ServiceError::InvalidParams, "e-mail and password are required");
    } else if (!EmailAddress::IsValid(email)) {
        ApiReply::Fail(response, 400, ServiceError::InvalidEmailAddress, "not a valid e-mail address");
    } else if (!IsValidPassword(password)) {
        ApiReply::Fail(response, 400, ServiceError::InvalidPassword, "the password must have 6 to 100 characters");
    } else if (const std::optional<AccountStore::Account> account = accounts_.Create(email, password)) {
        engine::Log::Info("[Accounts] Registered account " + account->id);
        ReplyWithSession(*account, response);
    } else {
        // Create also gives none when a concurrent registration of the same address got there
        // first, so no separate look-up beforehand is needed.
        ApiReply::Fail(response, 409, ServiceError::EmailAddressNotAvailable, "the e-mail address is in use");
    }
}

void AccountRoutes::SignIn(const Request& request, const FormFields& form, Response& response) {
    const std::string_view email = form.Get("email");
    const std::string_view password = form.Get("password");
    // Only emptiness is checked here. Input that registration would refuse goes on to the look-up
    // like any other.
    if (email.empty() || password.empty()) {
        ApiReply::Fail(response, 400, ServiceError::InvalidParams, "e-mail and password are required");
        return;
    }
    // Asked before the password is hashed: a refused attempt costs no hashing and is not counted
    // as a failure, so trying too early does not lengthen the wait.
    if (!MayAttempt(email, request, response)) {
        return;
    }
    // An unknown address and a wrong password get the same answer after the same work.
    if (const std::optional<AccountStore::Account> account = accounts_.SignIn(email, password)) {
        // The key must be made the same way as for MayAttempt and Failed, or the account's record
        // would not be found.
        attempts_.Succeeded(EmailAddress::Key(email));
        ReplyWithSession(*account, response);
    } else {
        attempts_.Failed(EmailAddress::Key(email), request.remote_addr, attempts_.Now());
        ApiReply::Fail(response, 401, ServiceError::InvalidEmailOrPassword, kWrongSignIn);
    }
}

// Recovery uses the same limiter records as sign-in. Requests made here therefore use up the free
// failures of sign-in too, and a successful sign-in clears the account's count for both.
void AccountRoutes::SendRecoveryEmail(const Request& request, const FormFields& form, Response& response) {
    const std::string_view email = form.Get("email");
    if (email.empty()) {
        ApiReply::Fail(response, 400, ServiceError::InvalidParams, "an e-mail address is required");
        return;
    }
    if (!EmailAddress::IsValid(email)) {
        ApiReply::Fail(response, 400, ServiceError::InvalidEmailAddress, "not a valid e-mail address");
        return;
    }
    if (!MayAttempt(email, request, response)) {
        return;
    }
    // Every request counts, so nobody can fill someone's mailbox; and the answer is the same whether
    // or not an account has the address.
    attempts_.Failed(EmailAddress::Key(email), request.remote_addr, attempts_.Now());
    if (const std::optional<AccountStore::Account> account = accounts_.FindByEmail(email)) {
        // Sent to the address as registered rather than as typed in the request, since the look-up
        // goes by key and the two spellings may differ. Nothing about the account changes here.
        outbox_.Send(account->email, "Resetting your password",
                     "Someone asked to reset the password of the game account registered under this address.\n"
                     "If it was you, answer this message and the server's operator will help you choose a new "
                     "one.\nIf it was not you, ignore this message: your password has not changed.");
    }
    ApiReply::Ok(response, engine::Json::MakeObject());
}

void AccountRoutes::Info(const Request&, const FormFields& form, Response& response) {
    const std::optional<AccountStore::Account> account = SignedIn(sessions_, form, response);
    // Nothing is written to the response on this path: the refusal is left to SignedIn, which is
    // given the response for it.
    if (!account) {
        return;
    }
    engine::Json reply = engine::Json::MakeObject();
    reply.Set("accountId", account->id);
    reply.Set("email", account->email);
    ApiReply::Ok(response, reply);
}

void AccountRoutes::SignOut(const Request&, const FormFields& form, Response& response) {
    // The account is not looked up first and no result is examined, so a stale token gets the same
    // success reply as a current one.
    sessions_.Close(form.Get("sessionToken"));
    ApiReply::Ok(response, engine::Json::MakeObject());
}

void AccountRoutes::SignOutEverywhere(const Request&, const FormFields& form, Response& response) {
    const std::optional<AccountStore::Account> account = SignedIn(sessions_, form, response);
    if (!account) {
        return;
    }
    // CloseAll gets the account's id and not the token, so it cannot tell the session that sent
    // this request from the others.
    sessions_.CloseAll(account->id);
    ApiReply::Ok(response, engine::Json::MakeObject());
}

// Opens a new session on each call and checks nothing itself: call it only once the account has
// been created or its password has matched.
void AccountRoutes::ReplyWithSession(const AccountStore::Account& account, Response& response) {
    engine::Json reply = engine::Json::MakeObject();
    reply.Set("accountId", account.id);
    reply.Set("sessionToken", sessions_.Open(account));
    ApiReply::Ok(response, reply);
}

bool AccountRoutes::MayAttempt(std::string_view email, const Request& request, Response& response) {
    // Only asks and counts nothing; the caller must report the attempt with Failed or Succeeded.
    // The time comes from the limiter's own clock, so that a clock set by a test applies here too.
    const milliseconds wait = attempts_.WaitBefore(EmailAddress::Key(email), request.remote_addr, attempts_.Now());
    if (wait.count() == 0) {
        return true;
    }
    // The text, the header and the body all round the wait through RetryAfterSeconds, so they
    // agree: 1500 ms is 2 s in each.
    ApiReply::FailForNow(response, 429, ServiceError::TooManyAttempts,
                         "too many attempts: try again in " + std::to_string(ApiReply::RetryAfterSeconds(wait)) + " s",
                         wait);
    return false;
}

} // namespace server
