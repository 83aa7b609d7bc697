/*
 * Sorts a skill by testing damage first, then status, then buffer, so a damaging skill with both a
 * status and a buffer is DamageWithStatus, and one with none of the three falls through to Heal.
 */
#include "content/skills/SkillKind.h"

bool isDamaging(const SkillDatabaseEntry& skill) {
    return skill.hurtOther && skill.power > 0;
}

SkillKind kindOf(const SkillDatabaseEntry& skill) {
    const bool status = !skill.statusEffect.empty();
    const bool buffer = !skill.buffers.empty();
    if (isDamaging(skill)) {
        return status ? SkillKind::DamageWithStatus : buffer ? SkillKind::DamageWithBuffer : SkillKind::PlainDamage;
    }
    return status ? SkillKind::StatusOnly : buffer ? SkillKind::BufferOnly : SkillKind::Heal;
}

bool isTopSkill(const SkillDatabaseEntry& skill) {
    // A power of exactly 80 does not qualify, nor does a stronger skill that carries a status or a
    // buffer.
    return kindOf(skill) == SkillKind::PlainDamage && skill.power > 80;
}
