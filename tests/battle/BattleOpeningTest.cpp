// A battle opened by a stand-in map: the hand-over, both summons with their timings, the first turn.
#include "battle/BattleEffects.h"
#include "battle/BattleScreens.h"
#include "content/skills/SkillDatabase.h"
#include "effects/tables/MonsterDisplacements.h"
#include "engine/codec/Utf8.h"
#include "engine/ui/Text.h"
#include "services/text/GameStrings.h"
#include "tests/battle/BattleFixture.h"

#include <gtest/gtest.h>

namespace {

class BattleOpeningTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Has to be in place before OpenBattle to catch the earliest effects. It captures this
        // fixture, which is why TearDown clears it.
        BattleEffects::observer = [this](int id, bool) { effects.push_back({id, BattleTime()}); };
        SetParty({MakeUnit("GNOB", 12)});
        SetEnemies({MakeUnit("HOBYN", 8)});
    }
    void TearDown() override {
        BattleEffects::observer = nullptr;
        BattleFixture::TearDown();
    }

    struct Played {
        int id;
        float at;
    };
    std::vector<Played> effects;

    // Runs until `done` holds (at most `limit` seconds) and returns the battle time it first held.
    template <class Done> float TimeWhen(Done done, float limit = 6) {
        // The condition is tested before a frame is run, so one that already holds returns the
        // present time. A timeout gives -1, which no expected time here comes near.
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) {
            RunFrames(1);
        }
        return done() ? BattleTime() : -1;
    }
    engine::GameObject* Trap() const {
        // Looked up by name at each call rather than kept, so the result turns null once the trap
        // has left the panel.
        return battle ? BattleScreens::FindObject(*battle->topAnimationsPanel, "EnemyZarnTrap") : nullptr;
    }
};

TEST_F(BattleOpeningTest, WildBattleTakesTheRulesAndBringsBothSidesOnStage) {
    // Both values differ from the defaults, so the checks below can tell a real hand-over from a
    // battle that kept its own defaults.
    opener.rules.allowDefeat = true;
    opener.rules.allowRun = false;
    VelkBattle& b = OpenBattle();
    EXPECT_TRUE(b.allowDefeat);
    EXPECT_FALSE(b.allowRun);
    EXPECT_TRUE(b.allowCapture);
    EXPECT_TRUE(b.allowItems);
    // TakeRules has put the opener's copy back to its defaults, which shows that the battle asked
    // for the rules.
    EXPECT_TRUE(opener.rules.allowRun && opener.rules.allowCapture && opener.rules.allowItems);
    EXPECT_FALSE(opener.rules.allowDefeat);
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(VelkBattle::kBattleWonSwitch));

    // The wild enemy is on stage at once, with no trap and no light.
    EXPECT_TRUE(Shown(b.enemyDisplay));
    EXPECT_TRUE(Shown(b.enemyStatusBox));
    EXPECT_TRUE(effects.empty());
    EXPECT_FALSE(Shown(b.playerDisplay));
    EXPECT_FALSE(Shown(b.actionsBox));

    const float playerOn = TimeWhen([&] { return Shown(b.playerDisplay); });
    // The tolerance is one and a half frames, 0.025 s, enough for a step that lands a frame early
    // or late.
    EXPECT_NEAR(playerOn, 1.5f, 1.5f / 60);
    const auto* row = MonsterDisplacements::Get("GNOB").get();
    // The table holds a percentage: an entry of 100 would give an expected scale of 1.35.
    EXPECT_NEAR(b.playerShadow->transform().localScale().x, (*row)[5] / 100.0f * 1.35f, 0.11f);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].id, 501);
    EXPECT_NEAR(effects[0].at, 0.9f, 1.5f / 60);
    // The negative x scale mirrors the unit horizontally.
    EXPECT_EQ(b.playerDisplay->transform().localScale().x, -1.2f);

    // Boxes that appeared in the same frame as the player's unit report that same time, so this
    // also checks that no further wait lies between the two.
    const float boxesOn = TimeWhen([&] { return Shown(b.actionsBox); });
    EXPECT_NEAR(boxesOn, 1.5f, 1.5f / 60);
    EXPECT_TRUE(Shown(b.skillsBox));
    EXPECT_TRUE(Shown(b.captureBox));
    // Grey follows from allowRun being false; the item button keeps its colour because allowItems
    // was left on.
    EXPECT_EQ(b.runButtonDisplay->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_NE(b.inventoryButtonDisplay->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(BattleOpeningTest, SkillButtonsShowTheNameOfTheLanguageAndTheCost) {
    std::shared_ptr<Unit> unit = MakeUnit("GNOB", 12);
    unit->skills = {2, 5, 0, 0};
    SetParty({unit});
    for (const char* language : {"ENGLISH", "CHINESE"}) {
        GameStrings::SetupLanguage(language);
        VelkBattle& b = OpenBattle();
        // Two seconds lie past the 1.5 s at which the actions appear, so the labels are filled by
        // now.
        RunSeconds(2.0f);
        const auto label = [&b](int slot, const char* name) {
            engine::Transform* found = b.skillIcons[static_cast<std::size_t>(slot)]->transform().parent()->Find(name);
            // The label is a sibling of the icon, hence the search from the parent. An absent
            // label yields "missing" rather than an empty text, so it can't pass for the empty
            // slot checked below.
            return found ? found->gameObject().GetComponent<engine::Text>()->text() : std::string("missing");
        };
        for (const int slot : {0, 1}) {
            const int id = unit->skills[static_cast<std::size_t>(slot)];
            EXPECT_EQ(label(slot, "NameLabel"),
                      engine::Utf8::ToUpper(GameStrings::Get("skills/" + std::to_string(id), 1)))
                << language << " slot " << slot;
            EXPECT_EQ(label(slot, "CostLabel"), std::to_string(SkillDatabase::get(id)->cost)) << language;
        }
        EXPECT_EQ(label(2, "NameLabel"), "") << "an empty slot names nothing";
        EXPECT_NE(label(0, "NameLabel"), label(1, "NameLabel"));
        // The next language opens its own battle, so this one is destroyed and a frame is run to
        // let that take effect.
        engine::GameObject::Destroy(&b.gameObject());
        RunFrames(1);
    }
    // The name comparison above would also hold with two empty texts; this rules that out for
    // skill 2 in the last language of the loop.
    EXPECT_NE(GameStrings::Get("skills/2", 1), "") << "the text tables name the skills";
    // The language is global, so it is set back for the tests that follow.
    GameStrings::SetupLanguage("ENGLISH");
}

TEST_F(BattleOpeningTest, TrainerSummonThrowsATrapThenTheLightThenTheMonster) {
    VelkBattle& b = OpenBattle(true);
    ASSERT_NE(Trap(), nullptr);
    EXPECT_FALSE(Shown(b.enemyDisplay));
    // By 0.8 s, or 48 frames, the trap has reached its resting place and has not yet given way to
    // the light.
    RunSeconds(0.8f);
    ASSERT_NE(Trap(), nullptr);
    EXPECT_NEAR(Trap()->transform().localPosition().x, 300, 1);
    EXPECT_NEAR(Trap()->transform().localPosition().y, -25, 1);
    const float monster = TimeWhen([&] { return Shown(b.enemyDisplay); });
    EXPECT_NEAR(monster, 1.8f, 1.5f / 60);
    std::vector<float> enemyLights;
    for (const Played& p : effects) {
        // Effect 501 also accompanies the player's summon, at 0.9 s in the wild battle, so lights
        // up to 1.0 s are left out.
        if (p.id == 501 && p.at > 1.0f) {
            enemyLights.push_back(p.at);
        }
    }
    ASSERT_EQ(enemyLights.size(), 1u);
    EXPECT_NEAR(enemyLights[0], 1.2f, 1.5f / 60);
    EXPECT_EQ(Trap(), nullptr);
    EXPECT_FALSE(Shown(b.captureBox));
    // The rules are the defaults here, which allow running, so the grey button comes from the
    // trainer battle and not from allowRun.
    EXPECT_EQ(b.runButtonDisplay->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

} // namespace
