// Pictures of the lobby scene at the phone and tablet sizes: the main page, the cap choice, a search, the
// prematch page, a duel against the bot and its finish screen, written under the build folder's
// "screenshots/online"; each also checks that its screen drew, and the leaderboard's picture that its
// rows scroll clear of its page buttons.
#include "battle/VelkBattle.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkMultiplayerLobbyScene.h"
#include "online/ranked/VelkOnlineLeaderboards.h"
#include "tests/online/LobbyFixture.h"
#include "tests/support/PictureProbe.h"
#include "tests/support/ScreenshotFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Phone and tablet screens, as every screen is looked at.
class LobbyScreenshotTest : public LobbyFixture, public testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        const auto [width, height] = GetParam();
        renderer = std::make_unique<engine::SoftwareRenderer>(width, height);
        engine::Graphics::SetRenderer(renderer.get());
        engine::Screen::SetSize(width, height, false);
        VelkSaveData::ipad = Tablet();
        VelkMultiplayerLobbyScene::Register();
    }
    void TearDown() override {
        engine::Graphics::SetRenderer(nullptr);
        VelkSaveData::ipad = false;
        engine::Screen::SetSize(1334, 750, false);
        LobbyFixture::TearDown();
    }
    bool Tablet() const { return GetParam().first * 3 <= GetParam().second * 4; }
    bool Shoot(const std::string& screen) {
        engine::Graphics::RenderFrame();
        const std::filesystem::path folder = std::filesystem::path(VELK_BINARY_DIR) / "screenshots" / "online";
        std::filesystem::create_directories(folder);
        const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
        const std::string file = (folder / (screen + "-" + size + ".png")).string();
        EXPECT_TRUE(engine::Graphics::CaptureScreenshot(file)) << file;
        return engine::Graphics::LastFrame().Records().size() > 5;
    }
    // Whether the object shows a picture read from the content folder (not a plain coloured panel).
    static bool ShowsPicture(const engine::GameObject* object) {
        const engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() && image->sprite()->GetTexture() && image->sprite()->Size().x > 0;
    }
    VelkMultiplayerLobby& Lobby() {
        return *engine::GameObject::Find("MultiplayerLobby")->GetComponent<VelkMultiplayerLobby>();
    }

    std::unique_ptr<engine::SoftwareRenderer> renderer;
};

TEST_P(LobbyScreenshotTest, FromTheLobbyToTheDuelsFinish) {
    StoreParty({40, 35, 30});
    LoadScene(std::string(VelkMultiplayerLobby::kScene) + (Tablet() ? "-IPAD" : ""));
    RunSeconds(1.0f);
    VelkMultiplayerLobby& l = Lobby();
    EXPECT_TRUE(Shoot("lobby"));
    l.CasualMatchButtonPressed();
    RunFrames(2);
    EXPECT_TRUE(Shoot("cap-choice"));
    l.ChosenLevelCap(30);
    l.CasualSearchButtonPressed();
    RunSeconds(3.0f);
    EXPECT_TRUE(Shoot("search"));
    RunSeconds(12.6f);
    ASSERT_TRUE(l.foundMatch);
    EXPECT_TRUE(Shoot("prematch"));
    for (const engine::Ref<engine::GameObject>* part : {&l.x1, &l.x2, &l.v1, &l.s1, &l.v2, &l.s2}) {
        EXPECT_TRUE(ShowsPicture(part->get()));
    }
    for (const char* box : {"PrematchLeftBox", "PrematchRightBox"}) {
        const engine::GameObject* found = engine::GameObject::Find(box);
        EXPECT_TRUE(ShowsPicture(found)) << box;
    }
    for (const engine::Ref<engine::GameObject>& slot : l.leftSlots) {
        for (const char* look : {"Filled", "Empty"}) {
            const engine::Transform* shown = slot->transform().Find(look);
            EXPECT_TRUE(shown && ShowsPicture(&shown->gameObject())) << look;
        }
    }
    RunSeconds(6.0f);
    ASSERT_TRUE(l.battle);
    RunSeconds(3.0f);
    EXPECT_TRUE(Shoot("duel"));
    VelkBattle* duel = l.battle->GetComponent<VelkBattle>();
    ASSERT_TRUE(duel);
    duel->OnlineOpponentInactive();
    RunSeconds(1.0f);
    EXPECT_TRUE(Shoot("duel-finish"));
    duel->OnlineFinishOKPressed();
    RunFrames(2);
    EXPECT_FALSE(l.battle);
    EXPECT_TRUE(Shoot("lobby-after-duel"));
}

TEST_P(LobbyScreenshotTest, TheLeaderboardsRowsScrollClearOfItsPageButtons) {
    StoreParty({40});
    LoadScene(std::string(VelkMultiplayerLobby::kScene) + (Tablet() ? "-IPAD" : ""));
    RunSeconds(1.0f);
    VelkMultiplayerLobby& l = Lobby();
    l.LeaderboardsButtonPressed();
    l.leaderboards->startIndex = 0;
    std::vector<std::string> reply = {"0", "300"};
    for (int i = 0; i < 30; ++i) {
        reply.push_back("PLAYER" + std::to_string(i) + "<{|}>" + std::to_string(900 - i) + "<{|}>9<{|}>1");
    }
    l.leaderboards->ReadReply(reply);
    RunFrames(3);
    EXPECT_TRUE(Shoot("leaderboard"));
    engine::Transform* rows = l.leaderboardSlotTemplate->transform().parent();
    ASSERT_EQ(rows->childCount(), 31);
    PictureProbe::ExpectShown(*renderer, rows->GetChild(1)->Find("LABEL")->gameObject().GetComponent<engine::Text>(),
                              "the first row");
    PictureProbe::ExpectShown(*renderer, l.prev100.get(), "the previous page button");
    PictureProbe::ExpectShown(*renderer, l.next100.get(), "the next page button");
    // The rows beyond the view are clipped away, never drawn over the buttons.
    PictureProbe::ExpectHidden(*renderer, &rows->GetChild(30)->gameObject(), "the last row before scrolling");
    // A drag upwards brings the last rows into the view.
    const float centreX = static_cast<float>(GetParam().first) / 2;
    const float centreY = static_cast<float>(GetParam().second) / 2;
    for (int drag = 0; drag < 4; ++drag) {
        const int at = frame() + 1;
        input().PointerDown(at, {centreX, centreY - 150});
        for (int step = 1; step <= 10; ++step) {
            input().PointerMove(at + step, {centreX, centreY - 150 + 30.0f * static_cast<float>(step)});
        }
        input().PointerUp(at + 11, {centreX, centreY + 150});
        RunFrames(13);
    }
    EXPECT_TRUE(Shoot("leaderboard-scrolled"));
    PictureProbe::ExpectShown(*renderer, rows->GetChild(30)->Find("LABEL")->gameObject().GetComponent<engine::Text>(),
                              "the last row after scrolling");
    PictureProbe::ExpectShown(*renderer, l.next100.get(), "the next page button after scrolling");
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
