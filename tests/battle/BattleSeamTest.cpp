// The registered battle templates and the hand-over from a stand-in map opener.
#include "battle/BattleOpener.h"
#include "battle/BattleTemplates.h"
#include "battle/VelcWildTransition.h"
#include "battle/VelkBattle.h"
#include "core/save/VelkSaveData.h"
#include "engine/core/Templates.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LightContentLoad.h"

#include <gtest/gtest.h>

namespace {

// Plays the map's part: it hands the battle its rules and enemy party. Both are public, so a test
// can set them beforehand and look at what is left afterwards.
class StandInOpener : public BattleOpener {
public:
    Rules rules;
    std::shared_ptr<Party> party = std::make_shared<Party>();
    int finished = 0;

    Rules TakeRules() override {
        // The copy is taken before the reset, so rules serve one battle only and the next caller
        // gets the defaults.
        Rules handed = rules;
        rules = Rules{};
        return handed;
    }
    // Hands out the same shared party each time, which lets the test compare pointers and not just
    // contents.
    std::shared_ptr<Party> IncomingEnemyParty() override { return party; }
    void HideTopMenu() override {}
    void BattleFinished() override { ++finished; }
    void BattleFinishedFromCapture() override {}
    void BattleFinishedFromEvolution() override {}
};

class BattleSeamTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        UseLightContentLoad();
        VelkSaveData::current = std::make_shared<VelkSaveData>();
        BattleTemplates::Register();
        // Registered by address: the opener is a member of the fixture, so TearDown must withdraw
        // it before the fixture is destroyed.
        BattleOpener::Override(&opener);
    }
    void TearDown() override {
        BattleOpener::Override(nullptr);
        VelkSaveData::current = nullptr;
        HeadlessFixture::TearDown();
    }
    StandInOpener opener;
};

TEST_F(BattleSeamTest, ContainerTakesTheMapsRulesAndResetsThem) {
    // Both rules are set against their defaults (running allowed, defeat not), so the test can
    // tell rules that were taken over from untouched ones, and a reset from none.
    opener.rules.allowRun = false;
    opener.rules.allowDefeat = true;
    engine::GameObject* root = engine::Templates::Instantiate(VelkBattle::kTemplate);
    ASSERT_NE(root, nullptr);
    VelkBattle* battle = root->GetComponent<VelkBattle>();
    ASSERT_NE(battle, nullptr);
    // The checks on the battle's rules, party and switch are made after one frame, not straight
    // after Instantiate.
    RunFrames(1);
    EXPECT_FALSE(battle->allowRun);
    EXPECT_TRUE(battle->allowDefeat);
    EXPECT_TRUE(opener.rules.allowRun);
    EXPECT_FALSE(opener.rules.allowDefeat);
    EXPECT_EQ(battle->enemyParty, opener.party);
    // Nothing has been fought yet: the switch is already on once the battle has started.
    EXPECT_TRUE(VelkSaveData::current->GetGlobalSwitch(VelkBattle::kBattleWonSwitch));
    EXPECT_NE(engine::Templates::Instantiate(std::string(VelkBattle::kTemplate) + VelkBattle::kTabletSuffix), nullptr);
}

TEST_F(BattleSeamTest, WildTransitionRemovesItselfAfterFiveSeconds) {
    engine::GameObject* root = engine::Templates::Instantiate(VelcWildTransition::kTemplate);
    ASSERT_NE(root, nullptr);
    engine::Ref<engine::GameObject> handle(root);
    // After 300 frames, five seconds at 60 a second, the object must still exist; by frame 302 it
    // must be gone. The two frames leave room for rounding in the summed time.
    RunFrames(60 * 5);
    EXPECT_TRUE(handle);
    RunFrames(2);
    EXPECT_FALSE(handle);
}

} // namespace
