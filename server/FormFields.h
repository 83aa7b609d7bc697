// The fields of an "application/x-www-form-urlencoded" request body, as the game's clients post them.
// The body is decoded piece by piece as it arrives, into one buffer: a large field (a cloud file) is
// held once, already decoded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class FormFields {
public:
    // None when the body is not well-formed (a "%" not followed by two hex digits).
    static std::optional<FormFields> Parse(std::string_view body);

    // Room for a body of this many bytes (decoding never makes it longer).
    void Reserve(std::size_t bodyBytes) { decoded_.reserve(bodyBytes); }
    // Decodes the next piece of the body; false once the body is malformed.
    bool Append(std::string_view piece);
    // Ends the body; false when it is malformed.
    bool Finish();

    // The first field of that name; empty when there is none. Valid while the form lives.
    std::string_view Get(std::string_view name) const;

private:
    struct Field {
        std::size_t nameBegin;
        std::size_t valueBegin;
        std::size_t end;
    };
    void EndField();

    std::string decoded_;
    std::vector<Field> fields_;
    std::size_t fieldBegin_ = 0;
    std::size_t valueBegin_ = std::string::npos; // npos while the field's name is read
    int escapeDigits_ = -1;                      // hex digits read after a "%"; -1 outside an escape
    int escapeValue_ = 0;
    bool malformed_ = false;
};

} // namespace server
