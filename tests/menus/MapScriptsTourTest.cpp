// Event scripts run by the real map scene: a person is talked to with the action button, its messages are
// tapped through and a choice answered, and the page that follows the switch it sets takes over; then the
// sign, the two-page visitor and the home door of the harbour town (map 3).
#include "engine/core/SceneManager.h"
#include "events/script/ScriptCommands.h"
#include "events/volleyball/VolleyballScene.h"
#include "menus/MenuTemplates.h"
#include "menus/VelkWheel.h"
#include "services/text/GameStrings.h"
#include "tests/overworld/MapWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kFixtureMap = 9190;
constexpr engine::Vector2 kTapPoint{200, 600};

// A person above the player's start (10, 5) whose first page asks and whose second, once switch 10 is on,
// only talks.
constexpr const char* kAskingPerson = R"({"2": {"X": 10, "Y": 6, "NAME": "asker", "PAGES": [
    {"BODY": "FILLERS/1/1", "TRIGGER": "ACTION", "COLLISION": true, "VISIBLE": true, "DEFAULT-DIRECTION": "DOWN",
     "CONDITIONS": [{"TYPE": "SWITCH", "ID": 10, "VALUE": false}],
     "COMMANDS": [
        {"TYPE": "SHOW-MESSAGE", "NAME": "VISITOR", "MESSAGE": "npcs/003-harbour-town\n9"},
        {"TYPE": "SHOW-CHOICES", "BRANCHES": [
            {"TEXT": "npcs/000-answers>1", "ACTIONS": [
                {"TYPE": "SHOW-MESSAGE", "NAME": "VISITOR", "MESSAGE": "npcs/003-harbour-town\n10"},
                {"TYPE": "CONTROL-SWITCHES", "ID": 10, "VALUE": true},
                {"TYPE": "CONTROL-SWITCHES", "ID": 11, "VALUE": true}]},
            {"TEXT": "npcs/000-answers>2", "ACTIONS": [
                {"TYPE": "CONTROL-SWITCHES", "ID": 12, "VALUE": true}]}]}]},
    {"BODY": "FILLERS/2/2", "TRIGGER": "ACTION", "COLLISION": true, "VISIBLE": true, "DEFAULT-DIRECTION": "DOWN",
     "CONDITIONS": [{"TYPE": "SWITCH", "ID": 10, "VALUE": true}],
     "COMMANDS": [{"TYPE": "SHOW-MESSAGE", "NAME": "VISITOR", "MESSAGE": "npcs/003-harbour-town\n12"}]}]}})";

class MapScriptsTourTest : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        GameStrings::SetupLanguage("ENGLISH");
#ifdef VELK_DEVELOPER_BUILD
        ScriptCommands::trace = [this](int eventID, const std::string& type) { trace_.emplace_back(eventID, type); };
#endif
    }
    void TearDown() override {
#ifdef VELK_DEVELOPER_BUILD
        ScriptCommands::trace = nullptr;
#endif
        MapWorld::TearDown();
    }

    bool Switch(int id) const {
        return VelkSaveData::current->GetGlobalSwitch(id);
    }
    VelkEvent* Event(int id) {
        return map().eventForID(id);
    }
    VelkEvent* Running() {
        return map().currentExecutingEvent.get();
    }

    // Turns the player towards `direction` and presses the action button, as a player standing there
    // would; the event whose script that started.
    VelkEvent* TalkTowards(const std::string& direction) {
        player()->ChangeDirection(direction);
        map().CheckForActionableEventsInFrontOfPlayer();
        map().ActionButtonPressed();
        VelkEvent* started = Running();
        RunFrames(1);
        return started;
    }
    // Taps while a message is shown, until the script ends or waits on its choices; the taps it took.
    int TapThrough() {
        int taps = 0;
        for (; taps < 40 && Running() && !Running()->executionArrayForChoiceYes; ++taps) {
            if (!map().IsMessageBoxShown()) {
                RunFrames(1);
                continue;
            }
            input().Tap(frame() + 1, kTapPoint);
            RunFrames(2);
        }
        RunFrames(2);
        return taps;
    }
    // The types the scripts carried out since the last call.
    std::vector<std::pair<int, std::string>> TakeTrace() {
        return std::exchange(trace_, {});
    }

    std::vector<std::pair<int, std::string>> trace_;
};

TEST_F(MapScriptsTourTest, AnsweringYesSetsTheSwitchSwapsThePageAndEndsTheScript) {
    DrawMap(kFixtureMap, Source21x12(), kAskingPerson);
    StartOn(kFixtureMap, 10, 5);
    RunFrames(60);
    VelkEvent* asker = Event(2);
    ASSERT_TRUE(asker);
    EXPECT_EQ(asker->currentLoadedEventPageID, 0);

    ASSERT_EQ(TalkTowards("UP"), asker);
    ASSERT_TRUE(map().IsMessageBoxShown()) << "talking shows the map's message box";
    TapThrough();
    ASSERT_EQ(Running(), asker);
    ASSERT_TRUE(asker->executionArrayForChoiceYes) << "the script should wait on its choices";
    map().ChoiceFirstPressed();
    TapThrough();

    EXPECT_TRUE(Switch(10));
    // The page changed under the running script, which ends there: the command after the switch never runs.
    EXPECT_FALSE(Switch(11));
    EXPECT_FALSE(Switch(12));
    EXPECT_EQ(asker->currentLoadedEventPageID, 1);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(map().IsMessageBoxShown());
#ifdef VELK_DEVELOPER_BUILD
    const std::vector<std::pair<int, std::string>> expected{
        {2, "SHOW-MESSAGE"}, {2, "SHOW-CHOICES"}, {2, "SHOW-MESSAGE"}, {2, "CONTROL-SWITCHES"}};
    EXPECT_EQ(TakeTrace(), expected);
#endif

    // Talking again runs the second page only.
    TalkTowards("UP");
    TapThrough();
    EXPECT_FALSE(Running());
#ifdef VELK_DEVELOPER_BUILD
    EXPECT_EQ(TakeTrace(), (std::vector<std::pair<int, std::string>>{{2, "SHOW-MESSAGE"}}));
#endif
}

TEST_F(MapScriptsTourTest, TheHarbourTownsSignVisitorAndHomeDoor) {
    StartOn(3, 8, 10);
    RunFrames(90);
    ASSERT_TRUE(Event(10));
    EXPECT_EQ(TalkTowards("DOWN"), Event(10)); // the sign at (8, 9)
    EXPECT_TRUE(map().IsMessageBoxShown()) << "the sign's text shows in the message box";
    TapThrough();
    EXPECT_FALSE(Running());

    // The visitor at (16, 1) before and after its switch 730.
    map().TransferToMap(3, 16, 2, "DOWN");
    RunFrames(90);
    VelkEvent* visitor = Event(11);
    ASSERT_TRUE(visitor);
    EXPECT_EQ(visitor->currentLoadedEventPageID, 0);
    EXPECT_EQ(TalkTowards("DOWN"), visitor);
    ASSERT_TRUE(map().IsMessageBoxShown()) << "the visitor's question shows in the message box";
    TapThrough();
    ASSERT_TRUE(Running() && Running()->executionArrayForChoiceYes) << "the visitor's script waits on its choices";
    map().ChoiceFirstPressed();
    TapThrough();
    EXPECT_TRUE(Switch(730));
    EXPECT_EQ(visitor->currentLoadedEventPageID, 1);
    EXPECT_FALSE(Running());
    EXPECT_EQ(TalkTowards("DOWN"), visitor);
    TapThrough();
    EXPECT_FALSE(Running());
    EXPECT_EQ(visitor->currentLoadedEventPageID, 1);

    // Up into the home door at (3, 8): the transfer to the home at (10, 1).
    map().TransferToMap(3, 3, 7, "UP");
    RunFrames(90);
    input().PressKey(frame() + 1, engine::Key::W);
    for (int i = 0; i < 60 && VelkSaveData::current->mapID == 3 && player()->y == 7; ++i) {
        RunFrames(1);
    }
    input().ReleaseKey(frame() + 1, engine::Key::W);
    ASSERT_FALSE(VelkSaveData::current->mapID == 3 && player()->y == 7) << "the player walks up into the door";
    RunFrames(120);
    EXPECT_EQ(VelkSaveData::current->mapID, 1);
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->x, 10);
    EXPECT_EQ(player()->y, 1);
}

TEST_F(MapScriptsTourTest, TheHarbourTownsVolleyballPlayerStartsTheMatchAndItsEndLeadsBack) {
    StartOn(3, 6, 2);
    RunFrames(90);
    VelkEvent* volleyballPlayer = Event(14);
    ASSERT_TRUE(volleyballPlayer);
    ASSERT_EQ(TalkTowards("DOWN"), volleyballPlayer);
    TapThrough();
    ASSERT_TRUE(Running() && Running()->executionArrayForChoiceYes);
    map().ChoiceFirstPressed();
    for (int i = 0; i < 30 && engine::SceneManager::ActiveSceneName() != VolleyballScene::kScene; ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), VolleyballScene::kScene);

    // The match at two all: the next good rally wins it.
    auto& scene = *engine::GameObject::Find("VolleyballScene")->GetComponent<VolleyballScene>();
    RunFrames(120);
    scene.dialog->Close();
    scene.playerScore = 2;
    scene.enemyScore = 2;
    scene.goodHits = 2;
    scene.tutorial = false;
    scene.StopButtonPressed();
    // The point at 0.5 s, the end 2.5 s later, the black fade of 2.5 s and the map a second after it.
    RunFrames(8 * 60);
    ASSERT_EQ(VelkSaveData::current->mapID, 103);
    EXPECT_TRUE(Switch(VolleyballScene::kVictorySwitch));
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->x, 13);
    EXPECT_EQ(player()->y, 5);

    // Up onto the road and right along it, back to the harbour town.
    for (const engine::Key key : {engine::Key::W, engine::Key::D}) {
        input().PressKey(frame() + 1, key);
        for (int i = 0; i < 240 && VelkSaveData::current->mapID == 103 && (key == engine::Key::D || player()->y == 5);
             ++i) {
            RunFrames(1);
        }
        input().ReleaseKey(frame() + 1, key);
        RunFrames(2);
    }
    RunFrames(120);
    EXPECT_EQ(VelkSaveData::current->mapID, 3);
}

TEST_F(MapScriptsTourTest, TheHarbourTownsBoxCollectorGivesOneFreeGoldenBox) {
    MenuTemplates::Register();
    StartOn(3, 6, 8);
    RunFrames(90);
    VelkEvent* collector = Event(15);
    ASSERT_TRUE(collector);
    EXPECT_EQ(TalkTowards("DOWN"), collector);
    TapThrough();
    RunFrames(120);
    TapThrough();
    EXPECT_EQ(VelkSaveData::current->goldenBoxes, 1);
    EXPECT_EQ(VelkSaveData::current->freeGoldenBoxes, 1);
    ASSERT_TRUE(map().WheelContainer) << "the collector starts the prize-box tutorial";
    auto* wheel = map().WheelContainer->GetComponent<VelkWheel>();
    ASSERT_TRUE(wheel);

    // Back from the box screen the script marks the gift; from then on the collector only asks how the box
    // went and gives nothing more.
    RunFrames(2 * 60);
    wheel->ExitButtonPressed();
    RunFrames(60);
    ASSERT_FALSE(map().WheelContainer);
    RunFrames(2);
    EXPECT_TRUE(Switch(745)) << "the script ends after the box screen";
    EXPECT_FALSE(Running());
    EXPECT_EQ(collector->currentLoadedEventPageID, 1);
    TakeTrace();
    EXPECT_EQ(TalkTowards("DOWN"), collector);
    EXPECT_TRUE(map().IsMessageBoxShown());
    TapThrough();
    EXPECT_FALSE(Running());
    EXPECT_EQ(VelkSaveData::current->goldenBoxes, 1);
    EXPECT_EQ(VelkSaveData::current->freeGoldenBoxes, 1);
    EXPECT_FALSE(map().WheelContainer);
#ifdef VELK_DEVELOPER_BUILD
    EXPECT_EQ(TakeTrace(), (std::vector<std::pair<int, std::string>>{{15, "SHOW-MESSAGE"}}));
#endif
}

} // namespace
