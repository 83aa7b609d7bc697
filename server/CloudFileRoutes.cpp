#include "server/CloudFileRoutes.h"

#include "engine/codec/Json.h"
#include "engine/services/ServiceError.h"
#include "server/ApiReply.h"

namespace server {

namespace {
using engine::ServiceError;

// A key-value file is a JSON object whose values are all texts.
bool IsKeyValueFile(const engine::Json& file) {
    if (!file.IsObject()) {
        return false;
    }
    for (const engine::Json::Member& member : file.Members()) {
        if (!member.value.IsString()) {
            return false;
        }
    }
    return true;
}
} // namespace

void CloudFileRoutes::Mount(httplib::Server& http) {
    PostForm(http, "/cloud/upload", maxRequestBytes_,
             [this](const FormFields& form, httplib::Response& response) { Upload(form, response); });
    PostForm(http, "/cloud/download", maxRequestBytes_,
             [this](const FormFields& form, httplib::Response& response) { Download(form, response); });
}

void CloudFileRoutes::Upload(const FormFields& form, httplib::Response& response) {
    const std::optional<AccountStore::Account> account = SignedIn(form, response);
    if (!account) {
        return;
    }
    const engine::Json::ParseResult file = engine::Json::Parse(form.Get("file"));
    if (!file.ok || !IsKeyValueFile(file.value)) {
        ApiReply::Fail(response, 400, ServiceError::InvalidParams, "the file is not a key-value file");
        return;
    }
    files_.Put(account->id, file.value.ToText());
    ApiReply::Ok(response, engine::Json::MakeObject());
}

void CloudFileRoutes::Download(const FormFields& form, httplib::Response& response) {
    const std::optional<AccountStore::Account> account = SignedIn(form, response);
    if (!account) {
        return;
    }
    if (const std::optional<std::string> content = files_.Get(account->id)) {
        response.status = 200;
        response.set_content(*content, "application/json");
    } else {
        ApiReply::Fail(response, 404, ServiceError::FileNotFound, "this account has no cloud file");
    }
}

std::optional<AccountStore::Account> CloudFileRoutes::SignedIn(const FormFields& form, httplib::Response& response) {
    std::optional<AccountStore::Account> account = accounts_.AccountOfSession(form.Get("sessionToken"));
    if (!account) {
        ApiReply::Fail(response, 401, ServiceError::NotAuthenticated, "not signed in");
    }
    return account;
}

} // namespace server
