#include "server/RouteGroup.h"

#include "engine/log/Log.h"
#include "engine/services/ServiceError.h"
#include "server/ApiReply.h"

#include <exception>
#include <optional>
#include <utility>

namespace server {

void RouteGroup::PostForm(httplib::Server& http, const std::string& path, std::size_t maxBytes, FormHandler handler) {
    // Read through a content reader: the library's own form parsing caps bodies far below a cloud file.
    http.Post(path, [path, maxBytes, handler = std::move(handler)](const httplib::Request&, httplib::Response& response,
                                                                   const httplib::ContentReader& reader) {
        std::string body;
        // False when the body passes this route's cap or the server's, or the client went away.
        const bool read = reader([&](const char* data, std::size_t length) {
            if (body.size() + length > maxBytes) {
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (!read) {
            ApiReply::Fail(response, 413, engine::ServiceError::RequestTooLarge, "the request is too large");
            return;
        }
        const std::optional<FormFields> form = FormFields::Parse(body);
        if (!form) {
            ApiReply::Fail(response, 400, engine::ServiceError::InvalidParams, "the request could not be read");
            return;
        }
        try {
            handler(*form, response);
        } catch (const std::exception& error) {
            engine::Log::Error("[Server] " + path + " failed: " + error.what());
            ApiReply::Fail(response, 500, engine::ServiceError::InternalError, "the server could not do this");
        }
    });
}

} // namespace server
