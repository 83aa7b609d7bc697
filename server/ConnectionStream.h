// One client connection as the HTTP library reads and writes it. Every wait for the client is bounded:
// by the I/O timeout, and once the grace time of a request (or of its reply) is over, by the least rate
// it must keep, so a client that sends or takes a byte now and then is cut off.
#pragma once

#include "server/ServerOptions.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <httplib.h>
#include <string>

namespace server {

class ConnectionStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(socket_t sock, const ConnectionLimits& limits);

    // The next request starts now: its clocks start again.
    void StartRequest();
    // The body is read from now on (after the handler waited for room): the read clock starts again.
    void StartBody();
    // Waits up to `timeout` for the client to start another request; false when it does not (or closed).
    bool AwaitRequest(std::chrono::milliseconds timeout);
    // Takes and drops what the client still sends, for up to `time`, until it closes.
    void Drain(std::chrono::milliseconds time);

    const std::string& RemoteAddress() const { return remoteAddress_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

    // When a wait for the client that begins at `now` must give up: the I/O timeout from now, or sooner
    // when the transfer that started at `start` with `bytes` moved so far would fall below the least rate.
    static Clock::time_point Deadline(const ConnectionLimits& limits, Clock::time_point now, Clock::time_point start,
                                      std::size_t bytes);

private:
    Clock::time_point Deadline(Clock::time_point start, std::size_t bytes) const {
        return Deadline(limits_, Clock::now(), start, bytes);
    }
    // Waits for `events` on the socket until `deadline`; false on time-out, error or hang-up alone.
    bool Await(short events, Clock::time_point deadline) const;

    socket_t sock_;
    const ConnectionLimits& limits_;
    std::string remoteAddress_;
    int remotePort_ = -1;
    std::array<char, 4096> buffer_{};
    std::size_t bufferBegin_ = 0;
    std::size_t bufferEnd_ = 0;
    Clock::time_point readStart_;
    std::size_t bytesRead_ = 0;
    bool replyStarted_ = false;
    Clock::time_point writeStart_;
    std::size_t bytesWritten_ = 0;
};

} // namespace server
