// A plain listening socket on 127.0.0.1 driven from the test's own thread: accept, receive, send, close.
#pragma once

#include <algorithm>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

// Serves one client at a time, the one last accepted. The kernel completes a handshake into the
// backlog by itself, so a client on the same thread can connect before Accept is called. Send and
// Receive need a successful Accept first.
class LoopbackSocketServer {
public:
    // A backlog of 0 holds a single unaccepted connection: later attempts hang in connecting.
    explicit LoopbackSocketServer(int backlog = 8) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof(address);
        // Binding to port 0 lets the system choose a free port, and getsockname then overwrites
        // address with the choice. If any step fails, port_ stays -1.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(listener_, backlog) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~LoopbackSocketServer() {
        CloseClient();
        ::close(listener_);
    }
    LoopbackSocketServer(const LoopbackSocketServer&) = delete;
    LoopbackSocketServer& operator=(const LoopbackSocketServer&) = delete;

    // A port on which nothing listens: bound once, then released.
    static int ClosedPort() {
        LoopbackSocketServer probe;
        // The number is copied out before the probe's destructor closes the listener, so the port
        // no longer listens when the caller gets it.
        return probe.port_;
    }

    int Port() const { return port_; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    // Gives false after the wait in Wait instead of hanging when no client comes. Call CloseClient
    // before accepting another, as client_ is overwritten.
    bool Accept() {
        if (!Wait(listener_, POLLIN)) {
            return false;
        }
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }

    bool Send(std::string_view bytes) {
        // A partial write counts as failure, and MSG_NOSIGNAL turns a vanished peer into an error
        // return rather than a SIGPIPE.
        return ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Receives exactly count bytes, or fewer when the client goes quiet for a few seconds.
    std::string Receive(std::size_t count) {
        std::string received;
        char buffer[4096];
        while (received.size() < count && Wait(client_, POLLIN)) {
            // The cap leaves bytes beyond count in the socket for the next call: for a count of
            // 5000, if the first pass gets 4096, the next asks for at most 904.
            const ssize_t got = ::recv(client_, buffer, std::min(sizeof(buffer), count - received.size()), 0);
            if (got <= 0) {
                break;
            }
            received.append(buffer, static_cast<std::size_t>(got));
        }
        return received;
    }

    void CloseClient() {
        if (client_ >= 0) {
            ::close(client_);
            // Makes a repeated call harmless, such as the destructor's after a test has already
            // closed the client.
            client_ = -1;
        }
    }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        return address;
    }
    static bool Wait(int socket, short events) {
        pollfd waiting{socket, events, 0};
        // Hang-ups and errors also make poll return a positive count, so the accept or recv that
        // follows has to check its own result.
        return ::poll(&waiting, 1, 5000) > 0;
    }

    int listener_ = -1;
    int client_ = -1;
    int port_ = -1;
};
