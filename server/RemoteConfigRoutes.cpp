#include "server/RemoteConfigRoutes.h"

#include <string>

namespace server {

void RemoteConfigRoutes::Mount(httplib::Server& http) {
    http.Get(std::string(kPath), [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(kDocument), "application/json");
    });
}

} // namespace server
