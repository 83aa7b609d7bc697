// UTF-8 with the "maximal subpart" replacement rule, and the game's one-to-one case mapping.
#include "engine/codec/Utf8.h"

namespace engine {

namespace {

// Lies above 0x10FFFF, so no decoded code point can be mistaken for it.
constexpr char32_t Invalid = 0xFFFFFFFF;

// Decodes one code point at `pos`, advancing it; an invalid sequence gives Invalid and advances past
// its maximal valid prefix (at least one byte).
char32_t DecodeOne(std::string_view bytes, std::size_t& pos) {
    // Bytes are read as unsigned, since a plain char may be negative from 0x80 up and would fail
    // the range tests. `pos` must be inside `bytes` on entry.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(pos++);
    if (lead < 0x80) {
        return lead;
    }
    int length;
    char32_t value;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms. Stray continuation
    // bytes and leads above 0xF4 end in the last branch, with one byte consumed.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // No overlong forms and no surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // No overlong forms and nothing above U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return Invalid;
    }
    for (int i = 1; i < length; ++i) {
        if (pos >= bytes.size()) {
            // Running out of input leaves `pos` at the end, so a truncated sequence counts as one
            // invalid unit.
            return Invalid;
        }
        const unsigned char next = byteAt(pos);
        // The offending byte is not consumed, as it may start the next character: E2 82 41 gives
        // Invalid once and then "A". ED A0 80 fails at A0, so its three bytes are reported as
        // three invalid units.
        if (next < low || next > high) {
            return Invalid;
        }
        // The narrowed range applies to the second byte only; later ones may be anything from 0x80
        // to 0xBF.
        low = 0x80;
        high = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
        ++pos;
    }
    return value;
}

// A replacement character really present in the input gives the same result as an invalid
// sequence, so code that must tell them apart calls DecodeOne.
char32_t DecodeOrReplace(std::string_view bytes, std::size_t& pos) {
    const char32_t c = DecodeOne(bytes, pos);
    return c == Invalid ? Utf8::Replacement : c;
}

void AppendUtf8(std::string& out, char32_t c) {
    // With this substitution, whatever is appended is well-formed UTF-8, even for values a caller
    // made up.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        c = Utf8::Replacement;
    }
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Lower-case letter -> upper-case letter; 0 when `c` is not a lower-case letter of the mapped blocks.
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c - 0x20;
    }
    // 0xF7 is the division sign; subtracting 0x20 would turn it into the multiplication sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
        return c - 0x20;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    // Latin Extended-A pairs upper/lower as even/odd, except in the runs 0x139-0x148 and 0x179-0x17E,
    // which start on an odd code point; "ı" and "ſ" map to plain I and S.
    if (c == 0x131) {
        return U'I';
    }
    if (c == 0x17F) {
        return U'S';
    }
    if ((c >= 0x101 && c <= 0x137 && c % 2 == 1) || (c >= 0x14B && c <= 0x177 && c % 2 == 1)) {
        return c - 1;
    }
    if ((c >= 0x13A && c <= 0x148 && c % 2 == 0) || (c >= 0x17A && c <= 0x17E && c % 2 == 0)) {
        return c - 1;
    }
    // Greek: final sigma has no upper form of its own.
    if (c == 0x3C2) {
        return 0x3A3;
    }
    if (c >= 0x3B1 && c <= 0x3CB) {
        return c - 0x20;
    }
    if (c == 0x3AC) {
        return 0x386;
    }
    if (c >= 0x3AD && c <= 0x3AF) {
        return c - 0x25;
    }
    if (c == 0x3CC) {
        return 0x38C;
    }
    if (c == 0x3CD || c == 0x3CE) {
        return c - 0x3F;
    }
    // Cyrillic.
    if (c >= 0x430 && c <= 0x44F) {
        return c - 0x20;
    }
    if (c >= 0x450 && c <= 0x45F) {
        return c - 0x50;
    }
    return 0;
}

// Upper-case letter -> lower-case letter, the inverse of UpperOf for the letters that round-trip.
char32_t LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    // Tested before the even/odd rule, which would give the dotless 0x131.
    if (c == 0x130) {
        return U'i';
    }
    if ((c >= 0x100 && c <= 0x136 && c % 2 == 0) || (c >= 0x14A && c <= 0x176 && c % 2 == 0)) {
        return c + 1;
    }
    if ((c >= 0x139 && c <= 0x147 && c % 2 == 1) || (c >= 0x179 && c <= 0x17D && c % 2 == 1)) {
        return c + 1;
    }
    // 0x3A2 is skipped because it is unassigned; adding 0x20 would make it a final sigma.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) {
        return c + 0x20;
    }
    if (c == 0x386) {
        return 0x3AC;
    }
    if (c >= 0x388 && c <= 0x38A) {
        return c + 0x25;
    }
    if (c == 0x38C) {
        return 0x3CC;
    }
    if (c == 0x38E || c == 0x38F) {
        return c + 0x3F;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return 0;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// `mapping` returns 0 for "no change", and must map ASCII to ASCII, as the fast path stores its
// result in one byte. The output can differ in length from the input: "ı" takes two bytes and its
// capital one, and an invalid byte becomes a three-byte U+FFFD.
template <class Mapping> std::string MapLetters(std::string_view text, Mapping mapping) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Most text the game maps is ASCII, which maps to ASCII: such a byte is taken as it is.
        if (const auto byte = static_cast<unsigned char>(text[pos]); byte < 0x80) {
            const char32_t mapped = mapping(byte);
            out += static_cast<char>(mapped != 0 ? mapped : byte);
            ++pos;
            continue;
        }
        const char32_t c = DecodeOrReplace(text, pos);
        const char32_t mapped = mapping(c);
        AppendUtf8(out, mapped != 0 ? mapped : c);
    }
    return out;
}

} // namespace

std::u32string Utf8::Decode(std::string_view bytes) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough room for the whole result.
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        out += DecodeOrReplace(bytes, pos);
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    // A lower bound only: non-ASCII code points take two to four bytes and may make the string
    // grow.
    out.reserve(text.size());
    for (char32_t c : text) {
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8::Encode(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::string Utf8::Sanitize(std::string_view bytes) {
    // Text that is already valid is copied directly, without the detour through code points.
    if (IsValid(bytes)) {
        return std::string(bytes);
    }
    return Encode(Decode(bytes));
}

std::size_t Utf8::ValidLength(std::string_view bytes) {
    std::size_t pos = 0;
    // The empty test comes first because DecodeOne reads a byte unconditionally. `pos` started at
    // 0, so after a success it is the length: 3 for E2 82 AC.
    return !bytes.empty() && DecodeOne(bytes, pos) != Invalid ? pos : 0;
}

// Stops at the first invalid sequence. Empty text is valid.
bool Utf8::IsValid(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (DecodeOne(bytes, pos) == Invalid) {
            return false;
        }
    }
    return true;
}

std::string Utf8::ToUpper(std::string_view text) {
    return MapLetters(text, UpperOf);
}

std::string Utf8::ToLower(std::string_view text) {
    return MapLetters(text, LowerOf);
}

std::string Utf8::Trim(std::string_view text) {
    // Trimming works on code points, not bytes: "à" is C3 A0, and its last byte must not be taken
    // for the blank U+00A0. Invalid sequences in the text come back as U+FFFD.
    const std::u32string decoded = Decode(text);
    std::size_t begin = 0;
    std::size_t end = decoded.size();
    while (begin < end && IsWhiteSpace(decoded[begin])) {
        ++begin;
    }
    // Stopping at `begin` keeps the length below from wrapping around when the text is all white
    // space, which gives "".
    while (end > begin && IsWhiteSpace(decoded[end - 1])) {
        --end;
    }
    return Encode(std::u32string_view(decoded).substr(begin, end - begin));
}

// Works byte by byte without decoding, so invalid UTF-8 stays visible: "é" is written as \xC3\xA9
// and a newline as \x0A. Doubling the backslash keeps a literal \x41 in the input distinct from an
// escaped byte.
std::string Utf8::Escaped(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // The unsigned copy keeps the shift below within 0 to 15, where a negative char would
        // index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte <= 0x7E) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

} // namespace engine
