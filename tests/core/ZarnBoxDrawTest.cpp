// Prize-box draws on a save's own seed: the n-th value of the seed's sequence, the shared generator left as
// it was, the roll tables (held against tests/data/transcriptions/zarnbox-rolls.tsv), empty rareness
// buckets, the level of the new unit and the paid-result records.
#include "core/save/ZarnBoxBuckets.h"
#include "engine/log/LogCapture.h"
#include "tests/core/SaveDataFixture.h"
#include "tests/support/TranscriptionFile.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

class ZarnBoxDrawTest : public SaveDataFixture {
protected:
    void SetUp() override {
        SaveDataFixture::SetUp();
        save = NewGame();
        // The new game is also made the current save, so code that goes through the static pointer
        // sees the same object as the test.
        VelkSaveData::current = save;
        save->zarnboxSeed = 424242;
    }

    // The k-th value (from 1) of Range(min, max) on the sequence seeded with `seed`.
    static int NthValue(int seed, int k, int min, int max) {
        // Reseeds the shared generator and leaves it moved on, so a test that checks the
        // generator's state has to do so before calling this. The upper bound is exclusive:
        // Range(1, 101) gives 1 to 100. With k = 0 the result is min.
        engine::Random::InitState(seed);
        int value = min;
        for (int i = 0; i < k; ++i) {
            value = engine::Random::Range(min, max);
        }
        return value;
    }

    // Six real species, one per rareness 1 to 6, so that a result names its rareness.
    static std::deque<SpeciesEntry> OnePerRareness() {
        std::deque<SpeciesEntry> table;
        for (const SpeciesEntry& entry : VelkMonstersMetadata::Data()) {
            if (table.size() < 6 && entry.evolutionName.empty()) {
                table.push_back(entry);
                table.back().rareness = static_cast<int>(table.size());
            }
        }
        return table;
    }

    // 0 for a name outside the table, which matches no rareness from 1 to 6 and so fails the
    // comparison.
    static int RarenessOf(const std::deque<SpeciesEntry>& table, const std::string& name) {
        for (const SpeciesEntry& entry : table) {
            if (entry.name == name) {
                return entry.rareness;
            }
        }
        return 0;
    }

    std::shared_ptr<VelkSaveData> save;
};

// A draw depends only on the seed and on the box kind's own turn counter. The two kinds are drawn
// alternately here and still give equal lists, which a shared counter would break by handing each
// kind every other value.
TEST_F(ZarnBoxDrawTest, DrawsReplayTheSeedsSequenceAndLeaveTheSharedGeneratorAsItWas) {
    engine::Random::InitState(99);
    const engine::Random::State before = engine::Random::GetState();
    std::vector<int> golden;
    std::vector<int> silver;
    for (int k = 0; k < 5; ++k) {
        golden.push_back(save->GenerateGoldenZarnboxRandomNumber(1, 101));
        silver.push_back(save->GenerateSilverZarnboxRandomNumber(1, 101));
    }
    EXPECT_EQ(engine::Random::GetState(), before);
    EXPECT_EQ(save->zarnboxGoldenTurns, 5);
    EXPECT_EQ(save->zarnboxSilverTurns, 5);
    EXPECT_EQ(golden, silver);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(golden[k - 1], NthValue(424242, k, 1, 101)) << k;
    }
    // A negative counter draws nothing and gives min.
    save->zarnboxGoldenTurns = -3;
    // The counter still goes up by one, from -3 to -2, though nothing was drawn.
    EXPECT_EQ(save->GenerateGoldenZarnboxRandomNumber(7, 50), 7);
    EXPECT_EQ(save->zarnboxGoldenTurns, -2);
}

TEST_F(ZarnBoxDrawTest, RollsGiveTheTranscribedRareness) {
    const std::deque<SpeciesEntry> table = OnePerRareness();
    ASSERT_EQ(table.size(), 6u);
    // A seed for every roll 1 to 100 as the first draw (first box) and as the third (second box).
    std::map<int, int> firstSeed;
    std::map<int, int> thirdSeed;
    // Searches seeds upwards until every roll has one in both maps; emplace keeps the first seed
    // found for a roll. The third value belongs to the second box because each box uses up two
    // values of the sequence.
    for (int seed = 1; firstSeed.size() < 100 || thirdSeed.size() < 100; ++seed) {
        firstSeed.emplace(NthValue(seed, 1, 1, 101), seed);
        thirdSeed.emplace(NthValue(seed, 3, 1, 101), seed);
    }
    int checked = 0;
    for (const TranscriptionRow& row : ReadTranscription("zarnbox-rolls.tsv")) {
        // A row holds the box kind, the first and last roll it covers, and the rareness expected
        // for the first box and for a later one.
        ASSERT_EQ(row.cells.size(), 5u) << row.text();
        const bool golden = row.cells[0] == "golden";
        for (int roll = std::stoi(row.cells[1]); roll <= std::stoi(row.cells[2]); ++roll) {
            for (int later = 0; later < 2; ++later) {
                // A roll above 100 comes only from a free box.
                const int free = roll > 100 ? 1 : 0;
                // A free box adds 20 to the value drawn, so most rolls can be reached in two ways.
                // Roll 60 is tried paid with 60 drawn and free with 40 drawn; roll 15 can only be
                // paid, and roll 115 only free, with 95 drawn.
                for (int isFree = free; isFree <= (roll > 20 ? 1 : 0); ++isFree) {
                    const int drawn = roll - 20 * isFree;
                    if (drawn < 1 || drawn > 100) {
                        continue;
                    }
                    save->zarnboxSeed = later ? thirdSeed[drawn] : firstSeed[drawn];
                    // Two turns already taken make the next draw the third value, the one
                    // thirdSeed was searched for.
                    save->zarnboxGoldenTurns = save->zarnboxSilverTurns = later ? 2 : 0;
                    save->goldenBoxes = save->silverBoxes = 1;
                    save->freeGoldenBoxes = save->freeSilverBoxes = isFree;
                    auto result =
                        golden ? save->GenerateGoldenZarnBoxMonster(table) : save->GenerateSilverZarnBoxMonster(table);
                    ASSERT_TRUE(result && result->unit) << row.text();
                    EXPECT_EQ(RarenessOf(table, result->unit->name), std::stoi(row.cells[3 + later]))
                        << row.text() << " drawn " << drawn << " free " << isFree << " later " << later;
                    ++checked;
                }
            }
        }
    }
    // Keeps an empty or cut-off table from passing without having checked anything.
    EXPECT_GT(checked, 400);
}

// The first ten boxes of each kind on one seed, with the real species table: any change to the draws, the
// bucket order or the tables shows here.
TEST_F(ZarnBoxDrawTest, FirstTenBoxesOfASeedAreFixed) {
    save->zarnboxSeed = 20240601;
    save->goldenBoxes = save->silverBoxes = 10;
    std::string golden;
    std::string silver;
    for (int box = 0; box < 10; ++box) {
        golden += save->GenerateGoldenZarnBoxMonster()->unit->name + " ";
        silver += save->GenerateSilverZarnBoxMonster()->unit->name + " ";
    }
    EXPECT_EQ(golden, "SLITHERA SATRAY PETRIL EMOTEL VENEMONA GRITCH BILABEKA MAGPILLAR FONA SHASHOCK ");
    EXPECT_EQ(silver, "HURRISTAG SKOI DUZIV BOWISH BOLTUSK FIRIUS IDOLETTE SILKMAID MUSHAMUSHA FLORANTIS ");
    EXPECT_EQ(save->goldenBoxes, 0);
    // Ten boxes at two draws each.
    EXPECT_EQ(save->zarnboxGoldenTurns, 20);
    EXPECT_EQ(save->zarnboxSilverTurns, 20);
}

TEST_F(ZarnBoxDrawTest, AFreeBoxGoesFirstAndOnlyAPaidOneIsRecorded) {
    // The free box is counted within the total: of these two, one is free and one paid, and the
    // two draws below bring both counters to 0.
    save->goldenBoxes = 2;
    save->freeGoldenBoxes = 1;
    engine::LogCapture log;
    auto free = save->GenerateGoldenZarnBoxMonster();
    ASSERT_TRUE(free);
    const int freeRareness = VelkMonstersMetadata::Get(free->unit->name)->rareness;
    EXPECT_TRUE(freeRareness == 3 || freeRareness == 4) << free->unit->name;
    EXPECT_TRUE(save->scheduledPremiumZarnlingStrings.empty());
    EXPECT_EQ(save->freeGoldenBoxes, 0);
    EXPECT_TRUE(save->HasSeenZarnling(free->unit->name));
    EXPECT_TRUE(save->HasCapturedZarnling(free->unit->name));

    auto paid = save->GenerateGoldenZarnBoxMonster();
    ASSERT_TRUE(paid);
    const std::string record = paid->unit->name + ",1,320";
    EXPECT_EQ(save->scheduledPremiumZarnlingStrings, std::vector<std::string>{record});
    EXPECT_TRUE(log.Contains("--- WHEEL: Free Golden Zarnling, do not write."));
    EXPECT_TRUE(log.Contains("--- WHEEL: Writing Premium Golden Zarnling: " + record));
    EXPECT_EQ(save->goldenBoxes, 0);
}

// Only the counter is put back, not the generator, and the same species comes out: each draw is
// worked out from the seed and the counter alone, so a save loaded again can't be used to draw
// something else. Two boxes are given because the first draw spends one.
TEST_F(ZarnBoxDrawTest, AReloadedCounterRepeatsItsDraw) {
    save->goldenBoxes = 2;
    auto first = save->GenerateGoldenZarnBoxMonster();
    save->zarnboxGoldenTurns = 0;
    auto again = save->GenerateGoldenZarnBoxMonster();
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->unit->name, again->unit->name);
}

TEST_F(ZarnBoxDrawTest, EmptyBucketsFallBackToTheNearestRarenessAndAllEmptyChangesNothing) {
    std::deque<SpeciesEntry> table = OnePerRareness();
    // Only rareness 2 and 6 (and a rareness no table asks for) hold species: a 4 is as near to both and
    // takes the lower; a 5 takes the 6.
    table[0].rareness = 0;
    table[2].rareness = 7;
    table[3].rareness = 2;
    table[4].rareness = 6;
    // The table now reads 0, 2, 7, 2, 6, 6, so buckets 2 and 6 hold two species each and the
    // entries at 0 and 7 serve nobody. For 4, both are two steps away and the lower wins; for 5,
    // the 6 is one step away.
    const ZarnBoxBuckets buckets(table);
    EXPECT_EQ(buckets.Resolve(1), 2);
    EXPECT_EQ(buckets.Resolve(3), 2);
    EXPECT_EQ(buckets.Resolve(4), 2);
    EXPECT_EQ(buckets.Resolve(5), 6);
    EXPECT_EQ(buckets.Bucket(2).size(), 2u);

    for (SpeciesEntry& entry : table) {
        entry.rareness = 9;
    }
    save->goldenBoxes = 1;
    save->freeGoldenBoxes = 1;
    // With no species to give, the result is null and must cost nothing: box counts and turn
    // counters stay as they were, so the next draw still uses the same value of the sequence.
    EXPECT_FALSE(save->GenerateGoldenZarnBoxMonster(table));
    EXPECT_FALSE(save->GenerateSilverZarnBoxMonster(table));
    EXPECT_EQ(save->goldenBoxes, 1);
    EXPECT_EQ(save->freeGoldenBoxes, 1);
    EXPECT_EQ(save->zarnboxGoldenTurns, 0);
    EXPECT_EQ(save->zarnboxSilverTurns, 0);
}

TEST_F(ZarnBoxDrawTest, TheNewUnitTakesTheMostRebornThenHighestLevel) {
    struct Case {
        std::vector<std::pair<int, int>> party; // level, rebirths
        std::vector<std::pair<int, int>> storage;
        int level;
        int rebirth;
    };
    // Rebirths are compared before levels, and party and storage count together. No units give
    // level 1; level 100 comes back as 99; level 20 with two rebirths beats level 80 with none,
    // and its rebirths come back as 1. In the last row 50 wins over 30 at equal rebirths, while
    // the 70 without any is passed over.
    const std::vector<Case> cases = {
        {{}, {}, 1, 0},
        {{{100, 0}}, {}, 99, 0},
        {{{80, 0}, {20, 2}}, {}, 20, 1},
        {{{30, 1}}, {{50, 1}, {70, 0}}, 50, 1},
    };
    const std::string species = VelkMonstersMetadata::Data().front().name;
    for (const Case& c : cases) {
        save->playerParty.units.clear();
        save->playerHatchery.clear();
        for (auto [level, rebirths] : c.party) {
            save->playerParty.units.push_back(MakeUnit(species, 50, 0));
            save->playerParty.units.back()->level = level;
            save->playerParty.units.back()->rebirths = rebirths;
        }
        for (auto [level, rebirths] : c.storage) {
            save->playerHatchery.push_back(MakeUnit(species, 50, 0));
            save->playerHatchery.back()->level = level;
            save->playerHatchery.back()->rebirths = rebirths;
        }
        EXPECT_EQ(save->HighestZarnlingLevelInSaveData(), (std::array<int, 2>{c.level, c.rebirth})) << c.level;
    }
    // The save still holds the units of the last case, so the new unit must come out at level 50
    // with one rebirth.
    save->goldenBoxes = 1;
    auto result = save->GenerateGoldenZarnBoxMonster();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->unit->level, 50);
    EXPECT_EQ(result->unit->rebirths, 1);
}

} // namespace
