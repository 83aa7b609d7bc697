/*
 * Converts bytes to Base64 text and back, 3 bytes to 4 characters at a time. Both directions
 * gather a group in a 32-bit integer and cut it into 6-bit or 8-bit pieces; a short last group is
 * handled apart. Decoding looks characters up in a reverse table built at compile time from the
 * same alphabet that encoding uses.
 */
#include "engine/codec/Base64.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int NotInAlphabet = -1;

constexpr std::array<int, 256> MakeReverseTable() {
    std::array<int, 256> table{};
    for (int& entry : table) {
        entry = NotInAlphabet;
    }
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        // The cast matters where char is signed: a byte above 127 would otherwise be a negative
        // index.
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr std::array<int, 256> ReverseTable = MakeReverseTable();

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" becomes 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
        const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += Alphabet[(group >> 6) & 63];
        out += Alphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The absent bytes count as zero bits: "M" gives 19 and 16, so "TQ==", and "Ma" gives
        // "TWE=".
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) {
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += rest == 2 ? Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64::Decode(std::string_view text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0) {
        return false;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::string decoded;
    decoded.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t dataLength = text.size() - padding;
    for (std::size_t i = 0; i < dataLength; ++i) {
        // "=" is not in the alphabet, so one left before the counted padding fails here.
        const int value = ReverseTable[static_cast<unsigned char>(text[i])];
        if (value == NotInAlphabet) {
            return false;
        }
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            decoded += static_cast<char>((group >> 16) & 0xFF);
            decoded += static_cast<char>((group >> 8) & 0xFF);
            decoded += static_cast<char>(group & 0xFF);
            group = 0;
        }
    }
    // A final group of 2 or 3 characters carries 1 or 2 bytes.
    if (padding == 2) {
        // Two characters hold 12 bits, of which the upper 8 are the byte: "TQ" is 1232, and 1232
        // >> 4 is 77, "M".
        decoded += static_cast<char>((group >> 4) & 0xFF);
    } else if (padding == 1) {
        // Three characters hold 18 bits: two bytes, then 2 bits that are shifted out.
        decoded += static_cast<char>((group >> 10) & 0xFF);
        decoded += static_cast<char>((group >> 2) & 0xFF);
    }
    // Assigned only on success; the failing returns above leave `out` cleared.
    out = std::move(decoded);
    return true;
}

} // namespace engine
