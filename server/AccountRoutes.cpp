#include "server/AccountRoutes.h"

#include "engine/log/Log.h"
#include "engine/services/ServiceError.h"
#include "server/ApiReply.h"
#include "server/EmailAddress.h"

namespace server {

namespace {
using engine::ServiceError;

bool IsValidPassword(std::string_view password) {
    return password.size() >= AccountRoutes::kMinPasswordLength && password.size() <= AccountRoutes::kMaxPasswordLength;
}
} // namespace

void AccountRoutes::Mount(httplib::Server& http) {
    const auto route = [this, &http](const std::string& path,
                                     void (AccountRoutes::*operation)(const FormFields&, httplib::Response&)) {
        PostForm(http, path, kMaxRequestBytes, [this, operation](const FormFields& form, httplib::Response& response) {
            (this->*operation)(form, response);
        });
    };
    route("/account/register", &AccountRoutes::Register);
    route("/account/login", &AccountRoutes::SignIn);
    route("/account/recovery", &AccountRoutes::SendRecoveryEmail);
    route("/account/info", &AccountRoutes::Info);
    route("/account/logout", &AccountRoutes::SignOut);
}

void AccountRoutes::Register(const FormFields& form, httplib::Response& response) {
    const std::string& email = form.Get("email");
    const std::string& password = form.Get("password");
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
        ApiReply::Fail(response, 409, ServiceError::EmailAddressNotAvailable, "the e-mail address is in use");
    }
}

void AccountRoutes::SignIn(const FormFields& form, httplib::Response& response) {
    const std::string& email = form.Get("email");
    const std::string& password = form.Get("password");
    if (email.empty() || password.empty()) {
        ApiReply::Fail(response, 400, ServiceError::InvalidParams, "e-mail and password are required");
        return;
    }
    const std::optional<AccountStore::Account> account = accounts_.FindByEmail(email);
    if (!account) {
        ApiReply::Fail(response, 404, ServiceError::AccountNotFound, "no account has this e-mail address");
    } else if (!accounts_.PasswordMatches(*account, password)) {
        ApiReply::Fail(response, 401, ServiceError::InvalidEmailOrPassword, "wrong e-mail address or password");
    } else {
        ReplyWithSession(*account, response);
    }
}

void AccountRoutes::SendRecoveryEmail(const FormFields& form, httplib::Response& response) {
    const std::string& email = form.Get("email");
    if (email.empty()) {
        ApiReply::Fail(response, 400, ServiceError::InvalidParams, "an e-mail address is required");
    } else if (!EmailAddress::IsValid(email)) {
        ApiReply::Fail(response, 400, ServiceError::InvalidEmailAddress, "not a valid e-mail address");
    } else if (const std::optional<AccountStore::Account> account = accounts_.FindByEmail(email)) {
        outbox_.Send(account->email, "Resetting your password",
                     "Someone asked to reset the password of the game account registered under this address.\n"
                     "If it was you, answer this message and the server's operator will help you choose a new "
                     "one.\nIf it was not you, ignore this message: your password has not changed.");
        ApiReply::Ok(response, engine::Json::MakeObject());
    } else {
        ApiReply::Fail(response, 404, ServiceError::AccountNotFound, "no account has this e-mail address");
    }
}

void AccountRoutes::Info(const FormFields& form, httplib::Response& response) {
    const std::optional<AccountStore::Account> account = accounts_.AccountOfSession(form.Get("sessionToken"));
    if (!account) {
        ApiReply::Fail(response, 401, ServiceError::NotAuthenticated, "not signed in");
        return;
    }
    engine::Json reply = engine::Json::MakeObject();
    reply.Set("accountId", account->id);
    reply.Set("email", account->email);
    ApiReply::Ok(response, reply);
}

void AccountRoutes::SignOut(const FormFields& form, httplib::Response& response) {
    accounts_.CloseSession(form.Get("sessionToken"));
    ApiReply::Ok(response, engine::Json::MakeObject());
}

void AccountRoutes::ReplyWithSession(const AccountStore::Account& account, httplib::Response& response) {
    engine::Json reply = engine::Json::MakeObject();
    reply.Set("accountId", account.id);
    reply.Set("sessionToken", accounts_.OpenSession(account));
    ApiReply::Ok(response, reply);
}

} // namespace server
