// The built-in rows of all 139 skills, with their final combat and staging values.
#pragma once

#include "content/skills/SkillRow.h"

#include <span>

class SkillTableContent {
public:
    SkillTableContent() = delete;

    // Rows in ascending id order, ids 1 to 139.
    static std::span<const SkillRow> rows();
};
