/*
 * Splits a move into deciding and applying. Resolve reads both units without changing them, takes
 * its draws from the dice and writes the result into a MoveOutcome. The Apply functions then carry
 * that outcome out on the units without further draws. ApplyAll runs them in order: status and
 * buffers, damage, healing.
 */
#include "combat/MoveResolver.h"

#include "combat/BattleRules.h"
#include "combat/ElementsTable.h"
#include "combat/MoveDice.h"
#include "content/species/VelkMonstersMetadata.h"
#include "engine/codec/Utf8.h"

#include <algorithm>

namespace MoveResolver {

namespace {
float BufferPercentage(const Unit& unit, std::string_view type) {
    const SkillBuffer* buffer = unit.GetBuffer(type);
    return buffer ? buffer->percentage : 0.0f;
}

bool Lands(const SkillDatabaseEntry& skill, const Unit& source, const Unit& target, const MoveContext& context,
           MoveDice& dice) {
    // A skill that doesn't hurt, or whose accuracy is 0 or less or 100 or more, lands without an
    // ACCURACY draw.
    if (!skill.hurtOther || skill.hurtOtherAccuracy <= 0 || skill.hurtOtherAccuracy >= 100) {
        return true;
    }
    const float roll = dice.Real("ACCURACY", 0.0f, 100.0f);
    float accuracy = skill.hurtOtherAccuracy;
    accuracy += BufferPercentage(source, "ACCURACY_UP");
    accuracy -= BufferPercentage(source, "ACCURACY_DOWN");
    accuracy -= BufferPercentage(target, "EVADE_UP");
    accuracy += BufferPercentage(target, "EVADE_DOWN");
    // Replaces the buffered accuracy, but the adjustment below still applies: offline, an enemy's
    // move on a sleeping target ends at 95.
    if (target.HasEffect("PARALYZE") || target.HasEffect("SLEEP") || target.HasEffect("FREEZE")) {
        accuracy = 100;
    }
    if (!context.online) {
        accuracy += context.ally ? 15.0f : -5.0f;
    } else if (context.againstBot && context.ally) {
        accuracy += 15.0f;
    }
    // Offline, an enemy's skill of 80 with 10 ACCURACY_DOWN has 80 - 10 - 5 = 65, and a roll of
    // exactly 65 lands.
    return roll <= accuracy;
}
} // namespace

MoveOutcome Resolve(const SkillDatabaseEntry& skill, const Unit& source, const Unit& target, const MoveContext& context,
                    MoveDice& dice) {
    MoveOutcome outcome;
    outcome.landed = Lands(skill, source, target, context, dice);
    const bool hurtAndLanded = skill.hurtOther && outcome.landed;
    outcome.buffersGranted = std::any_of(skill.buffers.begin(), skill.buffers.end(),
                                         [&](const SkillBuffer& buffer) { return !buffer.onHit || hurtAndLanded; });
    outcome.wakesTarget = hurtAndLanded && target.currentStatusEffect && target.currentStatusEffect->name == "SLEEP";

    if (hurtAndLanded && skill.power > 0) {
        outcome.dealsDamage = true;
        const int attack = BattleRules::BoostedAttack(source);
        const int defense = BattleRules::WeakenedDefense(target);
        const int base = BattleRules::BaseDamage(attack, defense, source.level, target.level);
        const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(target.name);
        // A species without metadata gives an empty element, which has no column in the table and
        // so counts as neutral 1.
        const std::string defending = species ? engine::Utf8::ToUpper(species->element) : std::string();
        outcome.element = BattleRules::BuffedElement(ElementsTable::Get(skill.element, defending), source);
        const float variance = dice.Real("VARIANCE", 1.0f, 1.15f);
        outcome.damage = BattleRules::ScaledDamage(skill.power, base, outcome.element, variance, context.online,
                                                   source.rebirths, target.rebirths);
        // Replaces the scaled damage, even one of 0, with exactly 1. The flag lets ApplyImmediate
        // use up the buffer, while the VARIANCE draw has been made either way.
        if (target.HasBuffer("BLOCK")) {
            outcome.blocked = true;
            outcome.damage = 1;
        }
    }

    // Doesn't depend on landing, so a skill that misses still heals its user.
    if (skill.healConstant > 0 || skill.healPercentage > 0) {
        outcome.healsStamina = skill.id == kStaminaHealSkill;
        int heal = BattleRules::Healing(skill.healConstant, skill.healPercentage,
                                        outcome.healsStamina ? source.maxMP : source.maxHP);
        if (!context.online && !context.ally && heal >= 1 && engine::Utf8::ToUpper(source.name) == "VENTRA") {
            // The upper bound is exclusive: draws of 1 to 34 give 26 to 59, replacing the computed
            // heal.
            heal = dice.Integer("VENTRA", 1, 35) + 25;
        }
        outcome.healing = heal;
    }

    if (!skill.statusEffect.empty() && (!skill.statusEffectDependsOnTargetHit || outcome.landed)) {
        outcome.statusTried = true;
        const int roll = dice.Integer("STATUS", 0, 100);
        const float chance = skill.statusEffectAccuracy - (context.online ? 20.0f : (context.ally ? 0.0f : 15.0f));
        // The roll is 0 to 99 and equality counts. Accuracy 60 online gives a chance of 40, so
        // rolls 0 to 40 succeed.
        outcome.statusInflicted = chance >= static_cast<float>(roll);
        if (outcome.statusInflicted) {
            // Drawn in each mode but used only on desktop offline, where it lasts at least 4
            // turns. Otherwise the length is fixed at 3 online and 2 offline.
            const int drawn = dice.Integer("DURATION", skill.statusEffectDurationMin, skill.statusEffectDurationMax);
            int duration = context.online ? 3 : 2;
            if (context.desktop && !context.online) {
                duration = std::max(4, drawn);
            }
            outcome.status = StatusEffect{skill.statusEffect, duration};
        }
    }
    return outcome;
}

bool Grants(const SkillDatabaseEntry& skill, const MoveOutcome& outcome, std::size_t index) {
    // An index past the skill's buffers answers false, so it is never used to read the list.
    return index < skill.buffers.size() && (!skill.buffers[index].onHit || outcome.buffersGranted);
}

void ApplyImmediate(const SkillDatabaseEntry& skill, const MoveOutcome& outcome, Unit& source, Unit& target) {
    // Waking must come before the new status is set, or a move that does both would wipe the
    // status it just inflicted.
    if (outcome.wakesTarget) {
        target.RemoveStatusEffects();
    }
    if (outcome.blocked) {
        target.RemoveBuffer("BLOCK");
    }
    if (outcome.statusInflicted) {
        // A new status replaces the old one; a unit carries one at a time.
        target.RemoveStatusEffects();
        target.currentStatusEffect = outcome.status;
    }
    for (std::size_t i = 0; i < skill.buffers.size(); ++i) {
        if (Grants(skill, outcome, i)) {
            const SkillBuffer& buffer = skill.buffers[i];
            (engine::Utf8::ToUpper(buffer.target) == "SELF" ? source : target).ApplyBuffer(buffer);
        }
    }
}

bool ApplyDamage(const MoveOutcome& outcome, Unit& target) {
    if (outcome.damage <= 0) {
        return false;
    }
    // Stops at 0, so the faint test can compare for equality.
    target.hp = std::max(0, target.hp - outcome.damage);
    return target.hp == 0;
}

void ApplyHealing(const MoveOutcome& outcome, Unit& source) {
    if (outcome.healing < 1) {
        return;
    }
    if (outcome.healsStamina) {
        // Capped at the maximum, so the rest of a large heal is lost.
        source.mp = std::min(source.maxMP, source.mp + outcome.healing);
    } else {
        source.hp = std::min(source.maxHP, source.hp + outcome.healing);
    }
}

bool ApplyAll(const SkillDatabaseEntry& skill, const MoveOutcome& outcome, Unit& source, Unit& target) {
    ApplyImmediate(skill, outcome, source, target);
    const bool fainted = ApplyDamage(outcome, target);
    ApplyHealing(outcome, source);
    // Reports the target's faint alone. Removing its status and buffers is left to the caller, as
    // DuelReplay does.
    return fainted;
}

} // namespace MoveResolver
