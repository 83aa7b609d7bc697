/*
 * Wraps one curl easy handle from creation to a settled result. A factory sets the options and
 * gives the request to HttpClient; polling then fills the body through Receive and ends it through
 * Finish, unless the caller aborts first. The flag done_ governs the rest: once it is set, the
 * handle is outside the pool and the outcome stays fixed. Curl holds raw pointers to the object,
 * so it has to stay at one address, which the factories ensure by building it on the heap.
 */
#include "engine/net/HttpRequest.h"

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cmath>
#include <curl/curl.h>

namespace engine {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Scheme, host and path only: the query and any user name or password may carry secrets.
std::string LoggableUrl(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const std::size_t authority = shown.find("://");
    const std::size_t hostStart = authority == std::string::npos ? 0 : authority + 3;
    const std::size_t at = shown.find('@', hostStart);
    // In "u:p@host/a" the "@" at 3 comes before the slash, so four characters go and "host/a"
    // remains. An "@" after the first slash belongs to the path and stays.
    if (at != std::string::npos && at < shown.find('/', hostStart)) {
        shown.erase(hostStart, at + 1 - hostStart);
    }
    return shown;
}

} // namespace

HttpRequest::HttpRequest(std::string url, float timeoutSeconds)
    : url_(std::move(url)), maxReplyBytes_(HttpClient::MaxReplyBytes()),
      curlError_(std::make_unique<char[]>(CURL_ERROR_SIZE)) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        Fail("could not create a transfer");
        return;
    }
    handle_ = curl;
    // Curl reads 0 as no limit. A timeout of 0.0002 seconds would round to 0, so positive values
    // are raised to at least 1 ms.
    const long timeoutMs = timeoutSeconds > 0.0f ? std::max(1L, std::lround(timeoutSeconds * 1000.0f)) : 0L;
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PRIVATE, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpRequest::Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // Curl writes here while the handle is in use, so the buffer is a member and outlives the
    // cleanup in the destructor.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError_.get());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Time-outs must not raise signals in a process that never expects them.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

HttpRequest::~HttpRequest() {
    if (handle_ == nullptr) {
        return;
    }
    // Finished, failed and aborted requests are already out of the pool.
    if (!done_) {
        HttpClient::Remove(*this);
    }
    curl_easy_cleanup(handle_);
    // Curl does not copy the header list, so it is freed only after the handle that refers to it.
    curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, float timeoutSeconds) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), timeoutSeconds));
    // Already done here means that no handle could be created, so there is nothing to add.
    if (!request->done_) {
        HttpClient::Add(*request);
    }
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, const HttpHeaders& headers, float timeoutSeconds,
                                              float connectTimeoutSeconds) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), timeoutSeconds));
    if (request->done_) {
        return request;
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        // A line break inside a name or value would let one entry become several headers, so it
        // fails the whole request before it is sent. An empty name fails it too.
        if ((name + value).find_first_of("\r\n") != std::string::npos || name.empty()) {
            // The request does not own the list yet, so its destructor would not free it.
            curl_slist_free_all(list);
            request->Fail("a request header holds a line break");
            return request;
        }
        list = curl_slist_append(list, (name + ": " + value).c_str());
    }
    request->headers_ = list;
    curl_easy_setopt(request->handle_, CURLOPT_HTTPHEADER, list);
    // Zero or less leaves curl's own connect limit in place.
    if (connectTimeoutSeconds > 0.0f) {
        curl_easy_setopt(request->handle_, CURLOPT_CONNECTTIMEOUT_MS,
                         std::max(1L, std::lround(connectTimeoutSeconds * 1000.0f)));
    }
    HttpClient::Add(*request);
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const HttpFields& fields, float timeoutSeconds) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), timeoutSeconds));
    if (request->done_) {
        return request;
    }
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even an empty pair adds "=", so an empty body always means the first pair. Fields a=1
        // and b="x y" give "a=1&b=x%20y".
        if (!body.empty()) {
            body += '&';
        }
        body += Escape(name) + '=' + Escape(value);
    }
    // Copied by the transfer; setting it also makes the request a form POST.
    curl_easy_setopt(request->handle_, CURLOPT_COPYPOSTFIELDS, body.c_str());
    HttpClient::Add(*request);
    return request;
}

std::string HttpRequest::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so the shift below gives an index from 0 to 15: byte 0xC3 yields 12 and 3,
        // written "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

std::span<const unsigned char> HttpRequest::Bytes() const {
    return {reinterpret_cast<const unsigned char*>(body_.data()), body_.size()};
}

float HttpRequest::Progress() const {
    if (done_) {
        return 1.0f;
    }
    curl_off_t length = -1;
    // Without a known length the progress stays 0 until the request is done.
    if (curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length <= 0) {
        return 0.0f;
    }
    return std::min(1.0f, static_cast<float>(static_cast<double>(body_.size()) / static_cast<double>(length)));
}

void HttpRequest::Abort() {
    if (done_) {
        return;
    }
    // Once removed, the handle gets no more Receive calls and Poll will not finish it.
    HttpClient::Remove(*this);
    body_.clear();
    statusCode_ = 0;
    error_ = "aborted";
    aborted_ = true;
    done_ = true;
}

std::size_t HttpRequest::Receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<HttpRequest*>(self);
    const std::size_t bytes = size * count;
    // Subtracting avoids an overflowing sum, and cannot wrap because the body never grows past the
    // cap. With a cap of 100 and 90 held, 10 more bytes pass and 11 do not.
    if (bytes > request.maxReplyBytes_ - request.body_.size()) {
        request.overCap_ = true;
        return 0; // makes the transfer fail
    }
    // An exception must not travel through curl's C code, so a failed allocation ends the transfer
    // instead.
    try {
        request.body_.append(data, bytes);
    } catch (...) {
        return 0;
    }
    return bytes;
}

void HttpRequest::Finish(int result) {
    // This says only that the transfer worked: a 404 also lands here, with its status and body
    // kept.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        statusCode_ = static_cast<int>(status);
        done_ = true;
    } else if (overCap_) {
        // Checked first because curl itself would report just a write error.
        Fail("reply longer than " + std::to_string(maxReplyBytes_) + " bytes");
    } else {
        // The buffer may be empty, in which case curl's general text for the code is used.
        Fail(curlError_[0] != '\0' ? curlError_.get() : curl_easy_strerror(static_cast<CURLcode>(result)));
    }
}

void HttpRequest::Fail(std::string error) {
    // Bytes received before the failure are dropped, so a partial body is not mistaken for a
    // reply.
    body_.clear();
    statusCode_ = 0;
    error_ = std::move(error);
    done_ = true;
    Log::Warning("[HTTP] " + LoggableUrl(url_) + ": " + error_);
}

} // namespace engine
