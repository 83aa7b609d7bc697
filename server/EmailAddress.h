// The e-mail addresses accounts are registered under: what counts as one, and the form they are
// looked up by (letter case does not make a second account).
#pragma once

#include <string>
#include <string_view>

namespace server {

class EmailAddress {
public:
    // One "@" between a local part and a domain with a dot; printable ASCII without blanks or the
    // characters that have a meaning in mail headers. Refusing line breaks also keeps the outbox
    // file's headers intact.
    static bool IsValid(std::string_view text);
    // ASCII letters lower-cased.
    static std::string Key(std::string_view text);
};

} // namespace server
