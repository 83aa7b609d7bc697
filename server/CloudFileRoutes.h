// The cloud files: each signed-in account has one key-value file (a JSON object of texts; the save
// payload sits under "data"). Every request carries the account's session token, and the server serves
// that account's own file whatever file name the request gives.
#pragma once

#include "server/CloudFileStore.h"
#include "server/RouteGroup.h"
#include "server/SessionStore.h"

#include <optional>

namespace server {

class CloudFileRoutes : public RouteGroup {
public:
    CloudFileRoutes(FormReader& forms, SessionStore& sessions, CloudFileStore& files, std::size_t maxRequestBytes)
        : RouteGroup(forms), sessions_(sessions), files_(files), maxRequestBytes_(maxRequestBytes) {}

    void Mount(httplib::Server& http) override;

private:
    void Upload(const FormFields& form, httplib::Response& response);
    void Download(const FormFields& form, httplib::Response& response);

    SessionStore& sessions_;
    CloudFileStore& files_;
    std::size_t maxRequestBytes_;
};

} // namespace server
