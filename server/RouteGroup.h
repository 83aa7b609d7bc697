// One group of the server's operations (accounts, cloud files, ...): it mounts its routes on the HTTP
// server. The operations take form posts and answer with ApiReply.
#pragma once

#include "server/FormFields.h"
#include "server/FormReader.h"
#include "server/SessionStore.h"

#include <cstddef>
#include <functional>
#include <httplib.h>
#include <optional>
#include <string>

namespace server {

class RouteGroup {
public:
    explicit RouteGroup(FormReader& forms) : forms_(forms) {}
    virtual ~RouteGroup() = default;
    virtual void Mount(httplib::Server& http) = 0;

protected:
    using FormHandler =
        std::function<void(const httplib::Request& request, const FormFields& form, httplib::Response& response)>;

    // Serves POST `path`. The body is read by FormReader (a body over `maxBytes` is refused unread), and
    // a failure inside the handler becomes an internal-error reply (logged) instead of leaving the
    // request thread.
    void PostForm(httplib::Server& http, const std::string& path, std::size_t maxBytes, FormHandler handler);
    // The account the form's session token signs in; otherwise replies NotAuthenticated and gives none.
    static std::optional<AccountStore::Account> SignedIn(SessionStore& sessions, const FormFields& form,
                                                         httplib::Response& response);

private:
    FormReader& forms_;
};

} // namespace server
