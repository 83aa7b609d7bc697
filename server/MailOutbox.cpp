/*
 * Appends each message to the outbox file as two header lines, a blank line, the body and a
 * closing blank line. Send holds the mutex from open to close, so messages sent through one object
 * by several threads do not interleave.
 */
#include "server/MailOutbox.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace server {

void MailOutbox::Send(std::string_view to, std::string_view subject, std::string_view body) {
    std::string message = "To: " + std::string(to) + "\nSubject: " + std::string(subject) + "\n\n";
    message.append(body);
    message += "\n\n";
    std::lock_guard<std::mutex> lock(mutex_);
    // Readable by the server's owner only: the outbox names the players' addresses.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + file_.string());
    }
    std::size_t written = 0;
    while (written < message.size()) {
        const ssize_t step = ::write(fd, message.data() + written, message.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes counts as a failure too, or the loop could spin forever; bytes
        // already appended stay in the file.
        if (step <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + file_.string());
        }
        written += static_cast<std::size_t>(step);
    }
    ::close(fd);
}

} // namespace server
