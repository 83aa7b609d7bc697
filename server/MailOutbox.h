// Mail the server would send. No mail can leave this machine, so each message is appended to the file
// "outbox.txt" in the server's data folder, where an operator (or a test) reads it.
#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

namespace server {

class MailOutbox {
public:
    static constexpr std::string_view kFileName = "outbox.txt";

    explicit MailOutbox(std::filesystem::path dataDir) : file_(std::move(dataDir) / kFileName) {}

    // `to` must be a valid address (EmailAddress::IsValid), so it cannot break the header lines.
    // Throws std::runtime_error when the message cannot be written.
    void Send(std::string_view to, std::string_view subject, std::string_view body);

private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

} // namespace server
