/*
 * Settles the JSON text once, in the constructor, and answers each GET with that same string.
 */
#include "server/RemoteConfigRoutes.h"

#include "engine/codec/Json.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace server {

RemoteConfigRoutes::RemoteConfigRoutes(FormReader& forms, const std::filesystem::path& dataDir)
    : RouteGroup(forms), document_(Load(dataDir)) {}

std::string RemoteConfigRoutes::Load(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = dataDir / kFile;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return std::string(kDocument);
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A file that exists but could not be opened is caught here.
    if (!file) {
        throw std::runtime_error("cannot read the remote configuration " + path.string());
    }
    // Parsed only as a check: the text is served as the file has it, spacing and key order
    // included.
    const engine::Json::ParseResult parsed = engine::Json::Parse(text.str());
    if (!parsed.ok || !parsed.value.IsObject()) {
        throw std::runtime_error("the remote configuration " + path.string() +
                                 " is not one JSON object; mend or remove it");
    }
    return text.str();
}

void RemoteConfigRoutes::Mount(httplib::Server& http) {
    // The handler keeps this, so the group must outlive the route. Request threads read document_
    // without a lock because nothing changes it after construction.
    http.Get(std::string(kPath), [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(document_, "application/json");
    });
}

} // namespace server
