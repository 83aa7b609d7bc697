// Wild encounters and what moves around the player: the rareness roll and the wild level, the battle
// hand-over and the three returns, the respawn after a lost battle, the pet, walkers and tamers.
#include "battle/BattleTemplates.h"
#include "battle/VelkBattle.h"
#include "core/model/Inventory.h"
#include "engine/random/Random.h"
#include "overworld/field/VelkGrass.h"
#include "overworld/field/WildEncounterRules.h"
#include "overworld/map/RadarChances.h"
#include "services/music/MusicPlayer.h"
#include "tests/overworld/MapWorld.h"
#include "tests/support/RemoteConfigScript.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMap = 9401;

class MapEncounterTest : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        BattleTemplates::Register();
    }
    void TearDown() override {
        engine::RemoteConfig::Install(nullptr);
        MapWorld::TearDown();
    }

    // Remote configuration holding `document`, as a completed fetch leaves it.
    void UseRemoteConfiguration(const std::string& document) {
        ASSERT_TRUE(UseRemoteDocument(document, [this] { RunFrames(1); }));
    }

    // A map of grass (region 1 of the fixture map has no encounters of its own: map 4's table is used by
    // drawing the fixture as map 4 where a test needs real encounters).
    void StartOnGrass(int map, int x, int y, const std::string& events = "{}") {
        std::vector<std::string> rows(12, std::string(21, '.'));
        rows[4] = std::string(21, 'g'); // row y = 7
        DrawMap(map, Source21x12(rows), events);
        StartOn(map, x, y);
        MusicPlayer::Generate();
        RunFrames(70);
    }
};

TEST_F(MapEncounterTest, RollsFallIntoTheirRarenessCategories) {
    const std::vector<std::tuple<int, bool, int>> rows = {
        {1, false, 1},  {65, false, 1}, {66, false, 2}, {90, false, 2},  {91, false, 3},
        {97, false, 3}, {98, false, 4}, {99, false, 4}, {100, false, 5}, {25, true, 1},
        {26, true, 2},  {50, true, 2},  {75, true, 3},  {90, true, 4},   {91, true, 5}};
    for (const auto& [roll, charm, category] : rows) {
        EXPECT_EQ(WildEncounterRules::CategoryForRoll(roll, charm), category)
            << roll << (charm ? " with the charm" : "");
    }
}

TEST_F(MapEncounterTest, WildLevelsFollowTheExpansionAndTheRemoteOffsets) {
    const VelkGrassRegions::Region::Encounter entry{"BERAWN", 10, 12, 0};
    UseRemoteConfiguration(R"({"system-grass-offset": "-20"})");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(WildEncounterRules::WildLevel(entry, 350, 3), 1);
    }
    UseRemoteConfiguration(R"({"system-grass-offset": "-20", "map-offset-350": "200", "map-offset-120": "5"})");
    EXPECT_EQ(WildEncounterRules::WildLevel(entry, 350, 3), 99);
    // Map 120 lies below 301: only its own map offset applies.
    for (int i = 0; i < 10; ++i) {
        const int level = *WildEncounterRules::WildLevel(entry, 120, 3);
        EXPECT_GE(level, 15);
        EXPECT_LE(level, 17);
    }
    // A range outside 1..99 or reversed gives no encounter.
    EXPECT_FALSE(WildEncounterRules::WildLevel({"BERAWN", 0, 5, 0}, 4, 0));
    EXPECT_FALSE(WildEncounterRules::WildLevel({"BERAWN", 8, 5, 0}, 4, 0));
    EXPECT_FALSE(WildEncounterRules::WildLevel({"BERAWN", 5, 100, 0}, 4, 0));
}

TEST_F(MapEncounterTest, AMalformedRadarTextFallsBackAndChancesStayInRange) {
    const std::vector<std::pair<std::string, std::array<int, 5>>> rows = {
        {"5,2,9,3,55", {5, 2, 9, 3, 55}}, {"1,2,3,4,5,6", {1, 2, 3, 4, 5}}, {"-5,200,9,3,55", {-1, 100, 9, 3, 55}},
        {"5,2,9", {5, 2, 9, 3, 55}},      {"a,b,c,d,e", {5, 2, 9, 3, 55}},  {"", {5, 2, 9, 3, 55}}};
    for (const auto& [text, chances] : rows) {
        EXPECT_EQ(RadarChances::Parse(text).values, chances) << text;
    }
}

TEST_F(MapEncounterTest, TheRadarShowsWhenTheDrawIsAtMostTheChanceAndNeverForANegativeOne) {
    StartOnGrass(4, 7, 6);
    for (const int id : {295, 296, 297}) {
        VelkSaveData::current->SetGlobalSwitch(id, true);
    }
    for (const auto& [chances, shown] :
         std::vector<std::pair<std::string, bool>>{{"0,0,0,0,0", true}, {"-5,-5,-5,-5,-5", false}}) {
        UseRemoteConfiguration(R"({"system-ex-radar": ")" + chances + R"("})");
        // The load's first draw is the radar's: make it 0.
        engine::Random::InitState(11);
        engine::Random::State state = engine::Random::GetState();
        while (engine::Random::Range(0, 100) != 0) {
            state = engine::Random::GetState();
        }
        engine::Random::SetState(state);
        map().LoadMap(4);
        ASSERT_TRUE(map().radarOverlay);
        EXPECT_EQ(map().radarOverlay->activeSelf(), shown) << chances;
    }
}

TEST_F(MapEncounterTest, ShakingGrassOpensTheBattleAtOnePointFourSecondsAndTheReturnRestoresTheMap) {
    VelkSaveData::android = true;
    StartOnGrass(4, 7, 6);
    VelkSaveData::current->SetGlobalSwitch(9, true);
    VelkSaveData::current->playerParty.units.push_back(VelkSaveData::CreateUnit("HOBYN", 12));
    const engine::Vector3 zoom = map().zoomContainer->transform().localScale();
    map().incomingBattleBGM = "X-BATTLE-BOSS";
    // The rolled rareness category may list nobody on this region (no battle then, with a log line):
    // step back out and in again until one is drawn.
    for (int attempt = 0; attempt < 30 && !map().enteringBattleScene; ++attempt) {
        if (player()->y == 7) {
            map().joystickMoved(2);
            RunFrames(20);
        }
        ASSERT_EQ(player()->y, 6);
        VelkGrass* grass = map().GrassAt(7, 7);
        ASSERT_NE(grass, nullptr);
        ASSERT_TRUE(grass->grassRegion);
        grass->containsWildZarnling = true;
        map().joystickMoved(8);
        RunFrames(11); // the step arrives: the encounter starts
    }
    ASSERT_TRUE(map().enteringBattleScene);
    ASSERT_NE(map().incomingEnemyPartyForBattle, nullptr);
    EXPECT_EQ(map().incomingEnemyPartyForBattle->units.size(), 1u);
    EXPECT_TRUE(map().incomingBattleAllowRun && map().incomingBattleAllowCapture && map().incomingBattleAllowItems);
    EXPECT_FALSE(map().incomingBattleAllowDefeat);
    EXPECT_TRUE(map().blockNextTouchUpMessageRemoval);
    EXPECT_TRUE(map().incomingBattleBGM.empty()) << "a script's battle music serves one battle";
    RunFrames(81); // 1.35 s after the arrival
    EXPECT_FALSE(map().battleScreenContainer);
    RunFrames(4);
    ASSERT_TRUE(map().battleScreenContainer);
    EXPECT_FALSE(map().gameObject().activeSelf());
    RunFrames(2);
    auto* battle = map().battleScreenContainer->GetComponentInChildren<VelkBattle>(true);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->allowRun);
    EXPECT_TRUE(battle->allowCapture);
    EXPECT_TRUE(battle->allowItems);
    EXPECT_FALSE(battle->allowDefeat);
    EXPECT_FALSE(battle->trainerBattle);

    // A won battle: the warden fight pending in the save is recorded, the zoom and the music come back.
    VelkSaveData& save = *VelkSaveData::current;
    save.SetGlobalSwitch(300, true);
    save.temporaryWardenSwitch = 505;
    const int victories = save.victories;
    map().BattleFinished();
    EXPECT_EQ(save.victories, victories + 1);
    EXPECT_TRUE(save.GetGlobalSwitch(505));
    EXPECT_EQ(save.temporaryWardenSwitch, 1);
    EXPECT_EQ(map().zoomContainer->transform().localScale().x, zoom.x);
    EXPECT_EQ(VelkBattle::tutorial, -1);
    EXPECT_FALSE(map().battleScreenContainer);
    EXPECT_TRUE(map().gameObject().activeSelf());
    RunFrames(100);
    EXPECT_FALSE(MusicPlayer::instance->specialAudioSource->isPlaying() &&
                 MusicPlayer::instance->specialAudioSource->volume() > 0.01f);
    // A warden switch out of 100..990 stays pending.
    save.temporaryWardenSwitch = 991;
    map().BattleFinished();
    EXPECT_EQ(save.temporaryWardenSwitch, 991);
}

TEST_F(MapEncounterTest, ALostWildBattleRespawnsOnTheTownHealed) {
    // The town sets the respawn point; the battle is lost on another map.
    DrawMap(kMap, Source21x12());
    StartOn(3, 10, 5);
    MusicPlayer::Generate();
    RunFrames(70);
    VelkSaveData& save = *VelkSaveData::current;
    ASSERT_EQ(save.lastRespawnMapID, 3);
    EXPECT_EQ(save.lastRespawnX, 10);
    EXPECT_EQ(save.lastRespawnY, 5);
    map().TransferToMap(kMap, 4, 4, "LEFT");
    RunFrames(90);
    ASSERT_EQ(map().mapID, kMap);
    auto unit = VelkSaveData::CreateUnit("HOBYN", 12);
    unit->hp = 0;
    save.playerParty.units.push_back(unit);
    save.SetGlobalSwitch(300, false);
    // The battle screen as the hand-over leaves it (no battle is played here).
    map().battleScreenContainer = engine::Ref<engine::GameObject>(engine::GameObject::Create("battle stand-in"));
    map().PseudoDeactivate();
    const int start = frame();
    map().BattleFinished();
    EXPECT_TRUE(map().playerRespawning);
    EXPECT_EQ(player()->animation, "DEFEAT");
    EXPECT_EQ(unit->hp, unit->maxHP);
    RunFrames(190); // 3.17 s
    EXPECT_EQ(map().mapID, kMap);
    while (map().mapID == kMap && frame() - start < 400) {
        RunFrames(1);
    }
    EXPECT_EQ(map().mapID, 3);
    EXPECT_NEAR(frame() - start, 3.2 * 60, 3);
    RunFrames(60);
    EXPECT_EQ(player()->x, 10);
    EXPECT_EQ(player()->y, 5);
    EXPECT_EQ(player()->direction, "DOWN");
    EXPECT_FALSE(map().playerRespawning);
}

TEST_F(MapEncounterTest, ARespawnPointThatCannotBeBuiltSendsThePlayerHome) {
    DrawMap(kMap, Source21x12());
    StartOn(kMap, 4, 4);
    MusicPlayer::Generate();
    RunFrames(90);
    VelkSaveData& save = *VelkSaveData::current;
    save.lastRespawnMapID = 4242; // a map the game does not have
    save.lastRespawnX = 3;
    save.lastRespawnY = 3;
    save.SetGlobalSwitch(300, false);
    map().battleScreenContainer = engine::Ref<engine::GameObject>(engine::GameObject::Create("battle stand-in"));
    map().PseudoDeactivate();
    map().BattleFinished();
    RunFrames(260);
    EXPECT_EQ(map().mapID, 1);
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->x, 15);
    EXPECT_EQ(player()->y, 5);
    EXPECT_FALSE(map().playerRespawning);
}

TEST_F(MapEncounterTest, ThePetRestsOneTileBehindAfterThreeSteps) {
    DrawMap(kMap, Source21x12());
    auto save = std::make_shared<VelkSaveData>();
    save->mapID = kMap;
    save->playerX = 5;
    save->playerY = 5;
    save->petBodyName = "PETS/FROPIT";
    VelkSaveData::current = save;
    LoadScene(VelkMap::SceneName());
    RunFrames(70);
    VelkEvent* pet = map().eventForID(-1);
    ASSERT_NE(pet, nullptr);
    // Facing down with a free tile above: the pet starts above the player, facing it.
    EXPECT_EQ(pet->x, 5);
    EXPECT_EQ(pet->y, 6);
    for (int step = 0; step < 3; ++step) {
        map().joystickMoved(6);
        RunFrames(12);
    }
    RunFrames(60);
    pet = map().eventForID(-1);
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(player()->x, 8);
    EXPECT_EQ(pet->x, 7);
    EXPECT_EQ(pet->y, 5);
    EXPECT_EQ(pet->direction, "RIGHT");
    EXPECT_EQ(map().queuedPetMovements.size(), 1u);
}

TEST_F(MapEncounterTest, WalkerPathThirteenLoops) {
    DrawMap(kMap, Source21x12(),
            R"({"2": {"X": 10, "Y": 8, "NAME": "walker&13", "PAGES": [{"BODY": "FILLERS/1/1", "TRIGGER": "ACTION",
                "VISIBLE": true}]}})");
    StartOn(kMap, 2, 2);
    VelkEvent* walker = map().eventForID(2);
    ASSERT_NE(walker, nullptr);
    std::vector<int> xs{10};
    for (int i = 0; i < 60 * 9; ++i) {
        if (walker->x != xs.back()) {
            xs.push_back(walker->x);
        }
        RunFrames(1);
    }
    // Four left, four right, and again from the start.
    const std::vector<int> expected = {10, 9, 8, 7, 6, 7, 8, 9, 10, 9, 8, 7, 6, 7, 8, 9, 10};
    ASSERT_GE(xs.size(), 12u);
    EXPECT_EQ(std::vector<int>(xs.begin(), xs.begin() + 12), std::vector<int>(expected.begin(), expected.begin() + 12));
    // The player standing on its next tile holds it there.
    player()->ChangePosition(walker->x + 1, walker->y);
    RunFrames(60);
    const int held = walker->x;
    RunFrames(60);
    EXPECT_EQ(walker->x, held);
}

TEST_F(MapEncounterTest, ATamerSeesAlongItsLineWithinRange) {
    DrawMap(kMap, Source21x12(),
            R"({"5": {"X": 5, "Y": 8, "NAME": "tamer @3,930@", "PAGES": [{"BODY": "TAMERS/1", "TRIGGER": "ACTION",
                "VISIBLE": true, "DEFAULT-DIRECTION": "DOWN",
                "COMMANDS": [{"TYPE": "CONTROL-SWITCHES", "ID": 930, "VALUE": true}]}]}})");
    StartOn(kMap, 5, 4);
    RunFrames(5);
    EXPECT_FALSE(VelkSaveData::current->GetGlobalSwitch(930)); // (5, 4) is four tiles away
    for (const auto& [x, y] : {std::pair{6, 7}, std::pair{5, 9}}) {
        player()->ChangePosition(x, y);
        RunFrames(5);
        EXPECT_FALSE(VelkSaveData::current->GetGlobalSwitch(930)) << x << "," << y;
    }
    player()->ChangePosition(5, 5);
    RunFrames(30);
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(930));
    EXPECT_EQ(player()->direction, "UP");
}

TEST_F(MapEncounterTest, TheShowcaseBattleNeverMakesASevenUnitParty) {
    StartOnGrass(kMap, 4, 4);
    auto& party = VelkSaveData::current->playerParty.units;
    for (int i = 0; i < 6; ++i) {
        party.push_back(VelkSaveData::CreateUnit("HOBYN", 5 + i));
    }
    const auto last = party.back();
    map().TrailerWildBattle();
    EXPECT_EQ(party.size(), 6u);
    EXPECT_EQ(party.front()->name, "VULAZY");
    ASSERT_FALSE(VelkSaveData::current->playerHatchery.empty());
    EXPECT_EQ(VelkSaveData::current->playerHatchery.back(), last);
    ASSERT_NE(map().incomingEnemyPartyForBattle, nullptr);
    EXPECT_EQ(map().incomingEnemyPartyForBattle->units.front()->name, "BERAWN");
}

} // namespace
