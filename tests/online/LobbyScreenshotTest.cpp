// Pictures of the lobby scene at the phone and tablet sizes: the main page, the cap choice, a search, the
// prematch page, a duel against the bot and its finish screen, written under the build folder's
// "screenshots/online"; each also checks that its screen drew, and the leaderboard's picture that its
// rows scroll clear of its page buttons. A person found through the real-time service is shown by the
// name and avatar of its profile on the prematch page and in the duel, a hostile profile cut and plain,
// and on Android the name comes from the server's profile of the opponent.
#include "battle/VelkBattle.h"
#include "engine/codec/Base64.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/services/AccountSession.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/Image.h"
#include "online/ShownName.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkMultiplayerLobbyScene.h"
#include "online/VelkOnlineMatch.h"
#include "online/api/VelkOnlineMatchCommunicator.h"
#include "online/ranked/VelkOnlineLeaderboards.h"
#include "services/text/GameStrings.h"
#include "tests/online/LobbyFixture.h"
#include "tests/server/LocalServer.h"
#include "tests/server/OnlineRequests.h"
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
    // The lobby scene of this screen with a stored game whose player wears a real avatar.
    VelkMultiplayerLobby& OpenLobbyWearing(const std::string& body) {
        StoreParty({30});
        VelkSaveData::current->playerBodyName = body;
        EXPECT_TRUE(VelkSaveData::current->PerformDataSave().stored);
        LoadScene(std::string(VelkMultiplayerLobby::kScene) + (Tablet() ? "-IPAD" : ""));
        RunSeconds(1.0f);
        return Lobby();
    }
    // A casual search at cap 30, tapped as a player taps it.
    void SearchByTaps(VelkMultiplayerLobby& l) {
        TapElement(*engine::GameObject::Find("CasualButton")->GetComponent<engine::Button>());
        RunSeconds(0.5f);
        TapElement(*engine::GameObject::Find("Cap30")->GetComponent<engine::Button>());
        RunSeconds(0.5f);
        TapElement(*l.casualSearchButton->GetComponent<engine::Button>());
        ASSERT_TRUE(l.searchingForCasualMatch);
    }
    // The opponent's STARTUP comes over the relay once the local one went out: the duel opens.
    void OpponentStartsUp(VelkMultiplayerLobby& l, const std::string& opponentId) {
        for (int i = 0; i < 600 && !VelkOnlineMatch::instance->playerStartupComplete; ++i) {
            RunFrames(1);
        }
        const std::string startup =
            R"({"TYPE": "STARTUP", "PARTY": [)" + MakeUnit("HOBYN", 30)->getJsonData().ToText() + "]}";
        l.communicator->queuedMessages = {{1, opponentId, engine::Base64::Encode(startup)}};
        VelkOnlineMatch::instance->UpdateOnlineMatch();
        ASSERT_TRUE(l.battle);
        RunSeconds(3.0f);
    }
    VelkBattle& Duel(VelkMultiplayerLobby& l) { return *l.battle->GetComponent<VelkBattle>(); }
    // The prematch page's two avatars are drawn, and what the opponent's box and the duel call it.
    void ExpectAvatarsDrawn(VelkMultiplayerLobby& l) {
        PictureProbe::ExpectShown(*renderer, l.playerAvatarDisplay.get(), "the player's avatar");
        PictureProbe::ExpectShown(*renderer, l.enemyAvatarDisplay.get(), "the opponent's avatar");
        PictureProbe::ExpectInside(*renderer, &l.enemyAvatarDisplay->gameObject(), "the opponent's avatar");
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
    // A player's name of markup is shown as it stands.
    reply[3] = "<color=#151a30>BIG</color><{|}>899<{|}>9<{|}>1";
    l.leaderboards->ReadReply(reply);
    RunFrames(3);
    EXPECT_TRUE(Shoot("leaderboard"));
    engine::Transform* rows = l.leaderboardSlotTemplate->transform().parent();
    ASSERT_EQ(rows->childCount(), 31);
    const engine::Text* marked = rows->GetChild(2)->Find("LABEL")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(marked->text(), "#2 - <color=#151a30>BIG</color> - 899pts - 9 WINS / 1 DEFEATS");
    EXPECT_EQ(marked->Runs().size(), 1u) << "the markup was read";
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

TEST_P(LobbyScreenshotTest, TheOpponentsProfileNameAndAvatarShowOnThePrematchPageAndInTheDuel) {
    VelkMultiplayerLobby& l = OpenLobbyWearing("AVATARS/FEMALE-FIRE");
    SearchByTaps(l);
    realtime->Arrive("acc-9", 3, "AVATARS/MALE-WIND", 1000, "BRAVO");
    RunSeconds(2.0f);
    EXPECT_TRUE(Shoot("prematch-person"));
    ExpectAvatarsDrawn(l);
    EXPECT_EQ(l.enemyAvatar, "AVATARS/MALE-WIND");
    EXPECT_EQ(l.leftAliasLabel->text(), "MIRA");
    EXPECT_EQ(l.rightAliasLabel->text(), "BRAVO");
    PictureProbe::ExpectShown(*renderer, l.rightAliasLabel.get(), "the opponent's name");
    OpponentStartsUp(l, "acc-9");
    EXPECT_TRUE(Shoot("duel-person"));
    EXPECT_EQ(Duel(l).playerOnlineUsernameLabel->text(), "MIRA");
    EXPECT_EQ(Duel(l).enemyOnlineUsernameLabel->text(), "BRAVO");
    PictureProbe::ExpectShown(*renderer, Duel(l).enemyOnlineUsernameLabel.get(), "the opponent's name in the duel");
}

TEST_P(LobbyScreenshotTest, AHostileProfileIsShownCutAndPlainWithTheDefaultAvatar) {
    VelkMultiplayerLobby& l = OpenLobbyWearing("AVATARS/FEMALE-FIRE");
    SearchByTaps(l);
    // Ten thousand characters led by an escape, markup, line breaks and a bell.
    const std::string name = "\x1b<b>BRAVO</b>\r\n\x07" + std::string(10000, 'W');
    realtime->Arrive("acc-9", 3, "", 1000, name);
    RunSeconds(2.0f);
    EXPECT_TRUE(Shoot("prematch-hostile"));
    ExpectAvatarsDrawn(l);
    EXPECT_EQ(l.enemyAvatar, VelkMultiplayerLobby::kDefaultAvatar);
    const std::string shown = "<b>BRAVO</b>...";
    EXPECT_EQ(l.rightAliasLabel->text(), shown);
    EXPECT_EQ(l.rightAliasLabel->Runs().size(), 1u) << "the markup was read";
    PictureProbe::ExpectShown(*renderer, l.rightAliasLabel.get(), "the opponent's name");
    OpponentStartsUp(l, "acc-9");
    EXPECT_TRUE(Shoot("duel-hostile"));
    EXPECT_EQ(Duel(l).enemyOnlineUsernameLabel->text(), shown);
    EXPECT_EQ(Duel(l).enemyOnlineUsernameLabel->Runs().size(), 1u) << "the markup was read";
}

TEST_P(LobbyScreenshotTest, OnAndroidTheOpponentsNameComesWithItsProfileFromTheServer) {
    LocalServer server(dataFolder() / "server");
    ASSERT_TRUE(server.Started());
    engine::ServiceSettings::Current().serverAddress = server.Address();
    const OnlineRequests api(server.Port());
    const OnlineRequests::Player me = api.Register("me@example.com");
    const OnlineRequests::Player named = api.Register("bravo@example.com");
    const OnlineRequests::Player unnamed = api.Register("quiet@example.com");
    // The named opponent's own score lookup gave its profile its name; the other never looked.
    ASSERT_TRUE(api.Send({"get_score", named.id, "BRAVO"}, named.session).Ok());
    engine::AccountSession::Keep(me.session);
    VelkSaveData::android = true;
    realtime->SetAnnounceAsMessages(true);
    const std::pair<const OnlineRequests::Player*, std::string> opponents[] = {
        {&unnamed, GameStrings::Get("ui/multiplayer", ShownName::kUnnamedLine)}, {&named, "BRAVO"}};
    for (const auto& [opponent, name] : opponents) {
        VelkMultiplayerLobby& l = OpenLobbyWearing("AVATARS/FEMALE-FIRE");
        SearchByTaps(l);
        realtime->Arrive(opponent->id, 2, "AVATARS/MALE-WIND", 300);
        ASSERT_TRUE(l.foundMatch);
        EXPECT_EQ(l.rightAliasLabel->text(), VelkMultiplayerLobby::kLoadingName);
        for (int i = 0; i < 600 && l.rightAliasLabel->text() == VelkMultiplayerLobby::kLoadingName; ++i) {
            RunFrames(1);
        }
        EXPECT_EQ(l.rightAliasLabel->text(), name);
        EXPECT_EQ(VelkOnlineMatch::instance->latestAndroidEnemy.Alias, name);
        RunSeconds(2.0f);
        EXPECT_TRUE(Shoot(opponent == &named ? "prematch-android" : "prematch-android-unnamed"));
        ExpectAvatarsDrawn(l);
        OpponentStartsUp(l, opponent->id);
        EXPECT_EQ(Duel(l).enemyOnlineUsernameLabel->text(), name);
    }
    engine::AccountSession::Forget();
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyScreenshotTest, kScreenSizes, ScreenSizeName);

} // namespace
