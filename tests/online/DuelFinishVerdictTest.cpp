// The finish screen of a ranked duel against the game's server in this process: the points show only
// once the server took the result, and the screen says plainly when it did not. At the phone and tablet
// sizes, with pictures under the build folder's "screenshots/online".
#include "engine/render/Screen.h"
#include "engine/services/AccountSession.h"
#include "engine/services/ServiceSettings.h"
#include "online/ranked/VelkOnlinePrematcher.h"
#include "online/ranked/VelkOnlineResultSubmission.h"
#include "tests/online/OnlineDuelFixture.h"
#include "tests/engine/net/PollUntil.h"
#include "tests/server/LocalServer.h"
#include "tests/server/OnlineRequests.h"
#include "tests/support/ScreenshotFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class DuelFinishVerdictTest : public OnlineDuelFixture, public testing::WithParamInterface<ScreenSize> {
protected:
    DuelFinishVerdictTest() : screenshots_(GetParam().first, GetParam().second) {}
    void SetUp() override {
        OnlineDuelFixture::SetUp();
        screenshots_.Start();
        engine::Screen::SetSize(GetParam().first, GetParam().second, false);
        VelkSaveData::ipad = screenshots_.tablet();
        savedAddress_ = engine::ServiceSettings::Current().serverAddress;
        server_ = std::make_unique<LocalServer>(dataFolder() / "server");
        ASSERT_TRUE(server_->Started());
        engine::ServiceSettings::Current().serverAddress = server_->Address();
        api_ = std::make_unique<OnlineRequests>(server_->Port());
        me_ = api_->Register("me@example.com");
        rival_ = api_->Register("rival@example.com");
        ASSERT_TRUE(server_->App().Online().CreateMatch({match->sharedSeed, me_.id, rival_.id, true, 100, 5, 3}));
        engine::AccountSession::Keep(me_.session);
        match->ownId = me_.id;
        match->opponentId = rival_.id;
        match->rankedMatch = true;
        // The lobby's own result submission sends these duels' results.
        lobby->resultSubmitter =
            engine::Ref<VelkOnlineResultSubmission>(lobby->gameObject().GetComponent<VelkOnlineResultSubmission>());
        ASSERT_TRUE(lobby->resultSubmitter);
        // Both start-ups on the relay, as the two games posted them: a level-30 party each.
        ASSERT_TRUE(Post(me_, OnlineRequests::Startup({30})));
        ASSERT_TRUE(Post(rival_, OnlineRequests::Startup({30})));
        const ApiReplyLines token = api_->Send({"ranked_prematch", me_.id}, me_.session).lines;
        ASSERT_EQ(token.size(), 2u);
        lobby->prematcher->lastToken = std::stoi(token[1]);
    }
    void TearDown() override {
        engine::ServiceSettings::Current().serverAddress = savedAddress_;
        server_.reset();
        VelkSaveData::ipad = false;
        engine::Screen::SetSize(1334, 750, false);
        OnlineDuelFixture::TearDown();
        screenshots_.Stop();
    }
    using ApiReplyLines = std::vector<std::string>;
    bool Post(const OnlineRequests::Player& player, const std::string& data) {
        return api_->Send({"multiplayer_action", std::to_string(match->sharedSeed), player.id, data}, player.session)
            .Ok();
    }
    // The duel's finish as its opponent's departure shows it, until the server's answer is on screen; the
    // finish screen is saved as "<name>-waiting" and "<name>".
    std::string FinishAfterTheOpponentLeft(VelkBattle& b, const std::string& name) {
        b.OnlineOpponentInactive();
        EXPECT_EQ(b.onlineFinishDescriptionLabel->text(),
                  "YOUR OPPONENT STOPPED PLAYING.\nCHECKING THE RESULT WITH THE SERVER...");
        EXPECT_FALSE(screenshots_.Save("online", name + "-waiting").empty());
        screenshots_.ExpectInside(b.onlineFinishDescriptionLabel.get(), "the finish screen's description");
        const bool answered =
            PollUntil([&] { RunFrames(1); },
                      [&] { return lobby->resultSubmitter->verdict != VelkOnlineResultSubmission::Verdict::Waiting; });
        EXPECT_TRUE(answered);
        RunFrames(1);
        EXPECT_FALSE(screenshots_.Save("online", name).empty());
        screenshots_.ExpectInside(b.onlineFinishDescriptionLabel.get(), "the finish screen's description");
        return b.onlineFinishDescriptionLabel->text();
    }

    std::string savedAddress_;
    std::unique_ptr<LocalServer> server_;
    std::unique_ptr<OnlineRequests> api_;
    OnlineRequests::Player me_, rival_;
    ScreenshotTaker screenshots_;
};

TEST_P(DuelFinishVerdictTest, TheWinShowsItsPointsOnceTheServerTookThem) {
    SetParty({Fighter("GNOB", 10, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    VelkBattle& b = OpenDuel(screenshots_.tablet());
    // The rival's game said it stopped playing: the server's replay shows the win.
    ASSERT_TRUE(Post(rival_, OnlineRequests::Command(R"({"TYPE": "INACTIVE"})")));
    EXPECT_EQ(FinishAfterTheOpponentLeft(b, "ranked-finish-taken"),
              "YOUR OPPONENT STOPPED PLAYING.\nYOU WON 8 RANKED POINTS!");
    EXPECT_EQ(server_->App().Online().ScoreOf(me_.id).score, 8);
}

TEST_P(DuelFinishVerdictTest, AWinTheServerDoesNotSeePromisesNoPoints) {
    SetParty({Fighter("GNOB", 10, 500)});
    match->enemyParty->units = {Fighter("HOBYN", 50, 500)};
    VelkBattle& b = OpenDuel(screenshots_.tablet());
    // The rival is still there on the relay and never gave up: the server does not take the victory.
    EXPECT_EQ(FinishAfterTheOpponentLeft(b, "ranked-finish-not-taken"),
              "YOUR OPPONENT STOPPED PLAYING.\nTHE SERVER DID NOT TAKE THIS RESULT: NO RANKED POINTS CHANGED.");
    EXPECT_EQ(b.onlineFinishResultLabel->text(), "VICTORY");
    EXPECT_EQ(server_->App().Online().ScoreOf(me_.id).score, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DuelFinishVerdictTest, kScreenSizes, ScreenSizeName);

} // namespace
