// The server's HTTP front: cpp-httplib parses and routes the requests, but the connections are served by
// this class, so that it can bound them: a cap on open connections overall and per client address (one
// thread each, so no client waits behind a slow one), bounded waits and least rates for every request
// and reply, a bounded keep-alive, and a quick refusal past the caps.
#pragma once

#include "server/ServerOptions.h"

#include <httplib.h>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace server {

class ConnectionStream;

class HttpServer : public httplib::Server {
public:
    explicit HttpServer(const ConnectionLimits& limits);

    // Binds the address and port (0: one the system picks); the port bound, or -1. The library listens
    // with a backlog of 5, so a burst of new clients would have their connections dropped and retried a
    // second later; the backlog is made as deep as the connection cap.
    int Bind(const std::string& host, int port);

    // For a handler that leaves the request body unread (refused before reading it): the connection
    // closes after this reply, since what follows is not a request.
    static void CloseAfterReply(httplib::Response& response);
    // For a handler that waited before reading the body: the body's time starts now.
    static void StartBody();

private:
    // Called by the library on a request thread for each accepted connection.
    bool process_and_close_socket(socket_t sock) override;

    void Serve(ConnectionStream& stream);
    // A short 503 written without waiting, then the connection is closed.
    static void Refuse(socket_t sock);
    bool Admit(socket_t sock, const std::string& address);
    void Release(socket_t sock, const std::string& address);
    // On stop: ends every open connection, so the request threads finish at once.
    void EndConnections();

    const ConnectionLimits limits_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::set<socket_t> open_;
    std::unordered_map<std::string, std::size_t> perAddress_;
};

} // namespace server
