/*
 * Runs the start-up of Update2023 against a scripted remote: initialisation, sign-in, and the
 * retries between them. The tests set the remote's answers first, then start the service and run
 * time forward, reading the outcome from the service's flag and from the times the remote noted
 * for each call.
 */
#include "core/config/Update2023.h"
#include "tests/core/Update2023Fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
class Update2023ServicesTest : public Update2023Fixture {};
} // namespace

TEST_F(Update2023ServicesTest, InitializationRetriesAfterFailuresAndTimeOutsUntilSignedIn) {
    // Attempt 1 fails at once, attempt 2 never answers (cancelled after 10 s), attempt 3 initialises but
    // its sign-in fails, attempt 4 succeeds. Every attempt is followed by a 5-second pause.
    remote().ScriptInitializations({{Outcome::Fail, "", 0.0f}, {Outcome::Hang, "", 0.0f}},
                                   {Outcome::Succeed, "", 0.0f});
    // The list answers the first calls and the second argument each later one, so initialisations
    // go Fail, Hang, Succeed, Succeed and sign-ins go Fail, Succeed.
    remote().ScriptSignIns({{Outcome::Fail, "", 1.0f}}, {Outcome::Succeed, "", 1.0f});
    Update2023& service = StartService();
    RunSeconds(25);
    EXPECT_FALSE(service.ServicesInitialized);
    RunSeconds(5);
    EXPECT_TRUE(service.ServicesInitialized);
    EXPECT_TRUE(remote().IsSignedIn());
    EXPECT_EQ(remote().initializationEnvironment(), "production");

    // Start times: 0 fails, 5 hangs until 15, 20 initialises but its sign-in fails at 21, and 26
    // signs in at 27. Hence not ready at 25 s, ready at 30 s.
    const std::vector<double> expected = {0, 5, 20, 26};
    const std::vector<double>& attempts = remote().InitializationTimes();
    ASSERT_EQ(attempts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(attempts[i], expected[i], 0.1) << "attempt " << i + 1;
    }
    EXPECT_EQ(remote().SignInTimes().size(), 2u);

    RunSeconds(60);
    EXPECT_EQ(remote().InitializationTimes().size(), expected.size()) << "no attempts once initialised";
}

TEST_F(Update2023ServicesTest, NoSignInWhenThePlayerIsAlreadySignedIn) {
    remote().ScriptInitializations({}, {Outcome::Succeed, "", 0.0f});
    remote().ScriptSignIns({}, {Outcome::Succeed, "", 0.0f});
    ASSERT_TRUE(remote().SignInAnonymously());
    RunFrames(2);
    ASSERT_TRUE(remote().IsSignedIn());
    Update2023& service = StartService();
    RunSeconds(1);
    EXPECT_TRUE(service.ServicesInitialized);
    // The one sign-in is the test's own call above.
    EXPECT_EQ(remote().SignInTimes().size(), 1u);
    EXPECT_EQ(LoggedCount("[4.0.0] Player already signed in."), 1);
}
