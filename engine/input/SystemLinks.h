// Hands an address to the system (its browser, or the app registered for the address's scheme) and
// carries the platform's reports that the application was paused or resumed. Without a backend opener
// (headless) an address is only recorded; every accepted address is recorded either way.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SystemLinks {
public:
    // Hands `address` on when it is a plain absolute address: a scheme (a letter, then letters, digits, "+",
    // "-" or "."), "://", and no spaces or control characters; "file" addresses are refused. A refused
    // address is logged and false is returned; nothing is opened.
    static bool Open(std::string_view address);
    static bool IsOpenable(std::string_view address);
    // The accepted addresses since the last Reset, oldest first.
    static const std::vector<std::string>& opened() { return opened_; }

    // The platform reports that the application was paused (sent to the background) or resumed.
    static void ReportPauseChange() { ++pauseReports_; }
    // How many such reports came since the last Reset; a screen compares two readings to learn whether the
    // player left the game in between.
    static int pauseReports() { return pauseReports_; }

    // Backend side: how an address really opens; an empty opener only records.
    using Opener = std::function<bool(const std::string&)>;
    static void SetOpener(Opener opener) { opener_ = std::move(opener); }
    // Forgets the record and the reports (a new run).
    static void Reset();

private:
    static inline std::vector<std::string> opened_;
    static inline int pauseReports_ = 0;
    static inline Opener opener_;
};

} // namespace engine
