/*
 * Judges an address by its form alone, records it and passes it to the installed opener. The
 * record, the pause count and the opener are static and unlocked; Reset clears the first two and
 * keeps the opener.
 */
#include "engine/input/SystemLinks.h"

#include "engine/log/Log.h"

#include <cctype>

namespace engine {

namespace {
bool IsSchemeCharacter(unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}
} // namespace

bool SystemLinks::IsOpenable(std::string_view address) {
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(address[0]))) {
        return false;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeCharacter(static_cast<unsigned char>(address[i]))) {
            return false;
        }
    }
    if (Lower(address.substr(0, colon)) == "file" || address.size() == colon + 3) {
        return false;
    }
    for (unsigned char c : address) {
        // As unsigned values, UTF-8 bytes from 0x80 up pass this test.
        if (c <= ' ' || c == 0x7f) {
            return false;
        }
    }
    return true;
}

bool SystemLinks::Open(std::string_view address) {
    if (!IsOpenable(address)) {
        Log::Warning("[SystemLinks] refused to open an address that is not a plain absolute address");
        return false;
    }
    // Recorded before the opener runs, so an address the system fails to open stays listed.
    opened_.emplace_back(address);
    Log::Info("[SystemLinks] opening " + opened_.back());
    if (opener_ && !opener_(opened_.back())) {
        Log::Warning("[SystemLinks] the system did not open " + opened_.back());
        return false;
    }
    return true;
}

void SystemLinks::Reset() {
    opened_.clear();
    pauseReports_ = 0;
}

} // namespace engine
