// The six kinds a skill falls into by its values, and the top skills.
#pragma once

#include "content/skills/SkillDatabaseEntry.h"

enum class SkillKind { PlainDamage, DamageWithStatus, DamageWithBuffer, StatusOnly, BufferOnly, Heal };

SkillKind kindOf(const SkillDatabaseEntry& skill);
bool isDamaging(const SkillDatabaseEntry& skill);
// The seven strongest plain-damage skills (power above 80).
bool isTopSkill(const SkillDatabaseEntry& skill);
