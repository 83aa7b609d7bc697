// The evolution screen: the timeline's congratulation and result, cancelling (also with the desktop edition's
// keys), and a queue of two.
#include "battle/VelkEvolution.h"
#include "content/species/VelkMonstersMetadata.h"
#include "engine/core/Templates.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/DesktopCursorHolder.h"

#include <gtest/gtest.h>

namespace {

class BattleEvolutionTest : public BattleFixture {
protected:
    // Units of the first species that evolve, at their evolution level.
    std::vector<std::shared_ptr<Unit>> Evolving(int count) {
        std::vector<std::shared_ptr<Unit>> units;
        for (const auto& entry : VelkMonstersMetadata::Data()) {
            // Takes species in table order whose evolution is itself in the table; the list is
            // shorter than count when too few qualify.
            if (!entry.evolutionName.empty() && VelkMonstersMetadata::Get(entry.evolutionName) &&
                static_cast<int>(units.size()) < count) {
                // The level is at least 2, so an evolution level of 0 or 1 still gives a level 2
                // unit.
                std::shared_ptr<Unit> unit = MakeUnit(entry.name, std::max(2, entry.evolutionLevel));
                // Nearly dead on purpose: hp equal to maxHP later proves that the container healed
                // the unit.
                unit->hp = 1;
                units.push_back(unit);
            }
        }
        return units;
    }
    // The reference holds only while the container lives, and leaving the screen destroys it. A
    // test that looks past that point needs an engine::Ref.
    VelkEvolution& Open(std::vector<std::shared_ptr<Unit>> queue) {
        engine::GameObject* stand = engine::GameObject::Create("StandInBattle");
        engine::GameObject* root = engine::Templates::Instantiate(VelkEvolution::kTemplate);
        VelkEvolution* screen = root->GetComponent<VelkEvolution>();
        screen->Load(std::move(queue), stand);
        RunFrames(1);
        return *screen;
    }
    // Holds one entry at most, because Find gives a single object; empty means no container was
    // found.
    static std::vector<VelkEvolution*> Containers() {
        std::vector<VelkEvolution*> found;
        if (engine::GameObject* root = engine::GameObject::Find("EvolutionContainer")) {
            found.push_back(root->GetComponent<VelkEvolution>());
        }
        return found;
    }
};

TEST_F(BattleEvolutionTest, TimelineCongratulatesThenATapShowsTheResultAndTheExit) {
    std::vector<std::shared_ptr<Unit>> units = Evolving(1);
    ASSERT_EQ(units.size(), 1u);
    const std::string oldName = units[0]->name;
    const std::string newName = VelkMonstersMetadata::Get(oldName)->evolutionName;
    VelkEvolution& screen = Open(units);
    EXPECT_EQ(units[0]->name, newName);
    EXPECT_EQ(units[0]->hp, units[0]->maxHP);
    EXPECT_TRUE(VelkSaveData::current->HasCapturedZarnling(newName));
    // Together with the 0.6 s below, this brackets the congratulation box: still hidden at about
    // 25.0 s, shown by about 25.6 s.
    RunSeconds(25.0f);
    EXPECT_FALSE(screen.congratsBox->activeSelf());
    EXPECT_TRUE(screen.newDisplay->gameObject().activeSelf());
    RunSeconds(0.6f);
    EXPECT_TRUE(screen.congratsBox->activeSelf());
    EXPECT_FALSE(screen.cancelButton->activeSelf());
    input().Tap(frame() + 1, {667, 375});
    RunFrames(3);
    EXPECT_TRUE(screen.resultBox->activeSelf());
    EXPECT_TRUE(screen.exitButton->activeSelf());
    screen.ExitButtonPressed();
    // The second press falls into the fade and must not count: the opener is told once.
    screen.ExitButtonPressed();
    RunSeconds(2.2f);
    EXPECT_EQ(opener.finishedFromEvolution, 1);
    EXPECT_TRUE(Containers().empty());
}

TEST_F(BattleEvolutionTest, CancelRestoresOnlyTheName) {
    std::vector<std::shared_ptr<Unit>> units = Evolving(1);
    const std::string oldName = units[0]->name;
    const std::string newName = VelkMonstersMetadata::Get(oldName)->evolutionName;
    VelkEvolution& screen = Open(units);
    RunSeconds(3);
    screen.CancelEvolutionPressed();
    EXPECT_TRUE(screen.cancelBox->activeSelf());
    screen.CancelNoPressed();
    EXPECT_FALSE(screen.cancelBox->activeSelf());
    screen.CancelEvolutionPressed();
    screen.CancelYesPressed();
    EXPECT_EQ(units[0]->name, oldName);
    // The healing and the seen entry for the new species outlast the cancel; only the name goes
    // back.
    EXPECT_EQ(units[0]->hp, units[0]->maxHP);
    EXPECT_TRUE(VelkSaveData::current->HasSeenZarnling(newName));
    RunSeconds(2.2f);
    EXPECT_EQ(opener.finishedFromEvolution, 1);
}

// The desktop edition with the keys alone: cancel asks, the cursor starts on no and moves to yes, and action
// answers; after a full evolution action shows the result and cancel leaves.
TEST_F(BattleEvolutionTest, KeysAnswerTheStopQuestionAndLeaveTheResult) {
    edition.Select(true);
    MakeDesktopCursorHolder();
    const auto press = [&](engine::Key key) {
        // The key is set for the next frame, so frames must run before its effect can be checked.
        input().TapKey(frame() + 1, key);
        RunFrames(2);
    };
    std::vector<std::shared_ptr<Unit>> units = Evolving(1);
    const std::string oldName = units[0]->name;
    VelkEvolution& stopped = Open(units);
    RunSeconds(3);
    press(engine::Key::Escape);
    ASSERT_TRUE(stopped.cancelBox->activeSelf());
    EXPECT_TRUE(VelkSteam::IsCursor("evolution_cancel_no"));
    // The cursor rests on no, so this answers no: the question closes and the evolution can still
    // be cancelled.
    press(engine::Key::Return);
    EXPECT_FALSE(stopped.cancelBox->activeSelf());
    EXPECT_TRUE(stopped.cancelButton->activeSelf());
    press(engine::Key::Escape);
    press(engine::Key::RightArrow);
    EXPECT_TRUE(VelkSteam::IsCursor("evolution_cancel_yes"));
    press(engine::Key::Return);
    EXPECT_EQ(units[0]->name, oldName);
    RunSeconds(2.2f);
    EXPECT_EQ(opener.finishedFromEvolution, 1);

    VelkEvolution& evolved = Open(Evolving(1));
    RunSeconds(25.6f);
    ASSERT_TRUE(evolved.congratsBox->activeSelf());
    press(engine::Key::Return);
    EXPECT_TRUE(evolved.resultBox->activeSelf());
    press(engine::Key::Escape);
    RunSeconds(2.2f);
    // The count carries over from the stopped evolution above, hence 2.
    EXPECT_EQ(opener.finishedFromEvolution, 2);
}

TEST_F(BattleEvolutionTest, TwoQueuedEvolutionsOpenTwoContainersInTurn) {
    std::vector<std::shared_ptr<Unit>> units = Evolving(2);
    ASSERT_EQ(units.size(), 2u);
    const std::string secondOld = units[1]->name;
    VelkEvolution& first = Open(units);
    // Tells whether the first container still exists, which the plain reference cannot once it is
    // destroyed.
    engine::Ref<VelkEvolution> firstHandle(&first);
    EXPECT_EQ(units[1]->name, secondOld) << "the second waits for its own container";
    RunSeconds(1);
    first.ExitButtonPressed();
    // The next container is due 2.0 + 1.3 = 3.3 s after the press. This stops at 3.2 s, and the
    // 0.2 s below reaches 3.4 s.
    RunSeconds(2.0f + 1.2f);
    EXPECT_TRUE(firstHandle) << "the next container opens 1.3 s after the fade";
    RunSeconds(0.2f);
    EXPECT_FALSE(firstHandle) << "the second container's Load destroys the first";
    const std::vector<VelkEvolution*> containers = Containers();
    ASSERT_EQ(containers.size(), 1u);
    EXPECT_NE(units[1]->name, secondOld);
    // The opener hears nothing between the two containers, only after the last.
    EXPECT_EQ(opener.finishedFromEvolution, 0);
    RunFrames(1);
    containers[0]->ExitButtonPressed();
    RunSeconds(2.2f);
    EXPECT_EQ(opener.finishedFromEvolution, 1);
}

TEST_F(BattleEvolutionTest, EntryWithoutAKnownEvolutionIsPassedOver) {
    std::shared_ptr<Unit> odd = MakeUnit("GNOB", 50);
    odd->name = "NOBODY";
    VelkEvolution& screen = Open({odd});
    (void)screen;
    RunSeconds(0.5f);
    EXPECT_EQ(odd->name, "NOBODY");
    // Reached within half a second and without an exit press, so a skipped entry does not wait for
    // the usual fade.
    EXPECT_EQ(opener.finishedFromEvolution, 1);
}

} // namespace
