// A headless engine with a scripted remote-configuration service installed, and the game's service object
// started on demand.
#pragma once

#include "core/config/Update2023.h"
#include "engine/log/LogCapture.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "tests/support/HeadlessFixture.h"

#include <string>
#include <string_view>
#include <vector>

class Update2023Fixture : public HeadlessFixture {
protected:
    using Answer = engine::ScriptedAnswer;
    using Outcome = engine::ScriptedAnswer::Outcome;

    // A document the server might send.
    static Answer Fresh(std::string document = R"({"system-grass-offset": 7})") {
        return {Outcome::Succeed, std::move(document), 0.2f};
    }
    static Answer Unreachable() { return {Outcome::Fail, "", 0.2f}; }

    void SetUp() override;
    void TearDown() override;

    // Leaves `document` on the device, as the last fresh fetch of an earlier run would have.
    static void CacheFromEarlierRun(std::string_view document);
    // Creates the service object, which issues its first fetch at once.
    Update2023& StartService();
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Seconds between consecutive fetches so far.
    std::vector<double> FetchIntervals() const;
    // How many log lines so far contain `part`.
    int LoggedCount(std::string_view part) const;

    engine::ScriptedRemoteConfig& remote() { return *remote_; }

private:
    engine::ScriptedRemoteConfig* remote_ = nullptr;
    engine::LogCapture log_;
};
