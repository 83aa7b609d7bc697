// The older evolution screen run headless frame by frame: the species change at creation, the timeline's
// marks, the streaks, two evolutions one after the other, and the details box.
#include "content/species/MonsterDatabase.h"
#include "effects/frames/FrameAnimation.h"
#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/battle/EvolutionScreenController.h"
#include "legacy/battle/MonsterInfoBox.h"
#include "legacy/battle/NewMonsterInfoBox.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "tests/legacy/LegacyBattleFixture.h"
#include "tests/support/TranscriptionCells.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>

namespace {

class LegacyEvolutionTest : public LegacyBattleFixture {
protected:
    // The time scale is global, so a test that raised it would speed up the tests after it unless
    // it is put back here.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        LegacyBattleFixture::TearDown();
    }

    static std::vector<std::string> Evolving() { return EvolvingSpecies(); }

    // The live save's party and the evolving positions, then the screen; it starts on the next frame.
    EvolutionScreenController& Open(const Units& party, std::vector<std::int32_t> evolving) {
        // Party and positions have to be in place before Instantiate, because the species change
        // while the screen is being created, before a frame has run. The party holds pointers, so
        // the change shows in the units the test itself keeps.
        VelkSaveData::current->playerParty.units = party;
        Core::evolvingMonsters = std::move(evolving);
        engine::GameObject* screen = engine::Templates::Instantiate(EvolutionScreenController::kTemplate);
        return *screen->GetComponent<EvolutionScreenController>();
    }

    static float Alpha(const engine::Ref<engine::GameObject>& object) {
        return object->GetComponent<engine::WidgetSprite>()->color().a;
    }
};

TEST_F(LegacyEvolutionTest, TheTimelineMarksAsTranscribedMeasuredFrameByFrame) {
    const std::string species = Evolving().front();
    auto unit = Monster(species, 30);
    EvolutionScreenController& screen = Open({unit}, {0});
    std::map<int, float> reached;
    bool burst = false, swapped = false, hopped = false, linesStopped = false, details = false;
    // Stops once ten different flashes have been timed, or after 540 frames, which is 9 s at 60
    // frames a second, so a stalled timeline ends in a failed comparison and not in an endless
    // loop.
    for (int frame = 1; frame <= 60 * 9 && reached.size() < 10; ++frame) {
        const int before = screen.flashes;
        RunFrames(1);
        if (screen.flashes != before) {
            // One frame can raise the counter by more than one; each flash passed gets that
            // frame's time, so no mark is left out. Frame 210, for example, is recorded as 3.5 s.
            for (int step = before + 1; step <= screen.flashes; ++step) {
                reached[step] = static_cast<float>(frame) / 60.0f;
            }
        }
        // These flags stay true once set, because the objects and states they watch may last only
        // part of the run and could be gone by the time the loop ends.
        burst = burst || screen.root->transform().Find(FrameAnimation::kWidgetTemplate);
        swapped = swapped || (!screen.oldMonster->activeSelf() && screen.newMonster->activeSelf());
        hopped = hopped || !screen.spawningBalls;
        linesStopped = linesStopped || !screen.spawningLines;
        details = details || engine::GameObject::Find(NewMonsterInfoBox::kTemplate);
    }
    // Both texts are built from the same rows, with the measured time in place of the third cell,
    // so a single comparison shows every mark that differs. A flash that did not come reads
    // "never".
    std::string file, measured;
    for (const TranscriptionRow& row : ReadTranscription("legacy-evolution-timeline.tsv")) {
        ASSERT_EQ(row.cells.size(), 3u) << row.text();
        const int step = std::stoi(row.cells[1]);
        file += row.text() + "\n";
        measured += row.cells[0] + "\t" + row.cells[1] + "\t" +
                    (reached.count(step) ? MeasuredSeconds(reached[step], row.cells[2]) : "never") + "\n";
    }
    EXPECT_EQ(measured, file);
    EXPECT_TRUE(burst && swapped && hopped && linesStopped && details);
    EXPECT_EQ(screen.blinkSpeed, 0.04f) << "the fast blink from 3.5 s on";
}

TEST_F(LegacyEvolutionTest, AFirstFrameOverOnePointSevenSecondsMakesTwoFlashes) {
    EvolutionScreenController& screen = Open({Monster(Evolving().front(), 30)}, {0});
    engine::Time::SetTimeScale(110); // one frame of 110/60 s, about 1.83 s
    RunFrames(1);
    // Both flashes that fell due are made within the one frame; the second does not wait for the
    // next.
    EXPECT_EQ(screen.flashes, 2);
}

TEST_F(LegacyEvolutionTest, AStreakLeavesAtItsThirtyNinthMove) {
    EvolutionScreenController& screen = Open({}, {});
    RunFrames(1);
    screen.spawningLines = false;
    screen.spawningBalls = false;
    // The streaks from the opening frame are removed with spawning already switched off, and the
    // frame after lets the lists empty, so the streak spawned by hand is the only one and sits at
    // index 0.
    for (const auto& line : screen.lines) {
        engine::GameObject::Destroy(line.get());
    }
    RunFrames(1);
    screen.SpawnLine();
    ASSERT_EQ(screen.lines.size(), 1u);
    engine::Ref<engine::GameObject> streak = screen.lines[0];
    int moves = 0;
    // The Ref turns false when the streak is destroyed, which ends the count; the limit of 100
    // ends it if the streak never goes.
    while (streak && moves < 100) {
        RunFrames(1);
        ++moves;
    }
    EXPECT_EQ(moves, 39);
    EXPECT_TRUE(screen.lines.empty());
    // A streak's line and its speed have to leave together, or the two lists would end up with
    // different lengths.
    EXPECT_TRUE(screen.speeds.empty());
}

TEST_F(LegacyEvolutionTest, TwoUnitsChangeAtCreationAndTheSecondStartsASecondAfterTheFirstOK) {
    const std::vector<std::string> species = Evolving();
    ASSERT_GE(species.size(), 2u);
    auto first = Monster(species[0], 30);
    auto second = Monster(species[1], 40);
    first->exp = 17;
    // Same species as the first unit, but at position 1, which is not in the list: units change by
    // position and not by name. Positions count from 0, so 0 is the first unit, 2 is the second
    // one, and 7 lies past the end of this party of three.
    auto plain = Monster(species[0], 30);
    // Position 2 is outside the party and is skipped.
    EvolutionScreenController& screen = Open({first, plain, second}, {0, 2, 7});
    const std::string firstNew = MonsterDatabase::get(species[0])->evolutionName;
    EXPECT_EQ(first->name, firstNew);
    EXPECT_EQ(second->name, MonsterDatabase::get(species[1])->evolutionName);
    EXPECT_EQ(plain->name, species[0]);
    EXPECT_EQ(first->exp, 17) << "the experience survives the new stats";
    // A fresh unit of the new species at the same level gives the expected value, so the stats are
    // those of the evolved species while the level stays 30.
    EXPECT_EQ(first->maxHP, VelkSaveData::CreateUnit(firstNew, 30)->maxHP);
    // Watches the screen without relying on the plain reference, which must not be used once the
    // last OK has destroyed the screen.
    engine::Ref<EvolutionScreenController> alive(&screen);
    // Waits up to 600 frames, ten seconds, for the details box; a negative result means it did not
    // come and stops the test before the box is used.
    ASSERT_GE(RunUntil([] { return engine::GameObject::Find(NewMonsterInfoBox::kTemplate) != nullptr; }, 600), 0);
    engine::GameObject* box = engine::GameObject::Find(NewMonsterInfoBox::kTemplate);
    box->GetComponent<NewMonsterInfoBox>()->okPressed();
    EXPECT_EQ(screen.lastEvolutionEntry->newName, firstNew);
    // 59 frames stay just short of the second that follows OK, and two more make 61, just past it.
    // Until then the last entry is still the first unit's.
    RunFrames(59);
    EXPECT_EQ(screen.lastEvolutionEntry->newName, firstNew) << "not before a second";
    RunFrames(2);
    EXPECT_EQ(screen.lastEvolutionEntry->partyIndex, 2);
    // The second evolution begins with the old monster showing again, so the swap made for the
    // first one has been undone.
    EXPECT_TRUE(screen.oldMonster->activeSelf());
    EXPECT_FALSE(screen.newMonster->activeSelf());
    EXPECT_EQ(screen.blinkSpeed, 0.04f) << "the fast blink carries over";
    ASSERT_GE(RunUntil([] { return engine::GameObject::Find(NewMonsterInfoBox::kTemplate) != nullptr; }, 600), 0);
    engine::GameObject::Find(NewMonsterInfoBox::kTemplate)->GetComponent<NewMonsterInfoBox>()->okPressed();
    RunFrames(1);
    EXPECT_FALSE(alive) << "the last OK ends the screen";
}

TEST_F(LegacyEvolutionTest, TheDetailsBoxShowsTheRegistryNumberPadded) {
    const MonsterDatabaseEntry* five = MonsterDatabase::monsterForID(5);
    ASSERT_TRUE(five);
    engine::GameObject* object = engine::Templates::Instantiate(NewMonsterInfoBox::kTemplate);
    auto* box = object->GetComponent<NewMonsterInfoBox>();
    box->Load(five->name);
    EXPECT_EQ(LegacyWidgets::LabelOf(box->idLabel.get())->text(), "005");
    EXPECT_EQ(LegacyWidgets::LabelOf(box->nameLabel.get())->text(), engine::Utf8::ToUpper(five->name));
    // Loaded into the same box, so the question marks also have to replace the number left by the
    // species before.
    box->Load("NOSUCHSPECIES");
    EXPECT_EQ(LegacyWidgets::LabelOf(box->idLabel.get())->text(), "???");
}

} // namespace
