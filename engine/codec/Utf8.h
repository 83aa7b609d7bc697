// UTF-8 decoding and encoding, plus the case mapping and trimming the game applies to names.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // Code points of `bytes`; each maximal invalid subsequence (stray continuation byte, truncated or
    // overlong sequence, surrogate, value above U+10FFFF) becomes one U+FFFD.
    static std::u32string Decode(std::string_view bytes);
    // UTF-8 of `text`; surrogates and values above U+10FFFF are written as U+FFFD.
    static std::string Encode(std::u32string_view text);
    static std::string Encode(char32_t codePoint);
    // Encode(Decode(bytes)): valid UTF-8 comes back unchanged.
    static std::string Sanitize(std::string_view bytes);
    static bool IsValid(std::string_view bytes);
    // The length of the valid UTF-8 sequence `bytes` start with; 0 when they start with none.
    static std::size_t ValidLength(std::string_view bytes);

    // One-to-one simple case mapping of ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters;
    // other characters (and "ß", which has no single upper-case letter) stay as they are.
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    // Removes Unicode white space (ASCII blanks and controls 9-13, U+0085, U+00A0, U+1680,
    // U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) from both ends.
    static std::string Trim(std::string_view text);
    // `bytes` as printable ASCII, for a message that quotes outside text: a backslash and a double quote get
    // a backslash before them, and every byte outside 0x20..0x7E is written as \xNN.
    static std::string Escaped(std::string_view bytes);
};

} // namespace engine
