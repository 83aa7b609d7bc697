// End to end, headless, with the real battle: the player walks into the grass of map 4, fights the wild
// encounter to victory through the battle's own buttons, meets a second one and captures it, comes back
// to the map each time, walks the road south into the town, and the autosave of that load (read back from
// the save file) holds the experience, the new unit and the place.
#include "battle/BattleTemplates.h"
#include "battle/VelkBattle.h"
#include "battle/VelkCapture.h"
#include "content/skills/SkillDatabase.h"
#include "effects/EffectTemplates.h"
#include "menus/VelkInventory.h"
#include "overworld/field/VelkGrass.h"
#include "platform/premium/VelkPremium.h"
#include "services/music/MusicPlayer.h"
#include "tests/overworld/MapWorld.h"
#include "tests/support/BattleContentLoad.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kUp = 8;
constexpr int kDown = 2;
constexpr int kRight = 6;

class MapBattleEndToEndTest : public MapWorld {
protected:
    void SetUp() override {
        MapWorld::SetUp();
        LoadBattleTables();
        EffectTemplates::Register();
        BattleTemplates::Register();
        VelkInventory::Register();
        VelkPremium::Register();
    }

    template <class Done> bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            RunFrames(1);
        }
        return done();
    }
    void Tap() {
        input().Tap(frame() + 1, {667, 375});
        RunFrames(3);
    }
    void Step(int direction) {
        map().joystickMoved(direction);
        RunFrames(14);
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    VelkBattle* Battle() {
        return map().battleScreenContainer ? map().battleScreenContainer->GetComponentInChildren<VelkBattle>(true)
                                           : nullptr;
    }
    static VelkCapture* CaptureScreen() {
        engine::GameObject* root = engine::GameObject::Find("VelkCapture");
        return root ? root->GetComponent<VelkCapture>() : nullptr;
    }
    // The first damaging skill that always lands and does nothing else.
    static int PlainHit() {
        for (int id = 1; id <= 139; ++id) {
            const SkillDatabase::Entry s = SkillDatabase::get(id);
            if (s && s->hurtOther && s->power >= 40 && s->hurtOtherAccuracy >= 100 && s->statusEffect.empty() &&
                s->buffers.empty() && s->healConstant == 0 && s->healPercentage == 0 && !s->jump && s->cost <= 10) {
                return id;
            }
        }
        ADD_FAILURE() << "no plain hit";
        return 1;
    }

    // Standing on (7, 6) below the tall grass: steps up onto (7, 7), which shakes, until a battle opens
    // (a rolled rareness category with nobody in this region opens none: the player steps out and in again).
    void WalkIntoTheGrass() {
        for (int attempt = 0; attempt < 30 && !map().enteringBattleScene; ++attempt) {
            if (player()->y == 7) {
                Step(kDown);
            }
            ASSERT_EQ(player()->x, 7);
            ASSERT_EQ(player()->y, 6);
            VelkGrass* grass = map().GrassAt(7, 7);
            ASSERT_NE(grass, nullptr);
            grass->containsWildZarnling = true;
            Step(kUp);
        }
        ASSERT_TRUE(map().enteringBattleScene);
        ASSERT_TRUE(
            RunUntil([&] { return Battle() && Battle()->enemyParty && !Battle()->enemyParty->units.empty(); }, 3));
        EXPECT_FALSE(map().gameObject().activeSelf());
    }
    bool BackOnTheMap() { return !map().battleScreenContainer && map().gameObject().activeSelf(); }
};

TEST_F(MapBattleEndToEndTest, GrassFightCaptureReturnAndTheAutosaveHoldsIt) {
    StartOn(4, 7, 6);
    MusicPlayer::Generate();
    VelkSaveData& save = *VelkSaveData::current;
    save.SetGlobalSwitch(9, true); // past the grass tutorial
    std::shared_ptr<Unit> fighter = VelkSaveData::CreateUnit("GNOB", 30);
    ASSERT_NE(fighter, nullptr);
    fighter->skills = {PlainHit(), 0, 0, 0};
    fighter->hp = fighter->maxHP = 900;
    fighter->attack = 400;
    fighter->defense = 300;
    fighter->mp = fighter->maxMP = 200;
    save.playerParty.units = {fighter};
    save.SetGoldenTraps(1);
    map().CheckForEventPageRequirements();
    RunFrames(70);

    // The first encounter, fought to victory with scripted presses.
    WalkIntoTheGrass();
    const int levelBefore = fighter->level;
    const int expBefore = fighter->exp;
    const int victories = save.victories;
    VelkBattle* battle = Battle();
    ASSERT_NE(battle, nullptr);
    const std::string firstSpecies = battle->enemyParty->units.front()->name;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Shown(battle->actionsBox)) {
                battle->SkillButtonPressed(0);
            }
            return Shown(battle->postBattleScreen);
        },
        120));
    EXPECT_TRUE(save.GetGlobalSwitch(VelkBattle::kBattleWonSwitch));
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Battle()) {
                Battle()->PostBattleNextButtonPressed();
            }
            return BackOnTheMap();
        },
        30));
    EXPECT_TRUE(fighter->level > levelBefore || fighter->exp > expBefore) << firstSpecies;
    EXPECT_EQ(save.victories, victories + 1);
    EXPECT_EQ(player()->x, 7);
    EXPECT_EQ(player()->y, 7);
    RunFrames(60);

    // The second encounter, caught with the golden trap and put into the party.
    WalkIntoTheGrass();
    battle = Battle();
    ASSERT_NE(battle, nullptr);
    const std::shared_ptr<Unit> wild = battle->enemyParty->units.front();
    ASSERT_TRUE(RunUntil([&] { return Shown(battle->actionsBox); }, 5));
    battle->CaptureButtonPressed();
    battle->ZarnTrapGoldenPressed();
    ASSERT_TRUE(RunUntil([&] { return Battle() && Shown(Battle()->zarnTrapNotification); }, 14));
    EXPECT_TRUE(battle->capturedEnemyMonster);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return CaptureScreen() != nullptr; }, 4));
    VelkCapture* screen = CaptureScreen();
    ASSERT_TRUE(RunUntil([&] { return screen->partyButton->gameObject().activeSelf(); }, 5));
    RunFrames(90);
    screen->PartyButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return screen->zarnlingStored; }, 2));
    ASSERT_TRUE(RunUntil(
        [&] {
            if (CaptureScreen()) {
                Tap();
            }
            return BackOnTheMap();
        },
        10));
    const auto& units = save.playerParty.units;
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0], fighter);
    EXPECT_EQ(units[1], wild);
    EXPECT_TRUE(save.HasCapturedZarnling(wild->name));
    EXPECT_EQ(save.GetGoldenTraps(), 0);
    RunFrames(60);

    // The road south: two steps right, six down onto the town road.
    Step(kRight);
    Step(kRight);
    Step(kDown);
    ASSERT_EQ(player()->x, 9);
    for (int step = 0; step < 6 && map().mapID == 4; ++step) {
        Step(kDown);
    }
    ASSERT_TRUE(RunUntil([&] { return map().mapID == 3; }, 3));
    RunFrames(30);

    // The autosave of that load, read back from the save file.
    ASSERT_TRUE(VelkSaveData::CheckSaveDataExists());
    const std::shared_ptr<VelkSaveData> stored = VelkSaveData::RetrieveSavedData();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->mapID, 3);
    EXPECT_EQ(stored->playerX, map().eventForID(0)->x);
    EXPECT_EQ(stored->playerY, map().eventForID(0)->y);
    ASSERT_EQ(stored->playerParty.units.size(), 2u);
    EXPECT_EQ(stored->playerParty.units[0]->name, fighter->name);
    EXPECT_EQ(stored->playerParty.units[0]->level, fighter->level);
    EXPECT_EQ(stored->playerParty.units[0]->exp, fighter->exp);
    EXPECT_EQ(stored->playerParty.units[1]->name, wild->name);
    EXPECT_EQ(stored->playerParty.units[1]->level, wild->level);
    EXPECT_TRUE(stored->HasCapturedZarnling(wild->name));
    EXPECT_EQ(stored->victories, save.victories);
    EXPECT_EQ(stored->GetGoldenTraps(), 0);
    EXPECT_TRUE(stored->GetGlobalSwitch(9));
}

} // namespace
