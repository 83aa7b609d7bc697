/*
 * Checks how NATIVE-CALL texts are matched to keywords and what the matched keywords do to the
 * game. The first two tests need no scene: they ask Find which entry of each list a text meets and
 * whether each keyword has a handler of its own. The others load the map scene, give a script to a
 * new event, step it one frame at a time until it has nothing left to run, and then read the save,
 * the map's pending battle or the recorded links. A test that wants shifted battle levels must
 * call Remote before it runs its script.
 */
#include "events/script/ScriptKeywords.h"

#include "core/model/Inventory.h"
#include "core/model/VelkEnemyParties.h"
#include "engine/input/SystemLinks.h"
#include "engine/random/Random.h"
#include "engine/services/RemoteConfigCache.h"
#include "engine/services/ScriptedRemoteConfig.h"
#include "events/script/FindItemTable.h"
#include "overworld/OverworldTemplates.h"
#include "overworld/VelkMap.h"
#include "platform/VelkPages.h"
#include "tests/overworld/MapEventsFixture.h"

#include <set>

namespace {

// A list without a hit compares as "-", so the tables below can state it as text.
std::string Acting(const ScriptKeywords::Keyword* keyword) {
    return keyword ? keyword->name : "-";
}

TEST(ScriptKeywordsMatching, TextsMeetTheKeywordsOfEachListInOrder) {
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    // Several texts begin with more than one keyword: "BATTLE_DYNAMIC,X" also starts with BATTLE,
    // and "FADE_IN_BGM_NEW,X-FIELD,2" with FADE_IN_BGM, and the longer one must win. "CREDITSX"
    // shows that a prefix needs no comma after it, "SAVE_GAME,1" that an exact keyword takes no
    // arguments.
    const Case cases[] = {
        {"CREDITSX", "-", "CREDITS"},
        {"SAVE_GAME,1", "-", "-"},
        {"SAVE_GAME", "SAVE_GAME", "-"},
        {"BATTLE_DYNAMIC,X", "-", "BATTLE_DYNAMIC"},
        {"BATTLE,X", "-", "BATTLE"},
        {"FADE_IN_BGM_NEW,X-FIELD,2", "-", "FADE_IN_BGM_NEW"},
        {"FADE_IN_BGM,X-FIELD,2", "-", "FADE_IN_BGM"},
        {"PREPARE_DUZIV", "PREPARE_DUZIV", "PREPARE_DUZIV"},
        {"PREPARE_DUZIV,6", "-", "PREPARE_DUZIV"},
        {"SPAWN_LEAVES_GENERATOR_INTENSE", "-", "SPAWN_LEAVES_GENERATOR_INTENSE"},
        {"KILL_FRAME_ANIMATION,LOOP", "-", "KILL_FRAME_ANIMATION"},
        {"STOP_EVENT_ANIMATION,1,2", "STOP_EVENT_ANIMATION", "-"},
        {"WARP_TOTEM,1", "-", "-"},
        {"NOTHING_AT_ALL", "-", "-"},
    };
    for (const Case& c : cases) {
        const ScriptKeywords::Match match = ScriptKeywords::Find(c.text);
        EXPECT_EQ(Acting(match.first), c.first) << c.text;
        EXPECT_EQ(Acting(match.second), c.second) << c.text;
    }
    // Trimming and upper-casing let scripts write keywords in lower case, as get_gold below does.
    EXPECT_EQ(ScriptKeywords::Normalize("  credits \n"), "CREDITS");
    // Splitting trims nothing and keeps empty parts, so an argument stays at its position even
    // when the one before it is blank.
    EXPECT_EQ(ScriptKeywords::Split("A, B,,C"), (std::vector<std::string>{"A", " B", "", "C"}));
}

TEST(ScriptKeywordsMatching, EveryKeywordReachesItsOwnHandler) {
    ASSERT_EQ(ScriptKeywords::FirstList().size(), 30u);
    ASSERT_EQ(ScriptKeywords::SecondList().size(), 72u);
    std::set<ScriptKeywords::Handler> handlers;
    for (const auto& keyword : ScriptKeywords::FirstList()) {
        // The bare keyword of the first list also meets the second list only for PREPARE_DUZIV.
        const ScriptKeywords::Match match = ScriptKeywords::Find(keyword.name);
        // The address is compared, not the name, so another entry that takes the text first shows
        // as a failure.
        EXPECT_EQ(match.first, &keyword) << keyword.name;
        EXPECT_EQ(match.second != nullptr, std::string(keyword.name) == "PREPARE_DUZIV") << keyword.name;
        handlers.insert(keyword.handler);
    }
    for (const auto& keyword : ScriptKeywords::SecondList()) {
        // A prefix keyword is tried with an argument behind it; an exact one would no longer match
        // and is tried bare.
        const std::string text = std::string(keyword.name) + (keyword.exact ? "" : ",1");
        const ScriptKeywords::Match match = ScriptKeywords::Find(text);
        EXPECT_EQ(match.second, &keyword) << keyword.name;
        handlers.insert(keyword.handler);
    }
    // The set folds handlers used twice, so 102, the 30 and 72 entries together, means that no two
    // keywords share one.
    EXPECT_EQ(handlers.size(), 102u);
}

class ScriptKeywordsTest : public MapEventsFixture {
protected:
    void SetUp() override {
        MapEventsFixture::SetUp();
        Inventory::load();
        OverworldTemplates::Register();
        LoadScene(VelkMap::kSceneName);
        // A fatal failure here keeps the test body from running, and the bodies use
        // VelkMap::instance without checking it.
        ASSERT_TRUE(VelkMap::instance);
    }
    void TearDown() override {
        // Takes away the configuration a test may have installed, so its level offset does not
        // reach the next test.
        engine::RemoteConfig::Install(nullptr);
        MapEventsFixture::TearDown();
    }
    // The remote configuration of this run holds `document`.
    static void Remote(const std::string& document) {
        std::string error;
        const auto parsed = engine::RemoteConfigDocument::Parse(document, error);
        ASSERT_TRUE(parsed) << error;
        ASSERT_TRUE(engine::RemoteConfigCache::Store(*parsed));
        engine::RemoteConfig::Install(std::make_unique<engine::ScriptedRemoteConfig>());
        // The parties are loaded last, once the new configuration is stored and installed.
        VelkEnemyParties::Load();
    }
    void RunScript(const std::string& commands) {
        VelkEvent* ev = MakeEventWithScript(5, "FILLERS/1/1", commands);
        // ExecuteCommands returns false when the script has nothing more to run. The limit of 100
        // frames keeps a script that never finishes from hanging the test.
        for (int i = 0; i < 100 && ev->ExecuteCommands(); ++i) {
            RunFrames(1);
        }
    }
    // The text goes into the JSON as it is, so it must not hold quotes or backslashes.
    static std::string Call(const std::string& text) { return R"({"TYPE": "NATIVE-CALL", "TEXT": ")" + text + R"("})"; }
};

TEST_F(ScriptKeywordsTest, StoryKeywordsChangeTheSaveAndDynamicBattlesFollowTheOffset) {
    Remote(R"({"system-difficulty-offset": 150})");
    VelkSaveData& save = *VelkSaveData::current;
    // The three units cover the cases of the party rebirth: high enough, too low, and high enough
    // but already reborn once.
    save.playerParty.units.push_back(VelkSaveData::CreateUnit("VULPEP", 55));
    save.playerParty.units.push_back(VelkSaveData::CreateUnit("VULAZY", 12));
    save.playerParty.units.push_back(VelkSaveData::CreateUnit("VULPEP", 60, 1));
    const auto pickup = FindItemTable::Pickups()[2];
    RunScript("[" + Call("GET_GOLD,250") + "," + Call("get_gold,-50") + "," + Call("ITEM,POTION,3") + "," +
              Call("ITEM,GOLDEN_ZARNBOX,1") + "," + Call("ITEM,NO_SUCH_THING,2") + "," +
              Call("FIND_ITEM,DIAMONDS,4," + std::to_string(pickup.id)) + "," + Call("FIND_ITEM,DIAMONDS,4,123456789") +
              "," + Call("FIND_ITEM,REPEL,5") + "," + Call("BATTLE_DYNAMIC,GRUNDA-MINES,X-BATTLE-BOSS") + "," +
              Call("PERFORM_PARTY_REBIRTH") + "]");

    // 250 gained and 50 taken away: a negative amount is allowed.
    EXPECT_EQ(save.coins, 200);
    EXPECT_EQ(Inventory::amount("POTION"), 3);
    EXPECT_EQ(Inventory::amount("REPEL"), 1);
    EXPECT_EQ(save.goldenBoxes, 1);
    EXPECT_EQ(save.freeGoldenBoxes, 1);
    // The expected figure is the one the table holds for this pickup. The second FIND_ITEM, whose
    // id is not meant to be in the table, must add nothing to it.
    EXPECT_EQ(save.diamonds, pickup.diamonds);

    VelkMap& map = *VelkMap::instance;
    ASSERT_TRUE(map.incomingEnemyPartyForBattle);
    EXPECT_EQ(map.incomingBattleBGM, "X-BATTLE-BOSS");
    EXPECT_TRUE(map.incomingBattleAllowRun && map.incomingBattleAllowCapture && map.incomingBattleAllowItems);
    EXPECT_FALSE(map.incomingBattleAllowDefeat);
    const auto boss = VelkEnemyParties::Get("GRUNDA-MINES");
    for (std::size_t i = 0; i < map.incomingEnemyPartyForBattle->units.size(); ++i) {
        const Unit& unit = *map.incomingEnemyPartyForBattle->units[i];
        // The offset of 150 carries the boss past the top level: levels stop at 99 and each unit
        // comes with one rebirth.
        EXPECT_EQ(unit.level, 99);
        EXPECT_EQ(unit.rebirths, 1);
        EXPECT_EQ(unit.hp, unit.maxHP);
        EXPECT_GE(unit.maxHP, boss->units[i]->maxHP);
    }
    // The template itself is never changed.
    EXPECT_EQ(boss->units[0]->level, 50);

    // Level 55 without a rebirth starts again at level 5 as its first stage; the rest stay.
    ASSERT_EQ(save.playerParty.units.size(), 3u);
    EXPECT_EQ(save.playerParty.units[0]->name, "VULAZY");
    EXPECT_EQ(save.playerParty.units[0]->level, 5);
    EXPECT_EQ(save.playerParty.units[0]->rebirths, 1);
    EXPECT_EQ(save.playerParty.units[1]->level, 12);
    EXPECT_EQ(save.playerParty.units[2]->level, 60);
}

TEST_F(ScriptKeywordsTest, TheStoreKeywordHandsTheStorePageToTheSystem) {
    engine::SystemLinks::Reset();
    RunScript("[" + Call("OPEN_ITUNES") + "]");
    // The whole list is compared, so a second link opened by the same script would fail too.
    EXPECT_EQ(engine::SystemLinks::opened(), std::vector<std::string>{VelkPages::Current().storePage});
}

TEST_F(ScriptKeywordsTest, ADynamicBattleBelowLevelOneKeepsTheBossHitPoints) {
    Remote(R"({"system-difficulty-offset": -150})");
    RunScript("[" + Call("BATTLE_DYNAMIC,GRUNDA-MINES") + "]");
    const Party& enemy = *VelkMap::instance->incomingEnemyPartyForBattle;
    // The negative offset would take the level below one, where it stops, while the hit points
    // stay at the boss's 3000 instead of shrinking with the level.
    EXPECT_EQ(enemy.units[0]->level, 1);
    EXPECT_EQ(enemy.units[0]->maxHP, 3000);
    EXPECT_EQ(enemy.units[0]->hp, 3000);
}

TEST_F(ScriptKeywordsTest, RebirthChecksAndRandomSwitchesAtTheirEnds) {
    VelkSaveData& save = *VelkSaveData::current;
    // An empty party has nobody to be reborn, which turns 224 on and 225 off. With a unit at level
    // 50 the same call turns both round, so it writes both switches each time.
    RunScript("[" + Call("PERFORM_REBIRTH_CHECK") + "]");
    EXPECT_TRUE(save.GetGlobalSwitch(224));
    EXPECT_FALSE(save.GetGlobalSwitch(225));
    save.playerParty.units.push_back(VelkSaveData::CreateUnit("VULPEP", 50));
    RunScript("[" + Call("PERFORM_REBIRTH_CHECK") + "]");
    EXPECT_FALSE(save.GetGlobalSwitch(224));
    EXPECT_TRUE(save.GetGlobalSwitch(225));

    int on100 = 0;
    for (int i = 0; i < 100; ++i) {
        RunScript("[" + Call("RANDOMIZE_SWITCH,61,100") + "]");
        on100 += save.GetGlobalSwitch(61) ? 1 : 0;
    }
    EXPECT_EQ(on100, 100);
    // The switch is on when the draw from 0 to 99 is at most the percent: a state whose next draw is
    // exactly the percent turns it on, one a step above turns it off.
    for (const int percent : {0, 37, 98}) {
        for (const int above : {0, 1}) {
            engine::Random::InitState(percent * 7 + above);
            engine::Random::State state = engine::Random::GetState();
            while (engine::Random::Range(0, 100) != percent + above) {
                state = engine::Random::GetState();
            }
            // `state` was taken before the draw that gave the wanted number, so restoring it makes
            // the next draw give that number again. Nothing may draw between here and the command.
            engine::Random::SetState(state);
            // Set to the opposite of the expected outcome, so the check passes only if the command
            // writes the switch.
            save.SetGlobalSwitch(62, above == 1);
            RunScript("[" + Call("RANDOMIZE_SWITCH,62," + std::to_string(percent)) + "]");
            EXPECT_EQ(save.GetGlobalSwitch(62), above == 0) << percent << (above ? " drawn one above" : " drawn");
        }
    }
}

TEST_F(ScriptKeywordsTest, ShortOrMalformedCallsDoNothingAndTheScriptGoesOn) {
    VelkSaveData& save = *VelkSaveData::current;
    // The calls lack an argument, give a word for a number, or name something that does not exist.
    // The switch command at the end shows that the script got past them all.
    RunScript("[" + Call("GET_GOLD") + "," + Call("GET_GOLD,many") + "," + Call("FIND_ITEM,COINS,3") + "," +
              Call("BATTLE,NO-SUCH-PARTY") + "," + Call("GFX,../../etc/passwd,0,0,1,1,0.1,false,true,true") + "," +
              R"({"TYPE": "CONTROL-SWITCHES", "ID": 70, "VALUE": true})" + "]");
    EXPECT_EQ(save.coins, 0);
    EXPECT_FALSE(VelkMap::instance->incomingEnemyPartyForBattle);
    EXPECT_TRUE(save.GetGlobalSwitch(70));
}

} // namespace
