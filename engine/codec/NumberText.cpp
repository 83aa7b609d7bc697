// Number text built on std::to_chars / std::from_chars, which never consult the C locale.
#include "engine/codec/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// Significant digits kept when a number is written. DoubleDigits also caps the number of decimals
// that RoundHalfEven scales by.
constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;

// Space and the codes 9 to 13 are blank. The test is spelled out because std::isspace answers by
// the C locale.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Only the view shrinks, nothing is copied. A text of blanks alone ends up empty, which both
// parsers refuse.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only `text` is folded to lower case, so `word` must already be lower case or its capitals can
// never match.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] + 32) : text[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The general format with `precision` significant digits, rounding the exact binary value half away
// from zero (to_chars at 800 digits is exact for every double).
std::string FormatGeneral(double value, int precision) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    if (value == 0) {
        return "0";
    }
    // The longest result is 807 characters: a digit, the point, 800 digits and an exponent such as
    // "e+308". Taking fabs keeps a sign out of it, so exact[0] is always the leading digit.
    char buffer[840];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 800);
    const std::string_view exact(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t ePos = exact.find('e');
    std::string digits;
    digits += exact[0];
    // Starting at 2 skips the point. `digits` then holds 801 digits, with the point understood
    // after the first one.
    digits.append(exact.substr(2, ePos - 2));
    int exponent = 0;
    // from_chars does not accept the "+" that to_chars writes before a non-negative exponent, so
    // it is stepped over.
    std::from_chars(exact.data() + ePos + 1 + (exact[ePos + 1] == '+' ? 1 : 0), exact.data() + exact.size(), exponent);

    // The digits are exact, so the first dropped one settles the rounding alone. 2097152.5f gives
    // "20971525": with precision 7 the dropped digit is 5, and the result is 2097153.
    const bool roundUp = digits[static_cast<std::size_t>(precision)] >= '5';
    digits.resize(static_cast<std::size_t>(precision));
    if (roundUp) {
        int i = precision - 1;
        // The carry runs left through the nines. If every digit was 9, they are all zeros now, and
        // a leading 1 replaces one of them while the exponent grows by one.
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    // At least one digit stays, since digits[0] is read below.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = value < 0 ? "-" : "";
    const int count = static_cast<int>(digits.size());
    // The exponent is tested after rounding, as a carry can change the notation: the double
    // 999999999999999.9 rounds to digit "1" with exponent 15, which is no longer below 15, and
    // becomes "1E+15". At the low end, exponent -4 still gives "0.0001" while -5 gives "1E-05".
    if (exponent > -5 && exponent < precision) {
        if (exponent < 0) {
            out += "0.";
            // For 0.00125 the digits are "125" and the exponent is -3, so two zeros follow the
            // point.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (count <= exponent + 1) {
            out += digits;
            // Puts back the zeros dropped above: 1200 has digits "12" and exponent 3, so 4 - 2 = 2
            // zeros are added.
            out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            // 1234.5 has digits "12345" and exponent 3, so four digits go before the point and the
            // rest after it.
            out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
            out += '.';
            out.append(digits, static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    out += digits[0];
    if (count > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
    return out;
}

// Integer grammar: optional blanks, optional sign, one or more digits, optional blanks.
template <class Integer> bool ParseInteger(std::string_view text, Integer& out) {
    text = TrimBlanks(text);
    std::size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        start = 1;
    }
    // Catches both an empty text and a sign with nothing after it.
    if (start == text.size()) {
        return false;
    }
    // Checking every character here also keeps out "+-5", which from_chars would otherwise read as
    // -5 once the plus is skipped.
    for (std::size_t i = start; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            return false;
        }
    }
    // Up to nine digits always fit: such a number, nearly every one the game reads, is summed here.
    if (text.size() - start <= 9) {
        Integer value = 0;
        for (std::size_t i = start; i < text.size(); ++i) {
            value = static_cast<Integer>(value * 10 + (text[i] - '0'));
        }
        // The sum is built as a positive number of at most 999999999, so it fits 32 bits and so
        // does its negation.
        out = text[0] == '-' ? static_cast<Integer>(-value) : value;
        return true;
    }
    // from_chars takes "-" but not "+".
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    Integer value{};
    // The minus is passed along with the digits, so the lowest value, such as -2147483648, parses
    // although its positive counterpart would not fit. `out` is written only on success.
    const std::from_chars_result parsed = std::from_chars(first, text.data() + text.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

// Real grammar: [sign] (digits ["." digits] | "." digits) [("e"|"E") [sign] digits], blanks around.
template <class Real> bool ParseReal(std::string_view text, Real& out) {
    text = TrimBlanks(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // A sign before "nan" is accepted and has no effect. The short form "inf" matches neither word
    // and fails below for lack of digits.
    if (EqualsIgnoringCase(body, "nan")) {
        out = std::numeric_limits<Real>::quiet_NaN();
        return true;
    }
    if (EqualsIgnoringCase(body, "infinity")) {
        out = negative ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
        return true;
    }
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < body.size() && IsDigit(body[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && IsDigit(body[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point count, so ".5" and "5." pass while "." alone does not.
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < body.size() && IsDigit(body[i])) {
            ++i;
        }
        // An "e" must be followed by a digit: "1e" and "1e+" are refused.
        if (i == exponentStart) {
            return false;
        }
    }
    if (i != body.size()) {
        return false;
    }
    Real value{};
    // `body` has lost its sign, so a leading "+" causes no trouble here, and the minus is applied
    // afterwards, which turns "-0" into negative zero.
    const std::from_chars_result parsed =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (parsed.ec != std::errc() || parsed.ptr != body.data() + body.size()) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

double RoundToEvenInteger(double x) {
    const double floor = std::floor(x);
    const double fraction = x - floor;
    if (fraction > 0.5) {
        return floor + 1;
    }
    if (fraction < 0.5) {
        return floor;
    }
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

} // namespace

std::string NumberText::FormatFloat(float value) {
    return FormatGeneral(static_cast<double>(value), FloatDigits);
}

std::string NumberText::FormatDouble(double value) {
    return FormatGeneral(value, DoubleDigits);
}

bool NumberText::ParseInt(std::string_view text, std::int32_t& out) {
    return ParseInteger(text, out);
}

bool NumberText::ParseLong(std::string_view text, std::int64_t& out) {
    return ParseInteger(text, out);
}

bool NumberText::ParseFloat(std::string_view text, float& out) {
    return ParseReal(text, out);
}

bool NumberText::ParseDouble(std::string_view text, double& out) {
    return ParseReal(text, out);
}

double NumberText::RoundHalfEven(double value, int decimals) {
    // Beyond 2^52 every double is a whole number already.
    if (!std::isfinite(value) || std::fabs(value) >= 4503599627370496.0) {
        return value;
    }
    if (decimals <= 0) {
        return RoundToEvenInteger(value);
    }
    // Ties are judged on the scaled product, not on the decimal text: 1.005 with 2 places scales
    // to just under 100.5, so it gives 1 and not a tie.
    const double scale = std::pow(10.0, decimals > DoubleDigits ? DoubleDigits : decimals);
    return RoundToEvenInteger(value * scale) / scale;
}

} // namespace engine
