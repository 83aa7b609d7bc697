#include "server/RemoteConfigRoutes.h"

#include <string>

namespace server {

void RemoteConfigRoutes::Mount(httplib::Server& http) {
    PostForm(http, std::string(kPath), 256,
             [](const httplib::Request&, const FormFields&, httplib::Response& response) {
                 response.set_content(std::string(kDocument), "application/json");
             });
}

} // namespace server
