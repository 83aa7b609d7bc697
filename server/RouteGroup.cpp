/*
 * Wraps form handlers with body reading and error replies, and resolves a form's session token to
 * an account.
 */
#include "server/RouteGroup.h"

#include "engine/log/Log.h"
#include "engine/services/ServiceError.h"
#include "server/ApiReply.h"

#include <exception>
#include <utility>

namespace server {

void RouteGroup::PostForm(httplib::Server& http, const std::string& path, std::size_t maxBytes, FormHandler handler) {
    // The route outlives this call, so it holds its own path, limit and handler; this is only a
    // pointer, so the group must outlive the route.
    http.Post(path, [this, path, maxBytes, handler = std::move(handler)](const httplib::Request& request,
                                                                         httplib::Response& response,
                                                                         const httplib::ContentReader& reader) {
        // Captures by reference, so the callback must run before Read returns.
        forms_.Read(request, response, reader, maxBytes, [&](const FormFields& form) {
            try {
                handler(request, form, response);
            } catch (const std::exception& error) {
                engine::Log::Error("[Server] " + path + " failed: " + error.what());
                ApiReply::Fail(response, 500, engine::ServiceError::InternalError, "the server could not do this");
            }
        });
    });
}

std::optional<AccountStore::Account> RouteGroup::SignedIn(SessionStore& sessions, const FormFields& form,
                                                          httplib::Response& response) {
    std::optional<AccountStore::Account> account = sessions.AccountOf(form.Get("sessionToken"));
    // The 401 is written here, so a caller that gets no account adds no reply of its own.
    if (!account) {
        ApiReply::Fail(response, 401, engine::ServiceError::NotAuthenticated, "not signed in");
    }
    return account;
}

} // namespace server
