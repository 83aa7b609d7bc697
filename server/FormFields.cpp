/*
 * Decodes a form body in one pass, keeping its state between pieces so that a piece may end
 * anywhere. Names and values lie end to end in one buffer without their separators, and each field
 * stores offsets into it. Finish must follow the last Append, as it closes the last field.
 */
#include "server/FormFields.h"

namespace server {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
} // namespace

std::optional<FormFields> FormFields::Parse(std::string_view body) {
    FormFields form;
    form.Reserve(body.size());
    if (!form.Append(body) || !form.Finish()) {
        return std::nullopt;
    }
    return form;
}

bool FormFields::Append(std::string_view piece) {
    for (const char c : piece) {
        if (malformed_) {
            return false;
        }
        // The state outlives the call: "%4" ending one piece and "1" opening the next still give
        // "A".
        if (escapeDigits_ >= 0) {
            const int digit = HexValue(c);
            if (digit < 0) {
                malformed_ = true;
                return false;
            }
            escapeValue_ = escapeValue_ * 16 + digit;
            if (++escapeDigits_ == 2) {
                // Added straight to the text, so an escaped "&" or "=" is data and never splits a
                // field.
                decoded_ += static_cast<char>(escapeValue_);
                escapeDigits_ = -1;
            }
        } else if (c == '%') {
            escapeDigits_ = 0;
            escapeValue_ = 0;
        } else if (c == '&') {
            EndField();
        } else if (c == '=' && valueBegin_ == std::string::npos) {
            // Only the first "=" splits: "a=b=c" has the value "b=c".
            valueBegin_ = decoded_.size();
        } else {
            decoded_ += c == '+' ? ' ' : c;
        }
    }
    return !malformed_;
}

bool FormFields::Finish() {
    if (escapeDigits_ >= 0) {
        malformed_ = true;
    }
    if (!malformed_) {
        EndField();
    }
    return !malformed_;
}

void FormFields::EndField() {
    // Nothing between two "&" gives no field, but a lone "=" gives one with an empty name and
    // value.
    const bool empty = decoded_.size() == fieldBegin_ && valueBegin_ == std::string::npos;
    if (!empty) {
        const std::size_t valueBegin = valueBegin_ == std::string::npos ? decoded_.size() : valueBegin_;
        // Offsets stay right when the buffer grows or the form is moved. "a=1&b" is held as "a1b"
        // with the fields {0, 1, 2} and {2, 3, 3}, the second with an empty value.
        fields_.push_back({fieldBegin_, valueBegin, decoded_.size()});
    }
    fieldBegin_ = decoded_.size();
    valueBegin_ = std::string::npos;
}

std::string_view FormFields::Get(std::string_view name) const {
    const std::string_view all(decoded_);
    for (const Field& field : fields_) {
        if (all.substr(field.nameBegin, field.valueBegin - field.nameBegin) == name) {
            return all.substr(field.valueBegin, field.end - field.valueBegin);
        }
    }
    return {};
}

} // namespace server
