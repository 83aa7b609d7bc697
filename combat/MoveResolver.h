// One move resolved apart from its pictures: the skill, the two units as they stand and the dice in; hit or
// miss, damage, healing, the status and the buffers out. Resolve only reads; the Apply steps change the
// units the way the battle does (the scene applies the immediate part at once and the damage and healing
// when its tweens reach them; a check or a replay applies all at once). Draws are made in the rules' order:
// accuracy, variance, the offline boss heal, status, duration.
#pragma once

#include "content/skills/SkillDatabaseEntry.h"
#include "core/model/StatusEffect.h"
#include "core/model/Unit.h"

class MoveDice;

struct MoveContext {
    bool ally = true;        // the local player's unit moves (the offline odds favour it)
    bool online = false;     // a duel: the online caps, factors and durations
    bool againstBot = false; // an online duel against a bot
    bool desktop = false;    // the desktop edition (its offline status durations)
};

struct MoveOutcome {
    bool landed = true;
    bool dealsDamage = false; // a damaging skill that landed
    int damage = 0;
    float element = 1;
    bool blocked = false;     // the target's BLOCK took the hit (and is used up)
    bool wakesTarget = false; // a landed hit ends the target's sleep
    int healing = 0;          // 0 or less: none
    bool healsStamina = false;
    bool statusTried = false; // the skill has a status and its condition held: a roll was made
    bool statusInflicted = false;
    StatusEffect status;
    bool buffersGranted = false; // the skill's on-hit buffers are granted too
};

namespace MoveResolver {

// The skill that heals stamina instead of health.
constexpr int kStaminaHealSkill = 134;

MoveOutcome Resolve(const SkillDatabaseEntry& skill, const Unit& source, const Unit& target, const MoveContext& context,
                    MoveDice& dice);
// Whether the skill's buffer at `index` is granted by the outcome.
bool Grants(const SkillDatabaseEntry& skill, const MoveOutcome& outcome, std::size_t index);
// At once: the wake-up, the used BLOCK, the status and the granted buffers.
void ApplyImmediate(const SkillDatabaseEntry& skill, const MoveOutcome& outcome, Unit& source, Unit& target);
// The damage on the target (never below 0 health); true when it fainted by it.
bool ApplyDamage(const MoveOutcome& outcome, Unit& target);
// The healing on the source, up to its maximum.
void ApplyHealing(const MoveOutcome& outcome, Unit& source);
// The whole move; true when the target fainted by it.
bool ApplyAll(const SkillDatabaseEntry& skill, const MoveOutcome& outcome, Unit& source, Unit& target);

} // namespace MoveResolver
