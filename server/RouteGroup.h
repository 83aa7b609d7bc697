// One group of the server's operations (accounts, cloud files, ...): it mounts its routes on the HTTP
// server. The operations take form posts and answer with ApiReply.
#pragma once

#include "server/FormFields.h"

#include <cstddef>
#include <functional>
#include <httplib.h>
#include <string>

namespace server {

class RouteGroup {
public:
    virtual ~RouteGroup() = default;
    virtual void Mount(httplib::Server& http) = 0;

protected:
    using FormHandler = std::function<void(const FormFields& form, httplib::Response& response)>;

    // Serves POST `path`. A body over `maxBytes` is refused unread beyond the cap, a malformed one is
    // refused, and a failure inside the handler becomes an internal-error reply (logged) instead of
    // leaving the request thread.
    static void PostForm(httplib::Server& http, const std::string& path, std::size_t maxBytes, FormHandler handler);
};

} // namespace server
