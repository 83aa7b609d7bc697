// The replies of the server's operations: a JSON object, or for a failure the error's code (a JSON
// number), name and message ({"errorCode": 1142, "errorName": "InvalidEmailOrPassword", "errorMessage": "..."}).
#pragma once

#include "engine/codec/Json.h"

#include <chrono>
#include <cstdint>
#include <httplib.h>
#include <string>
#include <string_view>

namespace server {

class ApiReply {
public:
    static void Ok(httplib::Response& response, const engine::Json& reply);
    static void Fail(httplib::Response& response, int status, std::int64_t code, std::string_view message);
    // A failure the client may try again after `wait` (sent as Retry-After, whole seconds rounded up, and as
    // the body's "retryAfterSeconds", which the game reads to tell the player how long to wait).
    static void FailForNow(httplib::Response& response, int status, std::int64_t code, std::string_view message,
                           std::chrono::milliseconds wait);
    // The body of a failure reply.
    static std::string ErrorText(std::int64_t code, std::string_view message, long retryAfterSeconds = 0);
    static long RetryAfterSeconds(std::chrono::milliseconds wait);
};

} // namespace server
