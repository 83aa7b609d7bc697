/*
 * Decides whether a text is valid UTF-8 and a JSON object whose keys and values are all strings.
 * The encoding is checked over the whole text first, and the scanner runs only if that passes. The
 * scanner keeps one position that only moves forward: each step consumes what it recognises, and
 * the first mismatch ends the walk with false. Since nothing rewinds the position, a scanner
 * serves one check.
 */
#include "server/KeyValueFile.h"

#include "engine/codec/Utf8.h"

#include <cstddef>

namespace server {

namespace {
// Walks the text once, holding nothing: a JSON parser would build each string (megabytes) first.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // ws "{" ws [string ws ":" ws string ws {"," ws string ws ":" ws string ws}] "}" ws end
    bool ObjectOfStrings() {
        SkipBlanks();
        if (!Take('{')) {
            return false;
        }
        SkipBlanks();
        if (Take('}')) {
            return AtEnd();
        }
        // A comma commits to another pair, so {"a":"b",} fails when String() meets the closing
        // brace. Keys are not remembered, so a repeated key passes.
        do {
            SkipBlanks();
            if (!String()) {
                return false;
            }
            SkipBlanks();
            if (!Take(':')) {
                return false;
            }
            SkipBlanks();
            if (!String()) {
                return false;
            }
            SkipBlanks();
        } while (Take(','));
        return Take('}') && AtEnd();
    }

private:
    bool AtEnd() {
        SkipBlanks();
        return at_ == text_.size();
    }
    void SkipBlanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    // On a mismatch the position stays put, so the caller can try something else at the same
    // character.
    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // A JSON string; its bytes are checked as UTF-8 with the whole text.
    bool String() {
        if (!Take('"')) {
            return false;
        }
        while (at_ < text_.size()) {
            // Unsigned, because where char is signed the bytes of a multi-byte character would be
            // negative and fail the control character test below.
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\' && !Escape()) {
                return false;
            }
        }
        return false;
    }
    // After a backslash: one of the short escapes, or \uXXXX with surrogates only in pairs.
    bool Escape() {
        if (at_ >= text_.size()) {
            return false;
        }
        const char c = text_[at_++];
        if (c != 'u') {
            return std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos;
        }
        int unit = 0;
        if (!Hex4(unit)) {
            return false;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            int low = 0;
            return Take('\\') && Take('u') && Hex4(low) && low >= 0xDC00 && low <= 0xDFFF;
        }
        return true;
    }
    // Adds four hex digits to value, which must start at 0: 00e9 goes 0, 0, 14, then 14 * 16 + 9 =
    // 233.
    bool Hex4(int& value) {
        for (int i = 0; i < 4; ++i) {
            if (at_ >= text_.size()) {
                return false;
            }
            const char c = text_[at_++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};
} // namespace

bool KeyValueFile::IsValid(std::string_view text) {
    return engine::Utf8::IsValid(text) && Scanner(text).ObjectOfStrings();
}

} // namespace server
