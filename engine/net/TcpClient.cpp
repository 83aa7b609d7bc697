/*
 * Drives one non-blocking socket through its states: Connect opens it, Poll notices when the
 * connection is up or its deadline has passed, and Send and Read move bytes only while it is
 * Connected. Outgoing bytes go through outgoing_, which Flush drains as far as the kernel accepts.
 * Fail and Close both release the socket through CloseSocket, which also drops queued output and
 * restarts the received count.
 */
#include "engine/net/TcpClient.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {
namespace {

// These errors mean "try again later", so callers keep the connection and repeat the call at a
// later Poll, Send or Read.
bool WouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

} // namespace

TcpClient::~TcpClient() {
    CloseSocket();
}

bool TcpClient::Connect(const std::string& address, int port, float timeoutSeconds) {
    Close();
    peer_ = address + ":" + std::to_string(port);
    if (port < 1 || port > 65535) {
        Fail("port out of range");
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) {
        Fail("not a numeric address");
        return false;
    }
    socket_ = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int connected = socket_ < 0 ? -1 : ::connect(socket_, found->ai_addr, found->ai_addrlen);
    // Saved at once, since freeaddrinfo may change errno. EINPROGRESS is the usual answer of a
    // non-blocking connect, which Poll then completes.
    const int error = errno;
    freeaddrinfo(found);
    if (connected != 0 && error != EINPROGRESS) {
        Fail(std::strerror(error));
        return false;
    }
    state_ = connected == 0 ? TcpState::Connected : TcpState::Connecting;
    hasDeadline_ = timeoutSeconds > 0.0f;
    if (hasDeadline_) {
        deadline_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<float>(timeoutSeconds));
    }
    return true;
}

TcpState TcpClient::Poll() {
    if (state_ == TcpState::Connecting) {
        pollfd waiting{socket_, POLLOUT, 0};
        // Writable means the attempt has ended, well or badly; SO_ERROR tells which. The deadline
        // is checked only while the socket is not ready, so a connection found complete after it
        // still counts.
        if (::poll(&waiting, 1, 0) > 0) {
            int error = 0;
            socklen_t length = sizeof(error);
            ::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) {
                Fail(std::strerror(error));
            } else {
                state_ = TcpState::Connected;
            }
        } else if (hasDeadline_ && std::chrono::steady_clock::now() >= deadline_) {
            Fail("connection timed out");
        }
    }
    if (state_ == TcpState::Connected) {
        Flush();
    }
    return state_;
}

bool TcpClient::Send(std::string_view bytes) {
    if (state_ != TcpState::Connected) {
        return false;
    }
    // Appended behind what is still queued, so bytes leave in the order of the calls. Flush may
    // fail the connection, hence the second look at the state.
    outgoing_.append(bytes);
    Flush();
    return state_ == TcpState::Connected;
}

std::size_t TcpClient::Available() const {
    int count = 0;
    if (state_ != TcpState::Connected || ::ioctl(socket_, FIONREAD, &count) != 0 || count < 0) {
        return 0;
    }
    return static_cast<std::size_t>(count);
}

std::size_t TcpClient::Read(std::span<char> into) {
    if (state_ != TcpState::Connected || into.empty()) {
        return 0;
    }
    // With a limit of 100 and 90 bytes received, a 64-byte buffer gets at most 10.
    const std::size_t allowed = receiveLimit_ - received_;
    if (allowed == 0) {
        // Only a byte beyond the limit fails the connection; a peer that stops exactly there is fine.
        char probe = 0;
        // MSG_PEEK leaves the byte in the socket; 0 means the peer ended exactly at the limit.
        const ssize_t more = ::recv(socket_, &probe, 1, MSG_PEEK);
        if (more > 0) {
            Fail("received more than " + std::to_string(receiveLimit_) + " bytes");
        } else if (more == 0) {
            CloseSocket();
            state_ = TcpState::Closed;
        }
        return 0;
    }
    const ssize_t count = ::recv(socket_, into.data(), std::min(into.size(), allowed), 0);
    if (count > 0) {
        received_ += static_cast<std::size_t>(count);
        return static_cast<std::size_t>(count);
    }
    // An empty buffer was turned away above, so 0 can only mean that the peer finished sending.
    if (count == 0) {
        CloseSocket();
        state_ = TcpState::Closed;
    } else if (!WouldBlock(errno)) {
        Fail(std::strerror(errno));
    }
    return 0;
}

void TcpClient::Close() {
    CloseSocket();
    state_ = TcpState::Idle;
    error_.clear();
}

void TcpClient::Flush() {
    while (!outgoing_.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed raises SIGPIPE, which
        // ends the process by default.
        const ssize_t sent = ::send(socket_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            outgoing_.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && WouldBlock(errno)) {
            return;
        } else {
            Fail(sent < 0 ? std::strerror(errno) : "send failed");
            return;
        }
    }
}

void TcpClient::Fail(std::string error) {
    CloseSocket();
    state_ = TcpState::Failed;
    error_ = std::move(error);
    Log::Warning("[TCP] " + peer_ + ": " + error_);
}

void TcpClient::CloseSocket() {
    // Resetting to -1 lets Fail, Close and the destructor follow one another without closing a
    // descriptor twice.
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
    outgoing_.clear();
    received_ = 0;
}

} // namespace engine
