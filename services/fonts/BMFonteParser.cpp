#include "services/fonts/BMFonte.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t kCharacterValues = 8;

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The first `wanted` values of a line as integers; none, with `error` set, when the line gives fewer or
// one of them is not a short decimal integer.
std::optional<std::vector<std::int32_t>> Values(std::string_view line, std::size_t wanted, std::string& error) {
    std::vector<std::int32_t> values;
    std::size_t at = line.find('=');
    while (values.size() < wanted && at != std::string_view::npos) {
        const std::size_t end = line.find(' ', at + 1);
        if (end == std::string_view::npos) {
            break; // the last value of a line without a trailing blank is not taken
        }
        const std::string_view text = line.substr(at + 1, end - at - 1);
        std::int32_t value = 0;
        const auto [rest, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || text.size() > BMFonte::Parser::kMaxValueLength || failure != std::errc() ||
            rest != text.data() + text.size()) {
            error = "the value \"" + std::string(text.substr(0, BMFonte::Parser::kMaxValueLength)) +
                    "\" is not a decimal integer";
            return std::nullopt;
        }
        values.push_back(value);
        at = line.find('=', end + 1);
    }
    if (values.size() < wanted) {
        error =
            "a line gives " + std::to_string(values.size()) + " values where " + std::to_string(wanted) + " are needed";
        return std::nullopt;
    }
    return values;
}

} // namespace

bool BMFonte::Parser::Parse(std::string_view description) {
    lineBase = 0;
    fontCharacters.clear();
    error.clear();
    if (description.size() > kMaxBytes) {
        error = "the description is larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    const std::vector<std::string_view> lines = SplitLines(description);
    if (lines.size() < 2) {
        error = "the description has no line 2";
        return false;
    }
    const auto common = Values(lines[1], 2, error);
    if (!common) {
        error = "line 2: " + error;
        return false;
    }
    std::map<char16_t, FontCharacter> characters;
    // Lines 5 to n-1: the last line is never a character (normally the empty one after the final line feed).
    for (std::size_t i = 4; i + 1 < lines.size(); ++i) {
        const auto values = Values(lines[i], kCharacterValues, error);
        if (!values) {
            error = "line " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        const std::vector<std::int32_t>& v = *values;
        // Only the low 16 bits of the code are kept, as one UTF-16 code unit.
        const auto code = static_cast<char16_t>(static_cast<std::uint32_t>(v[0]) & 0xFFFFu);
        if (v[3] < 0 || v[4] < 0) {
            error = "line " + std::to_string(i + 1) + ": negative character size";
            return false;
        }
        if (!characters.emplace(code, FontCharacter{code, v[1], v[2], v[3], v[4], v[5], v[6], v[7]}).second) {
            error = "line " + std::to_string(i + 1) + ": character " + std::to_string(code) + " is described twice";
            return false;
        }
    }
    lineBase = (*common)[1];
    fontCharacters = std::move(characters);
    return true;
}
