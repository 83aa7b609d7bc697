// The replies of the server's operations: a JSON object, or for a failure the error's code, name and
// message ({"errorCode": "1001", "errorName": "AccountNotFound", "errorMessage": "..."}).
#pragma once

#include "engine/codec/Json.h"

#include <cstdint>
#include <httplib.h>
#include <string_view>

namespace server {

class ApiReply {
public:
    static void Ok(httplib::Response& response, const engine::Json& reply);
    static void Fail(httplib::Response& response, int status, std::int64_t code, std::string_view message);
};

} // namespace server
