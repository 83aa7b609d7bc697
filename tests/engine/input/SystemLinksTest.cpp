// The address hand-off: only plain absolute addresses are handed on and recorded, and the pause reports
// count up.
#include "engine/input/SystemLinks.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using engine::SystemLinks;

TEST(SystemLinksTest, OnlyPlainAbsoluteAddressesAreHandedOnAndRecorded) {
    // The record is reached through static calls, so addresses left by another test would upset
    // the count of two below.
    SystemLinks::Reset();
    // A custom scheme passes, but the scheme must start with a letter, something must follow
    // "://", and blanks and control characters are refused. The file scheme is refused in capitals
    // too.
    const std::pair<const char*, bool> cases[] = {
        {"https://velk.example/store", true},
        {"velksocial://page/velkgame", true},
        {"file:///etc/passwd", false},
        {"FILE://x", false},
        {"https://a b", false},
        {"://x", false},
        {"1http://x", false},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"https://x\n", false},
    };
    for (const auto& [address, accepted] : cases) {
        EXPECT_EQ(SystemLinks::Open(address), accepted) << address;
    }
    EXPECT_EQ(SystemLinks::opened().size(), 2u);
    SystemLinks::Reset();
}

TEST(SystemLinksTest, AnOpenerThatFailsIsReportedAndTheAddressStillRecorded) {
    SystemLinks::Reset();
    std::string handed;
    SystemLinks::SetOpener([&handed](const std::string& address) {
        handed = address;
        return false;
    });
    // False is the opener's own answer passed back; the address itself was acceptable, as its
    // arrival in handed shows.
    EXPECT_FALSE(SystemLinks::Open("https://velk.example/store"));
    EXPECT_EQ(handed, "https://velk.example/store");
    EXPECT_EQ(SystemLinks::opened().size(), 1u);
    SystemLinks::ReportPauseChange();
    SystemLinks::ReportPauseChange();
    EXPECT_EQ(SystemLinks::pauseReports(), 2);
    // The opener refers to the local string handed, so it must be taken out before that string is
    // gone.
    SystemLinks::SetOpener({});
    SystemLinks::Reset();
    EXPECT_EQ(SystemLinks::pauseReports(), 0);
}

} // namespace
