/*
 * Builds units from species growth values and re-levels existing ones. CreateUnit looks up the
 * species, lets SetStats compute the stats and fills the skill slots. ChangeUnitLevel and
 * RebuildStats both create such a fresh unit and copy chosen stats from it, so the formulas exist
 * once. SetStats works in stages: base values, then the rebirth bonus, then the evolution bonus,
 * each truncated to whole numbers before the next. Changing that order or the rounding changes the
 * results.
 */
#include "core/model/UnitFactory.h"

#include "content/skilltrees/SkillTreeDatabase.h"
#include "core/config/Update2023.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

std::int32_t clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::shared_ptr<Unit> UnitFactory::CreateUnit(const std::string& name, int level, int rebirth) {
    const VelkMonstersMetadata::Entry* species = VelkMonstersMetadata::Get(name);
    if (!species) {
        engine::Log::Error("---> " + name);
        return nullptr;
    }
    auto unit = std::make_shared<Unit>();
    unit->name = name;
    SetStats(*unit, *species, VelkMonstersMetadata::GetTierValue(engine::Utf8::ToUpper(name)), level, rebirth);
    const std::vector<int> learned = SkillTreeDatabase::getSkillsForMonster(name, level, Unit::skillSlots);
    // Fewer than four learned skills leave the later slots at 0.
    std::copy_n(learned.begin(), std::min<std::size_t>(learned.size(), Unit::skillSlots), unit->skills.begin());
    return unit;
}

bool UnitFactory::ChangeUnitLevel(Unit& unit, int level, int rebirths) {
    // A failed lookup returns before anything is written, so the unit stays untouched.
    const std::shared_ptr<Unit> fresh = CreateUnit(unit.name, level, rebirths);
    if (!fresh) {
        return false;
    }
    unit.maxHP = fresh->maxHP;
    // Current hp and mp are only cut to the new maximum: 80 of 80 becomes 80 of 120 after a rise.
    // Skills, status and buffers stay as they were.
    unit.hp = std::min(unit.hp, unit.maxHP);
    unit.maxMP = fresh->maxMP;
    unit.mp = std::min(unit.mp, unit.maxMP);
    unit.attack = fresh->attack;
    unit.defense = fresh->defense;
    unit.speed = fresh->speed;
    unit.level = level;
    unit.exp = 0;
    unit.nextEXP = fresh->nextEXP;
    // Kept on the unit so that a later RebuildStats starts from the same rebirth count.
    unit.rebirths = rebirths;
    return true;
}

void UnitFactory::RebuildStats(Unit& unit) {
    const auto fresh = CreateUnit(unit.name, unit.level, unit.rebirths);
    if (!fresh) {
        return;
    }
    // Level, exp, nextEXP and rebirths are left alone, so progress within the level survives,
    // unlike in ChangeUnitLevel, which resets exp to 0.
    unit.maxHP = fresh->maxHP;
    unit.maxMP = fresh->maxMP;
    unit.hp = std::min(unit.hp, unit.maxHP);
    unit.mp = std::min(unit.mp, unit.maxMP);
    unit.attack = fresh->attack;
    unit.defense = fresh->defense;
    unit.speed = fresh->speed;
}

void UnitFactory::SetStats(Unit& unit, const VelkMonstersMetadata::Entry& species, int tier, int level, int rebirth) {
    // Every line is one float operation after another, in this order: the same stats on every machine.
    const float L = static_cast<float>(level);
    // At level 10 with growth values of 100, maxHP is 65, attack 31, defense 18 (from 18.5) and
    // speed 11.
    unit.maxHP = Truncate(L * 4.0f * (species.hpGrowth / 100.0f) + 25.0f);
    unit.hp = unit.maxHP;
    unit.maxMP = 100;
    unit.mp = 100;
    unit.attack = Truncate(L * 2.5f * (species.atkGrowth / 100.0f) + 6.0f);
    unit.defense = Truncate(L * 1.55f * (species.defGrowth / 100.0f) + 3.0f);
    unit.speed = static_cast<float>(Truncate(species.speedGrowth / 100.0f * L + 1.0f));
    unit.level = level;
    unit.exp = 0;
    unit.nextEXP = NextExpForLevel(level);
    unit.rebirths = rebirth;

    if (rebirth >= 1) {
        // A bonus above 10 per rebirth would only push the stats to the 32-bit limit.
        const float bonus = Update2023::GetFloatInRange("system-rebirth-bonus", 0.2f, 0.0f, 10.0f);
        // One rebirth at the default bonus gives k = 1.2, so attack 31 becomes 37 (from 37.2) and
        // maxMP 150.
        const float k = bonus * static_cast<float>(rebirth) + 1.0f;
        unit.maxHP = Truncate(k * static_cast<float>(unit.maxHP));
        unit.hp = unit.maxHP;
        unit.maxMP = clamped(100 + 50 * static_cast<std::int64_t>(rebirth));
        // Current values follow each new maximum, so the unit leaves this method at full hp and
        // mp.
        unit.mp = unit.maxMP;
        unit.attack = Truncate(k * static_cast<float>(unit.attack));
        unit.defense = Truncate(k * static_cast<float>(unit.defense));
        unit.speed = static_cast<float>(Truncate(k * unit.speed));
    }

    if (Update2023::GetBool("system-allow-evolution-bonus", true) && (tier == 1 || tier == 2)) {
        // Tier 1 multiplies by 1.1 and tier 2 by 1.2, on top of the rebirth result: attack 37
        // becomes 40 (from 40.7) at tier 1, and maxMP 150 becomes 165.
        const float m = static_cast<float>(tier) * 0.1f + 1.0f;
        unit.maxHP = Truncate(m * static_cast<float>(unit.maxHP));
        unit.hp = unit.maxHP;
        unit.maxMP = clamped(static_cast<std::int64_t>(unit.maxMP) + 15 * tier);
        unit.mp = unit.maxMP;
        unit.attack = Truncate(m * static_cast<float>(unit.attack));
        unit.defense = Truncate(m * static_cast<float>(unit.defense));
        unit.speed = static_cast<float>(Truncate(m * unit.speed));
    }
}

std::int32_t UnitFactory::Truncate(float value) {
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // Held to the 32-bit range so that extreme levels from outside cannot overflow.
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    // The cast drops the fraction towards zero.
    return static_cast<std::int32_t>(std::clamp(value, -limit, limit));
}

int UnitFactory::NextExpForLevel(int level) {
    // Each threshold that the level has reached adds level × 8.
    const std::int64_t l = level;
    std::int64_t next = l * 18 + 25;
    // Level 25 starts at 475 and reaches the thresholds 10 and 20, adding 200 for each, which
    // gives 875.
    for (int threshold = 10; threshold <= 90; threshold += 10) {
        if (level >= threshold) {
            next += l * 8;
        }
    }
    // The sum is built in 64 bits and held to the 32-bit range only here, so extreme levels do not
    // wrap.
    return clamped(next);
}
