/*
 * Fetches store lines and fills in their numbers.
 */
#include "platform/premium/PremiumText.h"

#include "services/text/GameStrings.h"

namespace PremiumText {

std::string Line(int line) {
    return GameStrings::Get(kFile, line);
}

std::string Line(int line, long long value) {
    std::string text = Line(line);
    const std::string number = std::to_string(value);
    // The search resumes behind the inserted digits: "XXX of XXX" with 80 becomes "80 of 80".
    for (std::size_t at = text.find("XXX"); at != std::string::npos; at = text.find("XXX", at + number.size())) {
        text.replace(at, 3, number);
    }
    return text;
}

} // namespace PremiumText
