#include "server/HttpServer.h"

#include "engine/services/ServiceError.h"
#include "server/ApiReply.h"
#include "server/ConnectionPool.h"
#include "server/ConnectionStream.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace {
// The connection whose request this thread is handling.
struct CurrentConnection {
    ConnectionStream* stream = nullptr;
    bool closeAfterReply = false;
};
thread_local CurrentConnection current;

// The game never asks for part of a reply. The library would answer a Range header with the parts it
// lists, each a copy of the reply, so a thousand ranges on a large file would build a thousand copies:
// its parsed ranges are dropped before routing and every reply goes out whole.
void IgnoreRanges(httplib::Request& request) {
    request.ranges.clear();
}

std::string RefusalText() {
    const std::string body = ApiReply::ErrorText(engine::ServiceError::ServerBusy, "the server is busy");
    return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" + body;
}
} // namespace

HttpServer::HttpServer(const ConnectionLimits& limits) : limits_(limits) {
    new_task_queue = [this] { return new ConnectionPool(limits_.maxConnections, [this] { EndConnections(); }); };
    // Only for the Keep-Alive header the library writes; the connection loop below applies them.
    set_keep_alive_max_count(static_cast<std::size_t>(std::max(1, limits_.keepAliveRequests)));
    set_keep_alive_timeout(std::max<time_t>(1, std::chrono::duration_cast<seconds>(limits_.keepAliveTimeout).count()));
}

int HttpServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound > 0) {
        // Listening again on a listening socket only changes its backlog.
        ::listen(svr_sock_, static_cast<int>(std::min<std::size_t>(limits_.maxConnections, SOMAXCONN)));
    }
    return bound;
}

void HttpServer::CloseAfterReply(httplib::Response& response) {
    response.set_header("Connection", "close");
    current.closeAfterReply = true;
}

void HttpServer::StartBody() {
    if (current.stream != nullptr) {
        current.stream->StartBody();
    }
}

bool HttpServer::process_and_close_socket(socket_t sock) {
    ConnectionStream stream(sock, limits_);
    if (ConnectionPool::IsRefusing() || !Admit(sock, stream.RemoteAddress())) {
        Refuse(sock);
        return false;
    }
    // Replies go out in several writes (head, body): without this, the second waits for the client's
    // delayed acknowledgement, 40 ms a request.
    const int noDelay = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    Serve(stream);
    Release(sock, stream.RemoteAddress());
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

void HttpServer::Serve(ConnectionStream& stream) {
    const int requests = std::max(1, limits_.keepAliveRequests);
    for (int served = 0; served < requests; ++served) {
        if (served > 0 && !stream.AwaitRequest(limits_.keepAliveTimeout)) {
            return;
        }
        bool stopping;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping = stopping_;
        }
        stream.StartRequest();
        current = {&stream, false};
        bool clientClosed = false;
        const bool ok = process_request(stream, stopping || served + 1 == requests, clientClosed, IgnoreRanges);
        const bool unreadBody = current.closeAfterReply;
        current = {};
        if (unreadBody) {
            // Take the rest of the refused body for a moment, so the client reads the reply rather
            // than a reset.
            ::shutdown(stream.socket(), SHUT_WR);
            stream.Drain(limits_.lingerTime);
            return;
        }
        if (!ok || clientClosed || stopping) {
            return;
        }
    }
}

void HttpServer::Refuse(socket_t sock) {
    static const std::string kRefusal = RefusalText();
    // A fresh connection's send buffer is empty, so this does not wait.
    [[maybe_unused]] const ssize_t sent = ::send(sock, kRefusal.data(), kRefusal.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

bool HttpServer::Admit(socket_t sock, const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t& count = perAddress_[address];
    if (stopping_ || count >= limits_.maxConnectionsPerAddress) {
        if (count == 0) {
            perAddress_.erase(address);
        }
        return false;
    }
    ++count;
    open_.insert(sock);
    return true;
}

void HttpServer::Release(socket_t sock, const std::string& address) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Removed before the socket is closed, so EndConnections never touches a reused descriptor.
    open_.erase(sock);
    if (--perAddress_[address] == 0) {
        perAddress_.erase(address);
    }
}

void HttpServer::EndConnections() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    for (const socket_t sock : open_) {
        ::shutdown(sock, SHUT_RDWR);
    }
}

} // namespace server
