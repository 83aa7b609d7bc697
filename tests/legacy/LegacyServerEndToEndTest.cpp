// The older screens against the game's own server on loopback: the world screen's profile, an egg
// purchase on the wheel selection and a wheel turn, all by taps, with amounts the server keeps; a turn
// consumed once is refused the second time.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/net/SplitText.h"
#include "legacy/net/Server.h"
#include "legacy/state/Core.h"
#include "legacy/wheel/WheelScreenController.h"
#include "legacy/wheel/WheelSelectionScreenController.h"
#include "legacy/world/WorldScreenController.h"
#include "tests/legacy/LegacyStateFixture.h"
#include "tests/server/LocalServer.h"

#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <stdlib.h>

namespace {

// The first object named `name` under `root`, depth first.
engine::Transform* Descendant(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) {
            return child;
        }
        if (engine::Transform* found = Descendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

class LegacyServerEndToEndTest : public LegacyStateFixture {
protected:
    void SetUp() override {
        LegacyStateFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "velk-legacy-server-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        serverDir_ = pattern;
        // A fresh server with the starting amounts a real player gets.
        server_ = std::make_unique<LocalServer>(LocalServer::TestOptions(serverDir_));
        ASSERT_TRUE(server_->Started());
        StartServerScreens(server_->Port());
        Core::key = "ENDTOENDKY";
        Core::playerName = "MIRA";
        Core::SetDiamonds(0);
        Core::SetGoldenEggs(0);
        Core::SetSilverEggs(0);
    }
    void TearDown() override {
        StopServerScreens();
        LegacyStateFixture::TearDown();
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(serverDir_, ignored);
    }

    // Frames (with the transfers polled) until `done`; bounded.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frames = 0; frames < 1200 && !done(); ++frames) {
            engine::HttpClient::Poll();
            RunFrames(1);
        }
        return done();
    }
    // A tap on the middle of the named object of the screen on top, within `under` when given.
    void TapOn(const char* name, const char* under = nullptr) {
        engine::Transform* root = &Core::containerStack.back()->transform();
        if (under) {
            root = Descendant(*root, under);
            ASSERT_NE(root, nullptr) << under;
        }
        engine::Transform* found = Descendant(*root, name);
        ASSERT_NE(found, nullptr) << name;
        ASSERT_TRUE(found->gameObject().activeInHierarchy()) << name << " is hidden";
        const engine::Vector3 at = found->position();
        input().Tap(frame() + 1, {667.0f + at.x, 375.0f + at.y});
        RunFrames(2);
    }
    // The server's own answer to a consume with this security value.
    std::vector<std::string> ConsumeDirectly(const std::string& security) {
        httplib::Client client("127.0.0.1", server_->Port());
        const httplib::Params form = {
            {"PLAYERKEY", Core::key}, {"TYPE", "GOLDEN"}, {"SECURITYKEY", security}, {"DEVICEKEY", Device()}};
        const auto reply = client.Post("/game/VELKLING/wheelconsume.php", form);
        return reply ? engine::SplitText(std::to_string(reply->status) + "\n" + reply->body, "\n")
                     : std::vector<std::string>{};
    }
    static std::string Device();

    std::filesystem::path serverDir_;
    std::unique_ptr<LocalServer> server_;
};

std::string LegacyServerEndToEndTest::Device() {
    return engine::DeviceInfo::deviceUniqueIdentifier();
}

TEST_F(LegacyServerEndToEndTest, TheProfileAPurchaseAndAWheelTurnGoThroughTheServer) {
    // The world screen asks for the profile: the server makes the player, bound to this device.
    LoadScene(WorldScreenController::kScene);
    ASSERT_TRUE(RunUntil([] { return Core::GetDiamonds() == 300; })) << Core::GetDiamonds();
    EXPECT_EQ(Core::playerName, "MIRA");

    // The selection: no golden egg, so the golden button opens the amount box; buy one.
    Core::PushContainer(engine::Templates::Instantiate(WheelSelectionScreenController::kTemplate));
    RunFrames(1);
    auto* selection = Core::containerStack.back()->GetComponent<WheelSelectionScreenController>();
    TapOn("GoldenButton");
    ASSERT_TRUE(selection->amountBox->activeSelf());
    TapOn("Buy");
    ASSERT_TRUE(RunUntil([&] { return selection->connectionBoxOKButton->activeSelf(); }));
    EXPECT_EQ(Core::GetDiamonds(), 0);
    EXPECT_EQ(Core::GetGoldenEggs(), 1);
    TapOn("OK", "ConnectionBox");

    // With an egg the golden button opens the wheel; the spin consumes it on the server.
    TapOn("GoldenButton");
    auto* wheel = Core::containerStack.back()->GetComponent<WheelScreenController>();
    ASSERT_NE(wheel, nullptr);
    RunFrames(1);
    TapOn("SpinButton");
    ASSERT_TRUE(RunUntil([&] { return wheel->status != WheelScreenController::Status::ConsumingEgg; }));
    EXPECT_EQ(wheel->status, WheelScreenController::Status::Spinning);
    EXPECT_EQ(Core::GetGoldenEggs(), 0);

    // The server's amounts agree; a turn is consumed once, and its second consume is refused.
    EXPECT_EQ(ConsumeDirectly("ONCEONLY11"),
              (std::vector<std::string>{"200", "FOUND", "FALSE", "0", "0", Server::ReplyTokenFor("ONCEONLY11")}));
    EXPECT_EQ(ConsumeDirectly("ONCEONLY11").front(), "409");
}

} // namespace
