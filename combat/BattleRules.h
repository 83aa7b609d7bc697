// The battle's arithmetic: damage, healing, experience shares and gains, capture chances and the health
// shown on bars. Single-precision reals, operation by operation in the order the rules give, each
// conversion to an integer truncating toward zero and saturating (so no value can overflow).
#pragma once

#include "core/model/Unit.h"
#include "engine/render/Color.h"

#include <string_view>
#include <vector>

namespace BattleRules {

// trunc(x) as an int, held to the int range; NaN gives 0.
int Trunc(float x);

// trunc(100 / maxHP x hp), the figure the bars and the alarm go by; 0 when maxHP is 0 or less.
int HealthPercent(int hp, int maxHP);
// hp / maxHP for a bar's x scale, within 0..1; 0 when maxHP is 0 or less.
float HealthFraction(int hp, int maxHP);
// Green from 67, yellow from 34 to 66, red below 34.
engine::Color HealthColor(int percent);
// The low-health alarm sounds below 33 % while the unit still stands.
bool LowHealthAlarm(int hp, int maxHP);

// The attacker's attack with its ATTACK_UP and ATTACK_DOWN buffers.
int BoostedAttack(const Unit& source);
// The defender's defense with its DEFENSE_DOWN and DEFENSE_UP buffers (up raises it the way down lowers it).
int WeakenedDefense(const Unit& target);
// int(max(3, max(1, A) - max(1, D) / 7) x max(1, max(0, source level - target level) / 12)).
int BaseDamage(int attack, int defense, int sourceLevel, int targetLevel);
// The element multiplier with the attacker's element buffers: one above 1 is raised (ELEMENTAL_UP) or
// lowered (ELEMENTAL_DOWN) by 0.25.
float BuffedElement(float element, const Unit& source);
// From the base to the damage dealt: power (at most 70) over 70, the online cap of 350, the variance, the
// element, the online factor 0.65, the halving against a unit with more rebirths, never below 0.
int ScaledDamage(float power, int base, float element, float variance, bool online, int sourceRebirths,
                 int targetRebirths);

// healConstant + int(stat / 100 x healPercentage), at most 150.
int Healing(int healConstant, float healPercentage, int stat);

// What one participant gets when an enemy unit of `level` faints before `participants` player units.
struct ExperienceShare {
    int full;   // with EXP-SHARE
    int twice;  // with EXP-SHARE-WEAK and more than one participant
    int single; // otherwise
};
ExperienceShare ShareFor(int level, int participants);

// The four multipliers of "system-exp-multipliers": the default list unless the text holds at least four
// finite numbers; each held to 0..100.
std::vector<float> ExperienceMultipliers(std::string_view remoteText);
constexpr std::string_view kDefaultExperienceMultipliers = "1.15,0.3,1.35,1.0";
// The multiplier for a unit by its own rebirths and whether the enemy had reborn units.
float MultiplierFor(const std::vector<float>& multipliers, bool unitReborn, bool enemyReborn);
// max(2, trunc(m x reward)).
int ExperienceGain(float multiplier, int reward);

// The capture chance of a silver trap (0 to 100 and beyond) by rareness, attempt number, health and status.
float CaptureChance(int rareness, int attempts, int hp, int maxHP, bool hasStatus, bool desktop);

} // namespace BattleRules
