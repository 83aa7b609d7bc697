// The shared transfer pool behind every HttpRequest: one curl multi handle advanced without blocking.
#pragma once

#include <cstddef>

namespace engine {

class HttpRequest;

class HttpClient {
public:
    static constexpr std::size_t kDefaultMaxReplyBytes = 16 * 1024 * 1024;

    // Advances every transfer without waiting and completes the finished ones. The frame loop calls it
    // once per frame in its early phase (registered when the first request starts); tests may call it.
    static void Poll();

    // Replies longer than this fail (a request keeps the limit it started with).
    static void SetMaxReplyBytes(std::size_t bytes);
    static std::size_t MaxReplyBytes();

private:
    friend class HttpRequest;
    static void Add(HttpRequest& request);
    static void Remove(HttpRequest& request);
};

} // namespace engine
