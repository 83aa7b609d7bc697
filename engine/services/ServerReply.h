// The replies of the game's server as its clients read them: HTTP 200 with a JSON object, or an error
// object with "errorCode", "errorName" and "errorMessage".
#pragma once

#include "engine/codec/Json.h"
#include "engine/net/HttpRequest.h"
#include "engine/routine/Routine.h"
#include "engine/services/ServiceError.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class ServerReply {
public:
    using ReplyHandler = std::function<void(const Json& reply)>;
    using ErrorHandler = std::function<void(const ServiceError& error)>;

    // Posts the form and, on a later frame, hands over the reply object or the error (ConnectionError
    // when no reply came, InvalidReply when it cannot be read).
    static void Post(const std::string& url, const HttpFields& fields, ReplyHandler onReply, ErrorHandler onError);
    // What a finished request brought: true with the reply object, or false with the error.
    static bool Read(const HttpRequest& request, Json& reply, ServiceError& error);

private:
    static Routine Await(std::shared_ptr<HttpRequest> request, ReplyHandler onReply, ErrorHandler onError);
};

} // namespace engine
