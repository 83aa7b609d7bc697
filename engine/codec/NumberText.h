// Culture-independent number text ("en-CA": "." separator, no group separators). Never reads the C locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NumberText {
public:
    // The general format: 7 significant digits for float, 15 for double, rounded half away from zero,
    // trailing zeros dropped; fixed notation unless the decimal exponent is below -5 or at least the
    // digit count, then "d.dddE+XX" with at least two exponent digits (0.00001f -> "1E-05",
    // 1e7f -> "1E+07"). Zero of either sign is "0"; "NaN", "Infinity", "-Infinity".
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);

    // Ordinary integer parse: optional blanks around, optional "+" or "-", decimal digits only.
    // False on anything else, and when the value does not fit.
    static bool ParseInt(std::string_view text, std::int32_t& out);
    static bool ParseLong(std::string_view text, std::int64_t& out);
    // Real parse: optional blanks around, optional sign, digits with an optional "." (".5" and "5."
    // allowed), optional exponent "e"/"E" with sign; also "NaN", "Infinity", "-Infinity" in any case.
    // False on anything else and when the value overflows the type.
    static bool ParseFloat(std::string_view text, float& out);
    static bool ParseDouble(std::string_view text, double& out);

    // value rounded to `decimals` places, halves to even (2.5 -> 2, 3.5 -> 4; 0.25 with 1 place -> 0.2).
    static double RoundHalfEven(double value, int decimals = 0);
};

} // namespace engine
