/*
 * Fills in HTTP replies with JSON bodies. Fail and FailForNow both take their body from ErrorText,
 * and FailForNow rounds the wait once, so that the header and the body carry the same number.
 */
#include "server/ApiReply.h"

#include "engine/services/ServiceError.h"

#include <nlohmann/json.hpp>

namespace server {

void ApiReply::Ok(httplib::Response& response, const engine::Json& reply) {
    response.status = 200;
    response.set_content(reply.ToText(), "application/json");
}

void ApiReply::Fail(httplib::Response& response, int status, std::int64_t code, std::string_view message) {
    response.status = status;
    response.set_content(ErrorText(code, message), "application/json");
}

void ApiReply::FailForNow(httplib::Response& response, int status, std::int64_t code, std::string_view message,
                          std::chrono::milliseconds wait) {
    const long seconds = RetryAfterSeconds(wait);
    response.status = status;
    response.set_content(ErrorText(code, message, seconds), "application/json");
    response.set_header("Retry-After", std::to_string(seconds));
}

std::string ApiReply::ErrorText(std::int64_t code, std::string_view message, long retryAfterSeconds) {
    // The game's own JSON tree writes every value as text; the code goes out as a number.
    nlohmann::ordered_json error = {
        {"errorCode", code},
        {"errorName", engine::ServiceError::NameOf(code)},
        {"errorMessage", message},
    };
    // Zero, the default, leaves the field out. RetryAfterSeconds gives at least 1, so FailForNow's
    // replies have it.
    if (retryAfterSeconds > 0) {
        error["retryAfterSeconds"] = retryAfterSeconds;
    }
    // Compact output on one line. Bytes of the message that are not valid UTF-8 are replaced; the
    // default handler would throw instead.
    return error.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

long ApiReply::RetryAfterSeconds(std::chrono::milliseconds wait) {
    // Adding 999 rounds up: 1000 ms gives 1 and 1001 ms gives 2. Zero would give 0 and is raised
    // to 1.
    const long seconds = static_cast<long>((wait.count() + 999) / 1000);
    return seconds < 1 ? 1 : seconds;
}

} // namespace server
