/*
 * Opens a blocking IPv4 socket to the loopback address and moves raw bytes over it without
 * interpreting what is sent. The descriptor is the only state: -1 means closed, and sending and
 * reading check it first, so a failed connect shows as IsOpen() being false and later calls just
 * fail. Each read fixes one deadline at its start and passes it to every wait, so a server that
 * drips bytes cannot stretch the time-out.
 */
#include "tests/server/RawConnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Close();
    }
}

RawConnection::~RawConnection() {
    Close();
}

// Resetting the descriptor makes a second call harmless, so the destructor can follow an explicit
// Close.
void RawConnection::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool RawConnection::Send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test program. The kernel may take only part of the bytes, so the loop
        // sends the rest.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return fd_ >= 0;
}

void RawConnection::FinishSending() {
    if (fd_ >= 0) {
        ::shutdown(fd_, SHUT_WR);
    }
}

bool RawConnection::ReadSome(std::string& received, std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd entry{fd_, POLLIN, 0};
    // The time left is cut to whole milliseconds, so less than one counts as timed out and poll
    // never gets a negative value, which would wait forever.
    if (fd_ < 0 || left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    char buffer[16384];
    const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
    if (count <= 0) {
        return false;
    }
    received.append(buffer, static_cast<std::size_t>(count));
    return true;
}

std::string RawConnection::ReadUntilClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string received;
    while (ReadSome(received, deadline)) {
    }
    return received;
}

std::string RawConnection::ReadReply(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string received;
    for (;;) {
        const std::size_t headEnd = received.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            // 16 is the length of "Content-Length: ". A match after the head, or none at all
            // (npos), is not below headEnd and gives length 0.
            const std::size_t lengthAt = received.find("Content-Length: ");
            const std::size_t length =
                lengthAt < headEnd ? std::strtoul(received.c_str() + lengthAt + 16, nullptr, 10) : 0;
            // The 4 is the blank line's "\r\n\r\n": a head ending at 100 with a length of 20 is
            // complete at 124 bytes.
            if (received.size() >= headEnd + 4 + length) {
                return received;
            }
        }
        if (!ReadSome(received, deadline)) {
            return received;
        }
    }
}

bool RawConnection::WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry{fd_, POLLIN, 0};
        if (fd_ < 0 || left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
            return fd_ < 0;
        }
        // Arriving bytes are thrown away, because the close can only be seen once everything sent
        // before it has been read.
        char buffer[4096];
        const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
        if (count <= 0) {
            return true;
        }
    }
}
