// A plain TCP connection to a server on 127.0.0.1, for requests no HTTP client would send: partial,
// dripping, idle, malformed.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // False once the server has closed the connection (or it failed).
    bool Send(std::string_view bytes);
    // Tells the server nothing more comes (the connection stays open for reading).
    void FinishSending();
    // What arrives until the server closes the connection or `timeout` passes.
    std::string ReadUntilClosed(std::chrono::milliseconds timeout);
    // One reply: its head and as much body as its Content-Length says, within `timeout`.
    std::string ReadReply(std::chrono::milliseconds timeout);
    // True when the server closed the connection within `timeout`.
    bool WaitClosed(std::chrono::milliseconds timeout);
    void Close();

private:
    // Reads what is there into `received` within the deadline; false on close, error or time-out.
    bool ReadSome(std::string& received, std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
};
