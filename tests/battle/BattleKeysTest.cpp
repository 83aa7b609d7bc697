// The desktop edition's battle played with the keys alone: the party menu, the run prompt and the trap
// selector open and close from the actions row, a party slot is chosen, the chosen skill is remembered, and a
// skill the unit cannot pay for rests at once. Keys go through the input path with the game's cursor holder.
#include "content/skills/SkillDatabaseEntry.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/DesktopCursorHolder.h"

#include <gtest/gtest.h>

namespace {

class BattleKeysTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        edition.Select(true);
        MakeDesktopCursorHolder();
    }

    void Press(engine::Key key) {
        input().TapKey(frame() + 1, key);
        RunFrames(2);
    }
    void Press(engine::Key key, int times) {
        for (int i = 0; i < times; ++i) {
            Press(key);
        }
    }
    // A wild battle of the party given against a sturdy HOBYN, run until the player may act.
    VelkBattle& OpenAtThePlayersTurn(std::vector<std::shared_ptr<Unit>> party) {
        SetParty(std::move(party));
        SetEnemies({Fighter("HOBYN", 20, PlainHit(), 900, 10, 900)});
        VelkBattle& b = OpenBattle();
        EXPECT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 3));
        RunFrames(1);
        return b;
    }
    std::shared_ptr<Unit> Sturdy() const { return Fighter("GNOB", 20, PlainHit(), 900, 10, 900); }
};

TEST_F(BattleKeysTest, MenusOpenAndCloseFromTheActionsRowAndRunningAwayEndsTheBattle) {
    VelkBattle& b = OpenAtThePlayersTurn({Sturdy(), Sturdy()});
    ASSERT_EQ(b.steamCursorIndex, 0);
    struct Step {
        engine::Key key;
        int times;
        int index;                                   // the cursor's place afterwards
        const char* location;                        // where the cursor shows
        const engine::Ref<engine::GameObject>* open; // the layer open afterwards, or none
    };
    const Step steps[] = {
        {engine::Key::RightArrow, 6, 6, "battle_main_6", nullptr},
        {engine::Key::Return, 1, 20, "battle_party_selector", &b.partyMenu},
        {engine::Key::RightArrow, 1, 21, "battle_party_selector", &b.partyMenu},
        {engine::Key::Escape, 1, 6, "battle_main_6", nullptr},
        {engine::Key::LeftArrow, 2, 4, "battle_main_4", nullptr},
        {engine::Key::Return, 1, 10, "battle_main_10", &b.zarnTrapSelector},
        {engine::Key::RightArrow, 1, 11, "battle_main_11", &b.zarnTrapSelector},
        {engine::Key::Escape, 1, 4, "battle_main_4", nullptr},
        {engine::Key::RightArrow, 3, 7, "battle_main_7", nullptr},
        {engine::Key::Return, 1, 31, "battle_main_31", &b.runScreen},
        {engine::Key::Escape, 1, 7, "battle_main_7", nullptr},
        {engine::Key::Return, 1, 31, "battle_main_31", &b.runScreen},
        {engine::Key::LeftArrow, 1, 30, "battle_main_30", &b.runScreen},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.location);
        Press(step.key, step.times);
        EXPECT_EQ(b.steamCursorIndex, step.index);
        EXPECT_TRUE(VelkSteam::IsCursor(step.location));
        for (const auto* layer : {&b.partyMenu, &b.zarnTrapSelector, &b.runScreen}) {
            EXPECT_EQ(Shown(*layer), layer == step.open);
        }
    }
    // Yes on the run prompt: the cursor goes and the battle ends as a run does.
    Press(engine::Key::Return);
    EXPECT_EQ(b.steamCursorIndex, -1);
    EXPECT_FALSE(VelkSteam::currentCursorLocation);
    ASSERT_TRUE(RunUntil([&] { return opener.finished > 0; }, 6));
}

TEST_F(BattleKeysTest, ActionOnAPartySlotBringsThatUnitOut) {
    VelkBattle& b = OpenAtThePlayersTurn({Sturdy(), Sturdy(), Sturdy()});
    Press(engine::Key::RightArrow, 6);
    Press(engine::Key::Return);
    ASSERT_TRUE(Shown(b.partyMenu));
    // Down moves a row of two: the third unit.
    Press(engine::Key::DownArrow);
    EXPECT_EQ(b.steamCursorIndex, 22);
    Press(engine::Key::Return);
    EXPECT_FALSE(Shown(b.partyMenu));
    EXPECT_EQ(b.steamCursorIndex, -1);
    EXPECT_FALSE(VelkSteam::currentCursorLocation);
    EXPECT_TRUE(RunUntil([&] { return b.playerMonsterIndex == 2; }, 3)) << "the third unit never came out";
}

TEST_F(BattleKeysTest, TheCursorComesBackToTheSkillLastChosen) {
    std::shared_ptr<Unit> unit = Sturdy();
    unit->skills = {PlainHit(), 0, PlainHit(), 0};
    VelkBattle& b = OpenAtThePlayersTurn({unit});
    Press(engine::Key::RightArrow, 2);
    Press(engine::Key::Return);
    EXPECT_FALSE(Shown(b.actionsBox));
    ASSERT_TRUE(RunUntil([&] { return PlayerMayAct(); }, 12));
    RunFrames(1);
    EXPECT_EQ(b.steamCursorIndex, 2);
    EXPECT_TRUE(VelkSteam::IsCursor("battle_main_2"));
}

TEST_F(BattleKeysTest, ASkillTheUnitCannotPayForRestsWithoutAsking) {
    const int costly = FindSkill([](const SkillDatabaseEntry& s) { return s.cost > 0; });
    std::shared_ptr<Unit> unit = Fighter("GNOB", 20, costly, 900, 10, 900);
    unit->mp = 0;
    VelkBattle& b = OpenAtThePlayersTurn({unit});
    Press(engine::Key::Return);
    EXPECT_FALSE(Shown(b.restingScreen));
    EXPECT_FALSE(Shown(b.actionsBox));
    EXPECT_GT(unit->mp, 0);
}

} // namespace
