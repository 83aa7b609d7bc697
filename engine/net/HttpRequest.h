// One HTTP GET or form POST on the shared transfer pool; routines wait for it with `co_await`.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Form fields, sent in the order given.
using HttpFields = std::vector<std::pair<std::string, std::string>>;
// Request headers (name, value), sent in the order given.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
public:
    static constexpr float kDefaultTimeoutSeconds = 30.0f;

    // Start a transfer that advances with HttpClient::Poll. A time-out of 0 waits without limit.
    static std::shared_ptr<HttpRequest> Get(std::string url, float timeoutSeconds = kDefaultTimeoutSeconds);
    // The same with request headers and a bound on connecting alone (0: only the total time-out). A header
    // whose name or value holds a line break fails the request before anything is sent.
    static std::shared_ptr<HttpRequest> Get(std::string url, const HttpHeaders& headers, float timeoutSeconds,
                                            float connectTimeoutSeconds);
    // The fields are percent-encoded into an "application/x-www-form-urlencoded" body.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const HttpFields& fields,
                                                 float timeoutSeconds = kDefaultTimeoutSeconds);
    // Percent-encodes every byte except letters, digits and "-._~", for query values and form fields.
    static std::string Escape(std::string_view text);

    // A request dropped while in flight leaves the pool at once.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // True once a reply arrived or the transfer failed, timed out or was aborted.
    bool IsDone() const { return done_; }
    // Done with a reply from the server, whatever its status code.
    bool Succeeded() const { return done_ && error_.empty(); }
    // The reply's status code; 0 while pending and whenever no complete reply arrived.
    int StatusCode() const { return statusCode_; }
    // The reply body; empty unless the transfer succeeded.
    const std::string& Text() const { return body_; }
    std::span<const unsigned char> Bytes() const;
    // Why the transfer failed ("aborted" after Abort); empty otherwise.
    const std::string& Error() const { return error_; }
    const std::string& Url() const { return url_; }
    // How much of the reply body has arrived, 0 to 1: the bytes so far over the announced length, 0 while
    // the length is unknown (not yet received, or never announced); 1 once the request is done.
    float Progress() const;

    // Abandons a pending transfer: it is done at once, failed with "aborted", and nothing more arrives.
    // Does nothing once the request is done.
    void Abort();
    bool IsAborted() const { return aborted_; }

private:
    friend class HttpClient;
    HttpRequest(std::string url, float timeoutSeconds);
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);
    // Called by the pool when the transfer ends; result is the transfer's CURLcode.
    void Finish(int result);
    void Fail(std::string error);

    void* handle_ = nullptr;  // the transfer's CURL easy handle, owned
    void* headers_ = nullptr; // its curl_slist of request headers, owned
    std::string url_;
    std::string body_;
    std::string error_;
    std::size_t maxReplyBytes_;
    std::unique_ptr<char[]> curlError_;
    int statusCode_ = 0;
    bool done_ = false;
    bool aborted_ = false;
    bool overCap_ = false;
};

} // namespace engine
