// A TCP client connection that never blocks: connecting, sending and reading advance when polled.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

enum class TcpState {
    Idle,       // never connected, or closed by Close
    Connecting, // waiting for the connection, up to its time-out
    Connected,
    Closed, // the peer ended the connection; everything it sent has been read
    Failed, // refused, timed out, reset or over the receive limit; Error says why
};

class TcpClient {
public:
    static constexpr std::size_t kDefaultReceiveLimit = 16 * 1024 * 1024;

    TcpClient() = default;
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Starts connecting to a numeric IPv4 or IPv6 address (names are refused: resolving one blocks), after
    // closing any earlier connection. A time-out of 0 waits without limit. False when the attempt failed
    // at once; State is then Failed.
    bool Connect(const std::string& address, int port, float timeoutSeconds);
    // Completes a pending connect or ends it at its time-out, and writes queued output. Once per frame.
    TcpState Poll();
    TcpState State() const { return state_; }
    const std::string& Error() const { return error_; }

    // Queues bytes and writes what the socket takes now; Poll writes the rest. False unless connected.
    bool Send(std::string_view bytes);
    // Bytes that have arrived and can be read now.
    std::size_t Available() const;
    // Reads at most into.size() bytes that have arrived; 0 when none has. A connection that has received
    // more than the receive limit in all fails instead of growing its reader's buffers.
    std::size_t Read(std::span<char> into);
    void SetReceiveLimit(std::size_t bytes) { receiveLimit_ = bytes; }

    void Close();

private:
    void Flush();
    void Fail(std::string error);
    void CloseSocket();

    int socket_ = -1;
    TcpState state_ = TcpState::Idle;
    std::string error_;
    std::string peer_; // "address:port", for log lines
    std::string outgoing_;
    std::size_t received_ = 0;
    std::size_t receiveLimit_ = kDefaultReceiveLimit;
    bool hasDeadline_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace engine
