/*
 * Checks an address by its length, its single "@", its characters and the dots of its domain, in
 * that order; the lookup key is made separately and checks nothing.
 */
#include "server/EmailAddress.h"

namespace server {

namespace {
constexpr std::size_t kMaxLength = 254;
constexpr std::size_t kMaxLocalLength = 64;

bool IsAllowed(char c) {
    constexpr std::string_view kRefused = "\"(),:;<>[\\]";
    // Bytes above ASCII fail whether char is signed (negative, so below the blank) or unsigned
    // (above 126).
    return c > ' ' && c < 127 && kRefused.find(c) == std::string_view::npos;
}
} // namespace

bool EmailAddress::IsValid(std::string_view text) {
    const std::size_t at = text.find('@');
    // The position of "@" equals the length of the local part, so 0 means an empty one.
    if (text.size() > kMaxLength || at == std::string_view::npos || at == 0 || at > kMaxLocalLength ||
        text.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    for (const char c : text) {
        if (!IsAllowed(c)) {
            return false;
        }
    }
    const std::string_view domain = text.substr(at + 1);
    const std::size_t dot = domain.find('.');
    // An empty domain has no dot and stops at the first test, before back() would need a
    // character.
    return dot != std::string_view::npos && dot > 0 && domain.back() != '.' &&
           domain.find("..") == std::string_view::npos;
}

std::string EmailAddress::Key(std::string_view text) {
    std::string key(text);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

} // namespace server
