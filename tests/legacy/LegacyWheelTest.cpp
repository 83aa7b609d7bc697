// The egg wheel's selection screen on the legacy screen stack: which box each egg button opens, the amount's
// limits, and purchases answered by a loopback stand-in of the legacy server.
#include "core/model/Party.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Preferences.h"
#include "legacy/LegacyTemplates.h"
#include "legacy/net/Server.h"
#include "legacy/state/Core.h"
#include "legacy/wheel/WheelScreenController.h"
#include "legacy/wheel/WheelSelectionScreenController.h"
#include "tests/engine/net/LoopbackHttpServer.h"
#include "tests/legacy/LegacyStateFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs the real screens against a local HTTP server whose replies are set through the members
// below. A test changes those members before it presses a button, since the routes read them while
// answering. Egg counts and diamonds live in Core, so they carry over from one case to the next
// inside a test unless set again.
class LegacyWheelTest : public LegacyStateFixture {
protected:
    void SetUp() override {
        LegacyStateFixture::SetUp();
        ASSERT_TRUE(server_.Started());
        // The port is what follows the host prefix in the server's address; stoi stops at the
        // first character that is not a digit.
        StartServerScreens(std::stoi(server_.Url("").substr(std::string("http://127.0.0.1:").size())));
        // With no eggs held, the selection buttons lead to buying, which the purchase tests need.
        Core::SetGoldenEggs(0);
        Core::SetSilverEggs(0);
    }
    void TearDown() override {
        // The screens go before the base fixture takes down the state they use, the reverse of
        // SetUp.
        StopServerScreens();
        LegacyStateFixture::TearDown();
    }

    // The frame lets the new screen set itself up before a test reads its labels. The reference
    // belongs to the container on top of the stack, so a test that pops the screen opens another
    // one for its next case.
    WheelSelectionScreenController& Open() {
        Core::PushContainer(engine::Templates::Instantiate(WheelSelectionScreenController::kTemplate));
        RunFrames(1);
        return *Core::containerStack.back()->GetComponent<WheelSelectionScreenController>();
    }
    // Frames until the screen's request has been answered (real HTTP on loopback; bounded).
    void RunUntilAnswered(const WheelSelectionScreenController& screen) {
        // The OK button appears once an answer has been handled, so it marks the end of the wait.
        // Poll hands finished requests to their callbacks on this thread. If no answer comes, the
        // loop gives up after 600 frames and the checks that follow fail instead of the test
        // hanging.
        for (int frames = 0; frames < 600 && !screen.connectionBoxOKButton->activeSelf(); ++frames) {
            engine::HttpClient::Poll();
            RunFrames(1);
        }
    }

    // The wheel screen pushed by the golden button with one golden egg held.
    WheelScreenController& OpenWheel() {
        // The egg must be held before the press, because without one the same button opens a
        // purchase or no-diamonds box. The stack then holds two containers, the selection below
        // and the wheel on top.
        Core::SetGoldenEggs(1);
        Open().PressedGoldenButton();
        RunFrames(1);
        return *Core::containerStack.back()->GetComponent<WheelScreenController>();
    }
    void RunUntilAnswered(const WheelScreenController& wheel) {
        // The wheel has no OK button to wait for, so leaving ConsumingEgg is the sign that its
        // answer was handled.
        for (int frames = 0; frames < 600 && wheel.status == WheelScreenController::Status::ConsumingEgg; ++frames) {
            engine::HttpClient::Poll();
            RunFrames(1);
        }
    }

    // Counts the requests that reached each route. They are atomic because the HTTP library runs
    // its handlers on threads of its own while the test reads the counts.
    std::atomic<int> purchases_ = 0, consumes_ = 0;
    // "SUCCESS" makes the route build a full reply with amount and token; another value is sent as
    // the whole body.
    std::string answer_ = "SUCCESS";
    // Second line of the consume reply; the wheel spins on "TRUE" with an accepted token and stays
    // idle on "FALSE".
    std::string consumeSecond_ = "TRUE";
    bool consumeToken_ = true;
    // Declared after the members its routes use, so it is built after them and destroyed before
    // them; a late request cannot reach a member that is gone.
    LoopbackHttpServer server_{[this](httplib::Server& routes) {
        routes.Post("/game/VELKLING/eggbuy.php", [this](const httplib::Request& request, httplib::Response& reply) {
            ++purchases_;
            // The token is worked out from the key sent with the request, so a reply fits only the
            // request it answers.
            const std::string token = Server::ReplyTokenFor(request.get_param_value("SECURITYKEY"));
            // The lines are status, diamonds left, egg count and token. The 400 is fixed, whatever
            // was bought, and the count repeats the amount asked for.
            reply.set_content(answer_ == "SUCCESS" ? "SUCCESS\n400\n" + request.get_param_value("AMOUNT") + "\n" + token
                                                   : answer_,
                              "text/plain");
        });
        routes.Post(
            "/game/VELKLING/wheelconsume.php", [this](const httplib::Request& request, httplib::Response& reply) {
                ++consumes_;
                const std::string token =
                    consumeToken_ ? Server::ReplyTokenFor(request.get_param_value("SECURITYKEY")) : "NOT-THE-TOKEN";
                // The 2 and 5 are the golden and silver counts the screen must take over, the
                // token comes last.
                reply.set_content("FOUND\n" + consumeSecond_ + "\n2\n5\n" + token, "text/plain");
            });
    }};
};

TEST_F(LegacyWheelTest, EggButtonsOpenTheBoxTheDiamondsAllow) {
    WheelSelectionScreenController& screen = Open();
    EXPECT_EQ(screen.goldenEggsLabel->text(), "300") << "no eggs: the price";
    // One diamond short of the price of 300, so the press must lead to the no-diamonds box and not
    // to the amount box.
    Core::SetDiamonds(299);
    screen.PressedGoldenButton();
    EXPECT_TRUE(screen.noDiamondsBox->activeSelf());
    EXPECT_FALSE(screen.amountBox->activeSelf());
    screen.NoDiamondsBuyYes();
    EXPECT_FALSE(screen.noDiamondsBox->activeSelf());
    // Answering yes pushes another screen over the selection; it is popped below to go on with the
    // same selection screen.
    ASSERT_EQ(Core::containerStack.size(), 2u);
    Core::PopContainer();

    Core::SetDiamonds(300);
    screen.PressedGoldenButton();
    ASSERT_TRUE(screen.amountBox->activeSelf());
    EXPECT_EQ(screen.amountNumber, 1);
    EXPECT_EQ(screen.amountNumberLabel->text(), "1");
    // rfind from position 0 tests for a prefix. Only the coloured price is compared, as the text
    // after it is not part of this check.
    EXPECT_EQ(screen.amountPriceLabel->text().rfind("[FFFF00]300[-] ", 0), 0u) << screen.amountPriceLabel->text();
    screen.AmountPlusPressed();
    EXPECT_EQ(screen.amountNumber, 1) << "600 diamonds would be needed";
}

TEST_F(LegacyWheelTest, AmountStaysBetweenOneAndWhatTheDiamondsPayAndNinetyNine) {
    // With 1000 diamonds, 20 presses stop at 10 because the money runs out; with a million, 150
    // presses stop at the cap of 99.
    const struct { int diamonds, presses, amount; } cases[] = {{1000, 20, 10}, {1000000, 150, 99}};
    for (const auto& c : cases) {
        Core::SetDiamonds(c.diamonds);
        WheelSelectionScreenController& screen = Open();
        screen.PressedSilverButton();
        for (int i = 0; i < c.presses; ++i) {
            screen.AmountPlusPressed();
        }
        EXPECT_EQ(screen.amountNumber, c.amount) << c.diamonds;
        // Five presses more than went up, 25 and 155, so the lower limit is pushed against as
        // well.
        for (int i = 0; i < c.presses + 5; ++i) {
            screen.AmountMinusPressed();
        }
        EXPECT_EQ(screen.amountNumber, 1) << c.diamonds;
        Core::PopContainer();
    }
}

TEST_F(LegacyWheelTest, APurchaseAnsweredWithAnAcceptedTokenSetsTheCounts) {
    Core::SetDiamonds(1000);
    WheelSelectionScreenController& screen = Open();
    screen.PressedSilverButton();
    screen.AmountPlusPressed();
    screen.AmountBuyPressed();
    ASSERT_TRUE(screen.connectionBox->activeSelf());
    // The box opens at once but cannot be closed by its button until the answer is in.
    EXPECT_FALSE(screen.connectionBoxOKButton->activeSelf());
    RunUntilAnswered(screen);
    EXPECT_EQ(purchases_, 1);
    // The figure is the server's, not a local subtraction: ten silver eggs fit into 1000 diamonds,
    // so two cost at most 200 and would leave at least 800.
    EXPECT_EQ(Core::GetDiamonds(), 400);
    EXPECT_EQ(Core::GetSilverEggs(), 2);
    EXPECT_EQ(screen.connectionBoxLabel->text(), "[00FF00]" + Core::getLine("WHEELSELECTION", 12) + "[-]");
    RunFrames(1);
    EXPECT_EQ(screen.silverEggsLabel->text(), "2") << "the buttons refresh after the answer";
    screen.ConnectionOKButtonPressed();
    EXPECT_FALSE(screen.connectionBox->activeSelf());
}

TEST_F(LegacyWheelTest, FailedPurchasesShowTheirErrorAndChangeNothing) {
    const std::string error = Core::getLine("WHEELSELECTION", 10) + " ";
    // Answers are passed straight to ResponseReceived, without the server. No lines at all and an
    // unknown first line show a number, while ERROR shows the reason on its second line. An ERROR
    // without a reason, a refused or absent token and an amount such as "3x" leave the text alone.
    // " success " does not show 2077, so spaces and case are ignored in the status.
    const struct {
        std::vector<std::string> lines;
        std::string shown; // empty: the wait text stays
    } cases[] = {
        {{}, error + Core::getLine("WHEELSELECTION", 11, {"[FFFF00]2088[-]"})},
        {{"NOPE"}, error + Core::getLine("WHEELSELECTION", 11, {"[FFFF00]2077[-]"})},
        {{"ERROR", "BANNED"}, error + Core::getLine("WHEELSELECTION", 11, {"[FFFF00]BANNED[-]"})},
        {{"ERROR"}, ""},
        {{" success ", "5", "3", "REFUSED-TOKEN"}, ""},
        {{"SUCCESS", "5", "3x", "TOKEN"}, ""},
        {{"SUCCESS", "5", "3"}, ""},
    };
    for (const auto& c : cases) {
        Core::SetDiamonds(1000);
        Core::SetSilverEggs(0);
        // "TOKEN" is listed afresh for each case, so the "3x" answer is turned down for its amount
        // and not for its token.
        Server::securityPasswords = {"TOKEN"};
        WheelSelectionScreenController& screen = Open();
        screen.PressedSilverButton();
        // A known text in the label tells "left alone" apart from "written again".
        screen.connectionBoxLabel->SetText("WAIT");
        screen.ResponseReceived(c.lines);
        EXPECT_EQ(screen.connectionBoxLabel->text(), c.shown.empty() ? "WAIT" : c.shown)
            << testing::PrintToString(c.lines);
        EXPECT_EQ(Core::GetDiamonds(), 1000) << testing::PrintToString(c.lines);
        EXPECT_EQ(Core::GetSilverEggs(), 0) << testing::PrintToString(c.lines);
        // Even an answer that shows no message must let the player close the box.
        EXPECT_TRUE(screen.connectionBoxOKButton->activeSelf());
        Core::PopContainer();
    }
}

TEST_F(LegacyWheelTest, AConsumedEggSpinsAndGivesALevelFivePrizeThatIsSaved) {
    // An older save would make the HasKey check below pass without this spin having saved
    // anything.
    engine::Preferences::DeleteKey("DATA");
    const std::size_t partyBefore = Core::playerParty.units.size();
    WheelScreenController& wheel = OpenWheel();
    ASSERT_EQ(wheel.possibleMonstersInThisSession.size(), 5u);
    wheel.SpinButtonPressed();
    wheel.SpinButtonPressed();
    EXPECT_EQ(wheel.status, WheelScreenController::Status::ConsumingEgg);
    RunUntilAnswered(wheel);
    EXPECT_EQ(consumes_, 1) << "a second press within 2 s sends nothing";
    ASSERT_EQ(wheel.status, WheelScreenController::Status::Spinning);
    // The wheel was opened with one golden egg, so 2 can only be the server's count.
    EXPECT_EQ(Core::GetGoldenEggs(), 2);
    EXPECT_EQ(Core::GetSilverEggs(), 5);
    ASSERT_TRUE(wheel.wonUnit);
    EXPECT_EQ(wheel.wonUnit->level, 5);
    // The prize is already in the party and saved while the wheel is still turning; the stop and
    // the info box only show it.
    EXPECT_EQ(Core::playerParty.units.size(), partyBefore + 1);
    EXPECT_TRUE(engine::Preferences::HasKey("DATA"));

    RunFrames(30);
    wheel.SpinButtonPressed(); // stop
    EXPECT_EQ(wheel.status, WheelScreenController::Status::WaitingForWinner);
    // Stopping does not show the prize at once: the wheel first passes through WaitingForWinner,
    // and the info box must be up within these 62 frames.
    RunFrames(62);
    EXPECT_EQ(wheel.status, WheelScreenController::Status::ShowingInfo);
    EXPECT_TRUE(wheel.infoBox->activeSelf());
    EXPECT_EQ(wheel.infoLevelLabel->text(), "[FFFF00]LV[-] 5");
    EXPECT_EQ(wheel.infoHPLabel->text(),
              "HP " + std::to_string(wheel.wonUnit->hp) + " / " + std::to_string(wheel.wonUnit->maxHP));
    EXPECT_EQ(wheel.infoNameLabel->text(), wheel.wonUnit->name);
    // The prize's four skill slots and its experience bar.
    const Unit& prize = *wheel.wonUnit;
    // Used twice, after the first showing and after a reload, so both are held to the same rules.
    // A failed ASSERT inside leaves only the lambda, not the test.
    const auto checkPanel = [&] {
        ASSERT_EQ(wheel.infoSkillSlots.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const bool learned = prize.skills[i] > 0;
            const engine::WidgetSprite& slot = *wheel.infoSkillSlots[i];
            EXPECT_EQ(slot.sprite(), learned ? wheel.infoActiveSkillSlotSprite : wheel.infoEmptySkillSlotSprite) << i;
            int icons = 0;
            for (int c = 0; c < slot.transform().childCount(); ++c) {
                // The comparison adds 1 for a child named "SPRITE", so icons left over from an
                // earlier load would raise the count above one.
                icons += slot.transform().GetChild(c)->gameObject().name() == "SPRITE";
            }
            EXPECT_EQ(icons, learned ? 1 : 0) << "slot " << i;
        }
        // The bar shows the share of the next level reached: 0 of 50 gives 0, 25 of 50 would give
        // 0.5. The test for zero avoids a division when no experience is needed.
        const float expected =
            prize.nextEXP > 0 ? static_cast<float>(prize.exp) / static_cast<float>(prize.nextEXP) : 0.0f;
        EXPECT_NEAR(wheel.infoExpBar->fillAmount(), expected, 1e-6f);
    };
    ASSERT_GT(prize.countRealSkills(), 0) << "a level-5 prize knows a skill";
    checkPanel();
    wheel.LoadInfo(wheel.wonUnit); // shown again: each learned slot still holds one icon
    RunFrames(1);
    checkPanel();
    wheel.InfoBackButtonPressed();
    EXPECT_EQ(wheel.status, WheelScreenController::Status::Idle);
    EXPECT_EQ(Core::containerStack.size(), 2u) << "eggs are left: the wheel stays";
}

TEST_F(LegacyWheelTest, AnotherAnswerOrARefusedTokenSetsTheCountsAndStaysIdle) {
    const struct {
        const char* second;
        bool token;
    } cases[] = {{"FALSE", true}, {"TRUE", false}};
    // One case has a good token with "FALSE", the other "TRUE" with a wrong token, so either one
    // alone must stop the spin. The egg counts are taken over in both.
    for (const auto& c : cases) {
        consumeSecond_ = c.second;
        consumeToken_ = c.token;
        const std::size_t partyBefore = Core::playerParty.units.size();
        WheelScreenController& wheel = OpenWheel();
        wheel.SpinButtonPressed();
        RunUntilAnswered(wheel);
        EXPECT_EQ(wheel.status, WheelScreenController::Status::Idle) << c.second;
        EXPECT_EQ(Core::GetGoldenEggs(), 2) << c.second;
        EXPECT_EQ(Core::GetSilverEggs(), 5) << c.second;
        EXPECT_FALSE(wheel.wonUnit) << c.second;
        EXPECT_EQ(Core::playerParty.units.size(), partyBefore) << c.second;
        // Empties the stack so that the next OpenWheel again starts with the selection at the
        // bottom.
        Core::ClearContainers();
    }
}

TEST_F(LegacyWheelTest, OutOfEggsAfterThePrizeGoesBackToTheSelection) {
    WheelScreenController& wheel = OpenWheel();
    // The last egg is taken away after opening, and the status is set by hand to reach the info
    // box without a request or a spin.
    Core::SetGoldenEggs(0);
    wheel.status = WheelScreenController::Status::ShowingInfo;
    wheel.InfoBackButtonPressed();
    RunFrames(1);
    ASSERT_EQ(Core::containerStack.size(), 1u);
    EXPECT_NE(Core::containerStack.back()->GetComponent<WheelSelectionScreenController>(), nullptr);
}

} // namespace
