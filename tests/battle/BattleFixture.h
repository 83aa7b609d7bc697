// A headless world in which battles are opened as the map opens them, through a stand-in opener that
// records the return calls: the game state's tables, the battle's tables, the music player, the
// registered templates and a live save whose party and items each test sets up.
#pragma once

#include "battle/BattleOpener.h"
#include "battle/VelkBattle.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestEdition.h"

struct SkillDatabaseEntry;

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Plays the map's part: hands over rules and the enemy party, counts the return calls.
class StandInOpener : public BattleOpener {
public:
    Rules rules;
    std::shared_ptr<Party> party = std::make_shared<Party>();
    int finished = 0;
    int finishedFromCapture = 0;
    int finishedFromEvolution = 0;
    int topMenuHidden = 0;
    // Whether story switch 300 was on at each BattleFinished call.
    std::vector<bool> switch300AtFinish;

    Rules TakeRules() override;
    std::shared_ptr<Party> IncomingEnemyParty() override { return party; }
    void HideTopMenu() override { ++topMenuHidden; }
    void BattleFinished() override;
    void BattleFinishedFromCapture() override { ++finishedFromCapture; }
    void BattleFinishedFromEvolution() override { ++finishedFromEvolution; }
};

class BattleFixture : public HeadlessFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh unit of `species` at `level` (the unit factory's stats and skills).
    static std::shared_ptr<Unit> MakeUnit(const std::string& species, int level);
    // Replaces the live party.
    void SetParty(std::vector<std::shared_ptr<Unit>> units);
    void SetEnemies(std::vector<std::shared_ptr<Unit>> units);

    // Instantiates the battle container as the map does (phone layout unless `tablet`) and lets its
    // start-up run; the clock then stands at 0 s of the battle.
    VelkBattle& OpenBattle(bool trainer = false, bool tablet = false);
    // A wild battle of a GNOB against a HOBYN at the levels given, opened and run until the player may act.
    VelkBattle& OpenWildAtThePlayersTurn(int playerLevel = 12, int enemyLevel = 8);
    // A unit of `species` at `level` that knows only `skill`, with the stats given.
    static std::shared_ptr<Unit> Fighter(const std::string& species, int level, int skill, int hp, int attack,
                                         int defense);
    // The first skill id that `wanted` accepts, and a damaging skill that always lands and does nothing else.
    static int FindSkill(const std::function<bool(const SkillDatabaseEntry&)>& wanted);
    static int PlainHit();
    // Runs whole frames for `seconds` of game time.
    void RunSeconds(float seconds);
    // Runs frames until `done` holds, for `limit` seconds at most; whether it holds.
    template <class Done> bool RunUntil(Done done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) {
            RunFrames(1);
        }
        return done();
    }
    // Whether the battle shows the player's actions.
    bool PlayerMayAct() const { return battle && Shown(battle->actionsBox); }
    // Seconds since the battle started.
    float BattleTime() const;

    // Seeds the engine generator with the first seed from 77 whose capture draw (0 to 100) beats `chance`,
    // so that the next silver trap misses.
    static void SeedForAMissedThrow(float chance);

    static bool Shown(const engine::Ref<engine::GameObject>& object);
    static bool Shown(const engine::Ref<engine::Image>& image);

    StandInOpener opener;
    // The edition a test chose; the phone's again when the test ends.
    TestEdition edition;
    engine::Ref<VelkBattle> battle;
    int openedAtFrame = 0;
};
