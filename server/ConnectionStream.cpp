/*
 * Moves bytes between one socket and its caller, polling with a deadline before it touches the
 * socket. The deadline comes from a start time and a byte count, kept apart for reading and
 * writing, so each direction earns its own time. StartRequest resets both at the start of a
 * request, StartBody the read side alone, and the first write starts the reply's clock. Small
 * reads are served from a buffer that is refilled only when empty.
 */
#include "server/ConnectionStream.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace server {

namespace {
// For an address family other than IPv4 or IPv6, ip becomes empty and port keeps its value.
void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}
} // namespace

// The limits are kept by reference and must outlive the stream. When the peer's address cannot be
// had, the remote address stays empty and the port -1.
ConnectionStream::ConnectionStream(socket_t sock, const ConnectionLimits& limits) : sock_(sock), limits_(limits) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, remoteAddress_, remotePort_);
    }
    StartRequest();
}

// Bytes of this request that arrived along with the previous one stay in the buffer; they are not
// counted towards the new request's rate.
void ConnectionStream::StartRequest() {
    readStart_ = Clock::now();
    bytesRead_ = 0;
    replyStarted_ = false;
    bytesWritten_ = 0;
}

void ConnectionStream::StartBody() {
    readStart_ = Clock::now();
    bytesRead_ = 0;
}

bool ConnectionStream::AwaitRequest(std::chrono::milliseconds timeout) {
    // A request that is already buffered would never make the socket readable again, so the buffer
    // is asked first.
    return bufferBegin_ < bufferEnd_ || Await(POLLIN, Clock::now() + timeout);
}

void ConnectionStream::Drain(std::chrono::milliseconds time) {
    // The end is fixed once, so a client that keeps sending cannot prolong the drain. The received
    // bytes overwrite buffer_, so this belongs after the last read.
    const Clock::time_point end = Clock::now() + time;
    while (Await(POLLIN, end)) {
        const ssize_t received = recv(sock_, buffer_.data(), buffer_.size(), 0);
        if (received <= 0 && !(received < 0 && errno == EINTR)) {
            return;
        }
    }
}

ConnectionStream::Clock::time_point ConnectionStream::Deadline(const ConnectionLimits& limits, Clock::time_point now,
                                                               Clock::time_point start, std::size_t bytes) {
    const Clock::time_point byTimeout = now + limits.ioTimeout;
    if (limits.minBytesPerSecond == 0) {
        return byTimeout;
    }
    // At a least rate of 1000 bytes per second, 5000 bytes moved earn 5 seconds; with a grace of
    // 10 seconds the transfer may then last until 15 seconds after its start, unless the I/O
    // timeout ends the wait sooner.
    const auto earned =
        std::chrono::microseconds(static_cast<std::int64_t>(bytes * 1000000 / limits.minBytesPerSecond));
    return std::min(byTimeout, start + limits.grace + earned);
}

bool ConnectionStream::Await(short events, Clock::time_point deadline) const {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Less than a whole millisecond left is rounded down to 0 and counts as timed out.
        if (left.count() <= 0) {
            return false;
        }
        pollfd entry{sock_, events, 0};
        // A wait longer than a minute is split into several polls, which keeps the value within
        // poll's int; the loop works out the rest anew, also after a signal.
        const int ready = poll(&entry, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 60000)));
        if (ready > 0) {
            // Readable covers a closed connection too (recv then reads 0); for writing, a hang-up is final.
            return (entry.revents & events) != 0 || ((events & POLLIN) && (entry.revents & (POLLHUP | POLLERR)));
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool ConnectionStream::is_readable() const {
    return bufferBegin_ < bufferEnd_ || Await(POLLIN, Deadline(readStart_, bytesRead_));
}

bool ConnectionStream::is_writable() const {
    // Before the first write there is no start time yet, so the present moment stands in for it.
    return Await(POLLOUT, Deadline(replyStarted_ ? writeStart_ : Clock::now(), bytesWritten_));
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (bufferBegin_ == bufferEnd_) {
        if (!is_readable()) {
            return -1;
        }
        // Large reads (a body) go straight to the caller; small ones (header lines) through the buffer.
        const bool direct = size >= buffer_.size();
        ssize_t received;
        do {
            received = recv(sock_, direct ? ptr : buffer_.data(), direct ? size : buffer_.size(), 0);
        } while (received < 0 && errno == EINTR);
        // 0 means that the client closed its side and is passed on as it is; a time-out above
        // gives -1.
        if (received <= 0) {
            return received;
        }
        // Counts what came off the socket, not what the caller has taken, so a slow caller does
        // not lower the client's rate.
        bytesRead_ += static_cast<std::size_t>(received);
        if (direct) {
            return received;
        }
        bufferBegin_ = 0;
        bufferEnd_ = static_cast<std::size_t>(received);
    }
    const std::size_t count = std::min(size, bufferEnd_ - bufferBegin_);
    std::memcpy(ptr, buffer_.data() + bufferBegin_, count);
    bufferBegin_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (!replyStarted_) {
        replyStarted_ = true;
        // The clock starts with the first write, so the time a handler takes to work out its reply
        // is not charged to the client.
        writeStart_ = Clock::now();
    }
    if (!is_writable()) {
        return -1;
    }
    ssize_t sent;
    do {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by
        // default ends the process. The socket may take less than size; the caller learns how much
        // from the result.
        sent = send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent > 0) {
        bytesWritten_ += static_cast<std::size_t>(sent);
    }
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = remoteAddress_;
    port = remotePort_;
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        AddressOf(address, ip, port);
    }
}

} // namespace server
