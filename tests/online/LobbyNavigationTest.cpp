// The lobby scene on the desktop edition, driven by keys alone: the cursor walks the match and leaderboard
// buttons, Return opens what it is on, the cap choice takes the arrows, and Escape backs out one screen at
// a time and then leaves for the title.
#include "engine/input/Input.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkMultiplayerLobbyScene.h"
#include "tests/online/LobbyFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

class LobbyNavigationTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        edition.Select(true);
        VelkMultiplayerLobbyScene::Register();
        StoreParty({40, 35, 30});
        LoadScene(VelkMultiplayerLobby::kScene);
        RunSeconds(1.0f);
    }
    void TearDown() override {
        edition.Select(false);
        LobbyFixture::TearDown();
    }
    VelkMultiplayerLobby& Lobby() {
        return *engine::GameObject::Find("MultiplayerLobby")->GetComponent<VelkMultiplayerLobby>();
    }
    void Tap(Key key) {
        input().TapKey(frame() + 1, key);
        RunFrames(3);
    }
    static bool Shown(const engine::Ref<engine::GameObject>& part) { return part && part->activeInHierarchy(); }
};

TEST_F(LobbyNavigationTest, KeysReachTheCapsTheLeaderboardAndTheTitle) {
    VelkMultiplayerLobby& l = Lobby();
    ASSERT_FALSE(l.playerId.empty()) << "signed in";
    // Return on the first button: the casual match's cap choice; Right and Return take the second cap.
    Tap(Key::Return);
    ASSERT_TRUE(Shown(l.levelCapScreen));
    EXPECT_TRUE(l.aimingForCasual);
    Tap(Key::RightArrow);
    Tap(Key::Return);
    EXPECT_EQ(l.chosenLevelCap, VelkMultiplayerLobbyScene::kCaps[1]);
    EXPECT_TRUE(Shown(l.casualMatchScreen));
    EXPECT_FALSE(Shown(l.levelCapScreen));
    Tap(Key::Escape);
    EXPECT_FALSE(Shown(l.casualMatchScreen));
    EXPECT_TRUE(Shown(l.mainButtons));

    // Down from the casual button (where the cursor comes back): the ranked button, then the leaderboard.
    Tap(Key::DownArrow);
    Tap(Key::Return);
    ASSERT_TRUE(Shown(l.levelCapScreen)) << "the ranked button";
    EXPECT_FALSE(l.aimingForCasual);
    Tap(Key::Escape);
    EXPECT_FALSE(Shown(l.levelCapScreen));
    Tap(Key::DownArrow);
    Tap(Key::Return);
    ASSERT_TRUE(Shown(l.leaderboardScreen));
    Tap(Key::Escape);
    EXPECT_FALSE(Shown(l.leaderboardScreen));
    EXPECT_EQ(titleLoads, 0);

    // Escape on the main page leaves for the title.
    Tap(Key::Escape);
    RunFrames(2);
    EXPECT_EQ(titleLoads, 1);
}

} // namespace
