// Lines of the store's text file "ui/premium", counted from 1, with "XXX" standing for a number.
#pragma once

#include <string>

namespace PremiumText {
inline constexpr const char* kFile = "ui/premium";
std::string Line(int line);
// The line with every "XXX" replaced by the decimal value.
std::string Line(int line, long long value);
} // namespace PremiumText
