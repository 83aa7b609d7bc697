#include "server/MailOutbox.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace server {

void MailOutbox::Send(std::string_view to, std::string_view subject, std::string_view body) {
    std::string message = "To: " + std::string(to) + "\nSubject: " + std::string(subject) + "\n\n";
    message.append(body);
    message += "\n\n";
    std::lock_guard<std::mutex> lock(mutex_);
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << message;
    out.flush();
    if (!out) {
        throw std::runtime_error("cannot write " + file_.string());
    }
}

} // namespace server
