// From the live map to an online duel and back, headless: the menu device's online entry saves and loads
// the lobby, a casual search at cap 30 meets the bot, the duel is fought to its end, the finish leads back
// to the lobby, and its exit to the title with the stored game the entry saved.
#include "battle/BattleTemplates.h"
#include "battle/VelkBattle.h"
#include "effects/EffectTemplates.h"
#include "engine/core/SceneManager.h"
#include "menus/VelkInventory.h"
#include "online/VelkMultiplayerLobby.h"
#include "online/VelkMultiplayerLobbyScene.h"
#include "tests/menus/ZarnPadWorld.h"
#include "tests/online/LobbyServices.h"
#include "tests/support/BattleContentLoad.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class MapToLobbyPathTest : public ZarnPadWorld, public LobbyServices {
protected:
    void SetUp() override {
        ZarnPadWorld::SetUp();
        LoadBattleTables();
        EffectTemplates::Register();
        BattleTemplates::Register();
        VelkInventory::Register();
        VelkMultiplayerLobbyScene::Register();
        InstallLobbyServices();
    }
    void TearDown() override {
        RemoveLobbyServices();
        ZarnPadWorld::TearDown();
    }
    // Runs frames until `done` holds, at most `seconds`; the seconds it took.
    float RunUntil(const std::function<bool()>& done, float seconds) {
        int frames = 0;
        while (!done() && frames < Frames(seconds)) {
            RunFrames(1);
            ++frames;
        }
        return static_cast<float>(frames) / 60;
    }
    // Presses the lobby scene's button at `path` under its background.
    void PressLobby(const VelkMultiplayerLobby& l, const char* path) {
        engine::Transform* button = l.lobbyCanvasObject->transform().Find(std::string("Background/") + path);
        ASSERT_TRUE(button) << path;
        PressObject(&button->gameObject());
    }
    // Plays the local side as a quick player: the first skill as soon as the actions show, the rest when
    // the stamina is too low; `moves` counts the skills chosen. True once the finish screen shows.
    bool FightStep(VelkBattle& duel) {
        if (ShownObject(duel.onlineFinishScreen)) {
            return true;
        }
        if (ShownObject(duel.restingScreen)) {
            duel.RestingYesPressed();
        } else if (ShownObject(duel.actionsBox) && !duel.stageBusy) {
            duel.SkillButtonPressed(0);
            ++moves;
        }
        return false;
    }

    int moves = 0;
};

TEST_F(MapToLobbyPathTest, TheOnlineEntryLeadsToABotDuelFoughtToItsEndAndBackToTheTitle) {
    StartOnPlainMap();
    VelkSaveData::current->playerName = "MIRA";
    VelkSaveData::current->playerParty.units = {VelkSaveData::CreateUnit("GNOB", 40)};
    OpenDevice();
    PressObject(engine::GameObject::Find("MultiplayerButton"));
    ASSERT_TRUE(ShownObject(pad()->multiplayerMenu));
    PressObject(&pad()->multiplayerMenu->transform().Find("Window/Yes")->gameObject());
    const float toLobby =
        RunUntil([] { return engine::SceneManager::ActiveSceneName() == VelkMultiplayerLobby::kScene; }, 3);
    EXPECT_NEAR(toLobby, 1.4f, 0.05f);
    engine::GameObject* root = engine::GameObject::Find("MultiplayerLobby");
    ASSERT_TRUE(root);
    VelkMultiplayerLobby& l = *root->GetComponent<VelkMultiplayerLobby>();
    ASSERT_LT(RunUntil([&] { return !l.playerId.empty(); }, 3), 3) << "signed in from the account session";

    PressLobby(l, "LobbyContainer/MainButtons/CasualButton");
    RunFrames(1);
    PressLobby(l, "LobbyContainer/LevelCapScreen/Cap30");
    RunFrames(1);
    PressLobby(l, "LobbyContainer/CasualMatchScreen/SearchButton");
    EXPECT_NEAR(RunUntil([&] { return l.foundMatch; }, 20), 14, 0.05f);
    ASSERT_TRUE(VelkOnlineMatch::instance && VelkOnlineMatch::instance->enemyBot) << "no opponent: the bot";
    ASSERT_LT(RunUntil([&] { return bool(l.battle); }, 10), 10);
    VelkBattle* duel = l.battle->GetComponent<VelkBattle>();
    ASSERT_TRUE(duel);
    EXPECT_EQ(VelkSaveData::current->playerParty.units[0]->level, 30) << "the duel plays the capped party";

    // Fought to its end: one of the two sides has no unit left standing.
    ASSERT_LT(RunUntil([&] { return FightStep(*duel); }, 900), 900);
    const auto standing = [](const Party& party) {
        for (const std::shared_ptr<Unit>& unit : party.units) {
            if (unit && unit->hp > 0) {
                return true;
            }
        }
        return false;
    };
    EXPECT_NE(standing(*duel->playerParty), standing(*duel->enemyParty));
    EXPECT_GT(moves, 0) << "the player took turns";
    duel->OnlineFinishOKPressed();
    RunFrames(2);
    EXPECT_FALSE(l.battle);
    EXPECT_TRUE(ShownObject(l.lobbyContainer));
    EXPECT_TRUE(ShownObject(l.mainButtons));

    PressLobby(l, "ExitButton");
    RunFrames(2);
    EXPECT_EQ(titleLoads, 1);
    // Continuing reads the game the entry stored: the party at its own level, on the map it left.
    const std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->playerParty.units.size(), 1u);
    EXPECT_EQ(stored->playerParty.units[0]->level, 40);
    EXPECT_EQ(stored->playerName, "MIRA");
    EXPECT_EQ(stored->mapID, kMap);
}

} // namespace
