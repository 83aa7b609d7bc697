// The skill table: one record per skill id 1 to 139, built from the built-in rows and read-only afterwards.
#pragma once

#include "content/skills/SkillDatabaseEntry.h"
#include "content/skills/SkillRow.h"

#include <map>
#include <memory>
#include <span>

class SkillDatabase {
public:
    using Entry = std::shared_ptr<const SkillDatabaseEntry>;
    using Table = std::map<int, Entry>;

    SkillDatabase() = delete;

    // Builds a whole new table from the built-in rows and installs it; records handed out earlier stay valid.
    static void load();
    // Same from the given rows; installs nothing and returns false when a row is rejected.
    static bool load(std::span<const SkillRow> rows);
    // The record of `id`, or none. Before the first load the table is empty.
    static Entry get(int id);
    static int count();
    // Converts one row into a new record in `table`; false (with a log line) when its id is already taken.
    static bool createEntry(Table& table, const SkillRow& row);

private:
    static std::shared_ptr<const Table> entries;
};
