#include "server/ApiReply.h"

#include "engine/services/ServiceError.h"

#include <string>

namespace server {

void ApiReply::Ok(httplib::Response& response, const engine::Json& reply) {
    response.status = 200;
    response.set_content(reply.ToText(), "application/json");
}

void ApiReply::Fail(httplib::Response& response, int status, std::int64_t code, std::string_view message) {
    engine::Json error = engine::Json::MakeObject();
    error.Set("errorCode", engine::Json::FromInt(code));
    error.Set("errorName", engine::ServiceError::NameOf(code));
    error.Set("errorMessage", message);
    response.status = status;
    response.set_content(error.ToText(), "application/json");
}

} // namespace server
