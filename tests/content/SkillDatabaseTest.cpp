// The skill table: loading, lookups by id, reloads and rejected rows.
#include "content/skills/SkillDatabase.h"

#include "content/skills/SkillTableContent.h"
#include "engine/log/LogCapture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Copies the first row of the real table and changes only the id, so a test sets just the fields
// it is about.
SkillRow rowFor(int id) {
    SkillRow row = SkillTableContent::rows()[0];
    row.id = id;
    return row;
}

TEST(SkillDatabaseTest, TableIsEmptyBeforeTheFirstLoad) {
    // A fresh process (the death-test child re-executes the binary) has loaded nothing yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The table is read inside the child and the result comes back as its exit code, since this
    // process may already have loaded one in another test.
    EXPECT_EXIT(
        {
            const bool empty = SkillDatabase::count() == 0 && SkillDatabase::get(1) == nullptr;
            std::exit(empty ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SkillDatabaseTest, LoadHoldsExactlyTheIds1To139) {
    SkillDatabase::load();
    EXPECT_EQ(SkillDatabase::count(), 139);
    for (int id = 1; id <= 139; ++id) {
        const auto entry = SkillDatabase::get(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->id, id);
    }
    for (int id : {0, 140, -1}) {
        EXPECT_EQ(SkillDatabase::get(id), nullptr) << id;
    }
}

TEST(SkillDatabaseTest, ReloadLeavesRecordsTakenEarlierIntact) {
    SkillDatabase::load();
    const auto before = SkillDatabase::get(115);
    SkillDatabase::load();
    const auto after = SkillDatabase::get(115);
    // The reload makes new records, and the one taken before it must still be readable with its
    // old values.
    EXPECT_NE(before, after);
    EXPECT_EQ(SkillDatabase::count(), 139);
    EXPECT_EQ(before->cost, 21);
    EXPECT_EQ(after->cost, 21);
    EXPECT_EQ(before->buffers, after->buffers);
}

TEST(SkillDatabaseTest, RejectedLoadKeepsThePreviousTable) {
    SkillDatabase::load();
    const auto five = SkillDatabase::get(5);
    engine::LogCapture log;
    // The first two rows are acceptable and only the third repeats an id. The load must still fail
    // as a whole: with rows 4 and 5 taken over, the count would no longer be 139.
    const std::vector<SkillRow> rows = {rowFor(4), rowFor(5), rowFor(5)};
    EXPECT_FALSE(SkillDatabase::load(rows));
    EXPECT_TRUE(log.Contains("duplicate skill id 5"));
    EXPECT_EQ(SkillDatabase::count(), 139);
    // The same pointer as before shows that the old record was kept, not rebuilt.
    EXPECT_EQ(SkillDatabase::get(5), five);
}

TEST(SkillDatabaseTest, DuplicateIdKeepsTheFirstRecord) {
    // A local table keeps these rows out of the shared one.
    SkillDatabase::Table table;
    SkillRow first = rowFor(5);
    SkillRow second = rowFor(5);
    // The different cost tells which of the two records survived.
    second.cost = 99;
    ASSERT_TRUE(SkillDatabase::createEntry(table, first));
    engine::LogCapture log;
    EXPECT_FALSE(SkillDatabase::createEntry(table, second));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(5)->cost, first.cost);
}

TEST(SkillDatabaseTest, CreateEntryNormalisesTheElementOnly) {
    SkillRow row = rowFor(7);
    row.element = "  fIre \t";
    row.statusEffect = "Sleep";
    // The copied row may carry a buffer of its own, which would make the check for an empty list
    // depend on the real table.
    row.buffer.reset();
    SkillDatabase::Table table;
    ASSERT_TRUE(SkillDatabase::createEntry(table, row));
    const auto& entry = *table.at(7);
    // Spaces and tabs around the element are dropped and its letters raised, while the status
    // effect keeps its mixed case.
    EXPECT_EQ(entry.element, "FIRE");
    EXPECT_EQ(entry.statusEffect, "Sleep");
    EXPECT_TRUE(entry.buffers.empty());
}

TEST(SkillDatabaseTest, CreateEntryCopiesTheBufferRow) {
    SkillRow row = rowFor(8);
    row.buffer = SkillRow::Buffer{"EVADE_UP", 100, false, "SELF", 20.0f};
    SkillDatabase::Table table;
    ASSERT_TRUE(SkillDatabase::createEntry(table, row));
    // The single optional buffer of a row becomes a list of one, and the size is asserted before
    // the first element is read.
    ASSERT_EQ(table.at(8)->buffers.size(), 1u);
    EXPECT_EQ(table.at(8)->buffers[0], (SkillBuffer{"EVADE_UP", 100, false, "SELF", 20.0f}));
}

} // namespace
