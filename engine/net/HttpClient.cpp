/*
 * Drives the transfers of all HttpRequest objects through one curl multi handle. First use of the
 * pool registers Poll with the frame loop; Poll lets curl move data, then gives each finished
 * handle back to its request. Nothing here locks, so requests and polling belong on one thread.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/FrameSystems.h"
#include "engine/log/Log.h"
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>
#include <string>

namespace engine {
namespace {

struct Pool {
    CURLM* multi = curl_multi_init();
    std::size_t maxReplyBytes = HttpClient::kDefaultMaxReplyBytes;

    Pool() {
        // The lambda defers the call: running Poll here would re-enter ThePool while its static is
        // still being initialised.
        RegisterFrameSystem(FramePhase::Early, 0, [] { HttpClient::Poll(); });
    }
};

// Never destroyed: a request held by a static object may end after static destruction has begun.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

} // namespace

void HttpClient::Poll() {
    Pool& pool = ThePool();
    int running = 0;
    const CURLMcode code = curl_multi_perform(pool.multi, &running);
    if (code != CURLM_OK) {
        Log::Warning(std::string("[HTTP] transfer pool: ") + curl_multi_strerror(code));
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(pool.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The message is invalid once its handle leaves the pool, so read it first.
        CURL* handle = message->easy_handle;
        const CURLcode result = message->data.result;
        char* owner = nullptr;
        // This is the request pointer its constructor stored with CURLOPT_PRIVATE.
        curl_easy_getinfo(handle, CURLINFO_PRIVATE, &owner);
        // Finish marks the request done, and a done request's destructor no longer removes the
        // handle, so it must leave the pool first.
        curl_multi_remove_handle(pool.multi, handle);
        reinterpret_cast<HttpRequest*>(owner)->Finish(result);
    }
}

void HttpClient::SetMaxReplyBytes(std::size_t bytes) {
    ThePool().maxReplyBytes = bytes;
}

std::size_t HttpClient::MaxReplyBytes() {
    return ThePool().maxReplyBytes;
}

void HttpClient::Add(HttpRequest& request) {
    const CURLMcode code = curl_multi_add_handle(ThePool().multi, request.handle_);
    if (code != CURLM_OK) {
        request.Fail(curl_multi_strerror(code));
    }
}

void HttpClient::Remove(HttpRequest& request) {
    curl_multi_remove_handle(ThePool().multi, request.handle_);
}

} // namespace engine
