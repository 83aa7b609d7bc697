/*
 * Posts a form to the server and turns the finished request into exactly one callback, a JSON
 * object or a ServiceError. Post starts the Await routine, which waits for the request and lets
 * Read decide between the two.
 */
#include "engine/services/ServerReply.h"

#include "engine/log/Log.h"
#include "engine/routine/Routines.h"

#include <utility>

namespace engine {

void ServerReply::Post(const std::string& url, const HttpFields& fields, ReplyHandler onReply, ErrorHandler onError) {
    Routines::Run(Await(HttpRequest::PostForm(url, fields), std::move(onReply), std::move(onError)));
}

Routine ServerReply::Await(std::shared_ptr<HttpRequest> request, ReplyHandler onReply, ErrorHandler onError) {
    co_await request;
    Json reply;
    ServiceError error;
    if (Read(*request, reply, error)) {
        onReply(reply);
    } else {
        onError(error);
    }
}

bool ServerReply::Read(const HttpRequest& request, Json& reply, ServiceError& error) {
    if (!request.Succeeded()) {
        Log::Warning("[Services] No reply from the server: " + request.Error());
        error = ServiceError::Of(ServiceError::ConnectionError, request.Error());
        return false;
    }
    // Parsed before the status is checked, as refusals carry JSON too; a 500 with an HTML body
    // therefore becomes InvalidReply.
    Json::ParseResult parsed = Json::Parse(request.Text());
    if (!parsed.ok || !parsed.value.IsObject()) {
        Log::Warning("[Services] Unreadable reply from the server (status " + std::to_string(request.StatusCode()) +
                     ")");
        error = ServiceError::Of(ServiceError::InvalidReply, "unreadable reply");
        return false;
    }
    // Only 200 counts as success: a 201 with a valid object is still read as an error.
    if (request.StatusCode() == 200) {
        reply = std::move(parsed.value);
        return true;
    }
    const Json& failure = parsed.value;
    const std::int64_t code = failure["errorCode"].AsLong();
    // Code 0 would look like no error, so it becomes InvalidReply.
    error = ServiceError{code != 0 ? code : ServiceError::InvalidReply, failure["errorName"].Value(),
                         failure["errorMessage"].Value(), failure["retryAfterSeconds"].AsLong()};
    // A nameless 1001 becomes "AccountNotFound", an unlisted code "UnknownError".
    if (error.name.empty()) {
        error.name = ServiceError::NameOf(error.code);
    }
    return false;
}

} // namespace engine
