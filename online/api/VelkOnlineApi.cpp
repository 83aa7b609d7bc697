/*
 * Turns an action and its fields into one GET request and hands the reply back as lines. A caller
 * chains RequestText, Url and Start, then gives the request to Await. A refusal passes down that
 * chain without a check in between: no text gives an empty address, which gives no request, and
 * Await then calls the reader with one empty line, which IsSuccess rejects.
 */
#include "online/api/VelkOnlineApi.h"

#include "engine/codec/NumberText.h"
#include "engine/net/SplitText.h"
#include "engine/services/AccountSession.h"
#include "engine/services/ServiceSettings.h"

#include <utility>

float VelkOnlineApi::connectTimeoutSeconds = 5.0f;
float VelkOnlineApi::timeoutSeconds = 20.0f;

// For example, "get_score" with the fields "a" and "b" gives "get_score<{|}>a<{|}>b". An empty
// field is accepted and keeps its place between separators.
std::optional<std::string> VelkOnlineApi::RequestText(std::string_view action, const std::vector<std::string>& fields) {
    const auto usable = [](std::string_view text) {
        return text.find(kSeparator) == std::string_view::npos && text.find('\n') == std::string_view::npos;
    };
    if (!usable(action)) {
        return std::nullopt;
    }
    std::string text(action);
    for (const std::string& field : fields) {
        if (!usable(field)) {
            return std::nullopt;
        }
        text += kSeparator;
        text += field;
    }
    return text;
}

std::string VelkOnlineApi::Url(const std::optional<std::string>& requestText) {
    if (!requestText) {
        return {};
    }
    // Escaped after joining, so the separators are encoded together with the fields.
    return engine::ServiceSettings::Current().serverAddress + std::string(kPath) +
           "?data=" + engine::HttpRequest::Escape(*requestText);
}

std::shared_ptr<engine::HttpRequest> VelkOnlineApi::Start(const std::string& url) {
    if (url.empty()) {
        return nullptr;
    }
    engine::HttpHeaders headers;
    if (const std::string session = engine::AccountSession::Token(); !session.empty()) {
        headers.emplace_back(kSessionHeader, session);
    }
    return engine::HttpRequest::Get(url, headers, timeoutSeconds, connectTimeoutSeconds);
}

VelkOnlineApi::Lines VelkOnlineApi::ReplyLines(const engine::HttpRequest* request) {
    return Split(request != nullptr ? std::string_view(request->Text()) : std::string_view(), "\n");
}

VelkOnlineApi::Lines VelkOnlineApi::Split(std::string_view text, std::string_view separator) {
    return engine::SplitText(text, separator);
}

bool VelkOnlineApi::ReadInt(std::string_view text, std::int32_t& value) {
    return engine::NumberText::ParseInt(text, value);
}

engine::Routine VelkOnlineApi::Await(std::shared_ptr<engine::HttpRequest> request, Reader read) {
    // Only the wait depends on a request; the read below also runs without one, so callers handle
    // a refusal in their reader.
    if (request) {
        co_await request;
    }
    read(ReplyLines(request.get()));
}
