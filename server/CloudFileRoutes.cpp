/*
 * Takes in and hands out one file per account through two form posts. Both handlers first turn the
 * session token into an account, and that account's id is the only key they pass to the store.
 * Upload checks the text before storing it, which is why Download can send it back as JSON without
 * parsing it.
 */
#include "server/CloudFileRoutes.h"

#include "engine/codec/Json.h"
#include "engine/services/ServiceError.h"
#include "server/ApiReply.h"
#include "server/KeyValueFile.h"

#include <utility>

namespace server {

namespace {
using engine::ServiceError;
} // namespace

void CloudFileRoutes::Mount(httplib::Server& http) {
    // The handlers capture `this`, so this object must outlive the server's use of them.
    PostForm(http, "/cloud/upload", maxRequestBytes_,
             [this](const httplib::Request&, const FormFields& form, httplib::Response& response) {
                 Upload(form, response);
             });
    PostForm(http, "/cloud/download", maxRequestBytes_,
             [this](const httplib::Request&, const FormFields& form, httplib::Response& response) {
                 Download(form, response);
             });
}

void CloudFileRoutes::Upload(const FormFields& form, httplib::Response& response) {
    const std::optional<AccountStore::Account> account = SignedIn(sessions_, form, response);
    if (!account) {
        return;
    }
    // Stored as sent, once checked: the form's decoded text is the only copy the server holds.
    const std::string_view file = form.Get("file");
    // Must precede Put, which stores any text it is given. `file` is only a view, so the form has
    // to stay alive until Put has returned.
    if (!KeyValueFile::IsValid(file)) {
        ApiReply::Fail(response, 400, ServiceError::InvalidParams, "the file is not a key-value file of texts");
        return;
    }
    files_.Put(account->id, file);
    ApiReply::Ok(response, engine::Json::MakeObject());
}

void CloudFileRoutes::Download(const FormFields& form, httplib::Response& response) {
    const std::optional<AccountStore::Account> account = SignedIn(sessions_, form, response);
    if (!account) {
        return;
    }
    if (std::optional<std::string> content = files_.Get(account->id)) {
        // Status and content type are set by hand because the body bypasses ApiReply::Ok, which
        // would need the text as a JSON tree.
        response.status = 200;
        // Moved into the reply rather than copied (set_content copies).
        response.body = std::move(*content);
        response.set_header("Content-Type", "application/json");
    } else {
        // Having its own error code lets a client tell an account that has saved nothing from a
        // refused request.
        ApiReply::Fail(response, 404, ServiceError::FileNotFound, "this account has no cloud file");
    }
}

} // namespace server
