// Base64 with the standard alphabet and "=" padding, no line breaks.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // False (and `out` empty) when the text is not well-formed padded Base64: a length that is not a
    // multiple of 4, a character outside the alphabet, or "=" anywhere but in the last two places.
    static bool Decode(std::string_view text, std::string& out);
};

} // namespace engine
