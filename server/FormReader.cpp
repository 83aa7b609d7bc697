/*
 * Takes a form body off the connection and hands it to a handler, or answers with an error and
 * closes the connection. The headers are checked first, so a body of the wrong kind or size is
 * refused before any of it is read. Then room for its length is reserved, the body is decoded as
 * it arrives, and the handler runs only on a complete, well-formed form.
 */
#include "server/FormReader.h"

#include "engine/services/ServiceError.h"
#include "server/ApiReply.h"
#include "server/HttpServer.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace server {

namespace {
using engine::ServiceError;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// A form body as the game's clients send it ("application/x-www-form-urlencoded", parameters allowed),
// or no type at all.
bool IsFormType(const httplib::Request& request) {
    const std::string type = Lower(request.get_header_value("Content-Type"));
    // Without a ";" find gives npos and substr keeps the whole text.
    const std::string_view mediaType = std::string_view(type).substr(0, type.find(';'));
    return mediaType.empty() || mediaType == "application/x-www-form-urlencoded";
}

// The whole text must be digits: "12a" leaves a rest, a sign is not accepted, and a number too
// large for size_t is an error.
std::optional<std::size_t> ContentLength(const httplib::Request& request) {
    const std::string text = request.get_header_value("Content-Length");
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return length;
}

// The body may still be unread, and on a kept connection its bytes would be taken for the next
// request.
void Refuse(httplib::Response& response, int status, std::int64_t code, std::string_view message) {
    ApiReply::Fail(response, status, code, message);
    HttpServer::CloseAfterReply(response);
}
} // namespace

void FormReader::Read(const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& reader, std::size_t maxBytes,
                      const std::function<void(const FormFields& form)>& handle) {
    if (!IsFormType(request)) {
        Refuse(response, 400, ServiceError::InvalidParams, "the request body must be a url-encoded form");
        return;
    }
    const std::string encoding = Lower(request.get_header_value("Content-Encoding"));
    if (!encoding.empty() && encoding != "identity") {
        Refuse(response, 400, ServiceError::InvalidParams, "the request body must not be compressed");
        return;
    }
    // A chunked body does not tell its size beforehand, and both the limit and the reservation
    // below need it.
    if (request.has_header("Transfer-Encoding") || !request.has_header("Content-Length")) {
        Refuse(response, 411, ServiceError::InvalidParams, "the request must give its length");
        return;
    }
    const std::optional<std::size_t> length = ContentLength(request);
    if (!length) {
        Refuse(response, 400, ServiceError::InvalidParams, "the request length is not a number");
        return;
    }
    // Comes before the reservation, so a request over the limit does not wait for room. A length
    // equal to maxBytes passes.
    if (*length > maxBytes) {
        Refuse(response, 413, ServiceError::RequestTooLarge, "the request is too large");
        return;
    }
    // Stays in scope until handle has returned, because the form holds the decoded body that long.
    std::optional<ByteBudget::Reservation> room = budget_.Reserve(*length, patience_);
    if (!room) {
        ApiReply::FailForNow(response, 503, ServiceError::ServerBusy, "the server is busy", std::chrono::seconds(1));
        HttpServer::CloseAfterReply(response);
        return;
    }
    // Restarts the read clock after the wait for room, which would otherwise count against the
    // client's rate.
    HttpServer::StartBody();
    FormFields form;
    form.Reserve(*length);
    // Tells the two reasons for an early stop apart: false when the decoder refused a piece, still
    // true when the client did not deliver. With a length of 0 the reader is not called and the
    // form has no fields.
    bool wellFormed = true;
    // The library reads exactly the announced length; false when the client stops short or stalls.
    const bool complete = *length == 0 || reader([&](const char* data, std::size_t size) {
        wellFormed = form.Append(std::string_view(data, size));
        return wellFormed;
    });
    if (!complete && wellFormed) {
        Refuse(response, 400, ServiceError::InvalidParams, "the request body did not arrive");
        return;
    }
    // Finish finds what no single piece can show, an escape cut off by the end of the body such as
    // "%4".
    if (!wellFormed || !form.Finish()) {
        Refuse(response, 400, ServiceError::InvalidParams, "the request could not be read");
        return;
    }
    // Views taken from the form end with this call, so the handler must copy what it keeps.
    handle(form);
}

} // namespace server
