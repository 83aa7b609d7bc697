/*
 * Plain arithmetic on unit stats, keeping no state between calls. For a hit, the buffered attack
 * and defense go into BaseDamage, and its result into ScaledDamage together with the buffed
 * element. Trunc sits between the steps, so fractions are lost at fixed points and regrouping a
 * formula can change the result by one or more. Separate groups of functions serve health bars,
 * experience and capture.
 */
#include "combat/BattleRules.h"

#include "engine/codec/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace BattleRules {

int Trunc(float x) {
    if (std::isnan(x)) {
        return 0;
    }
    // Compared as reals: 2147483647 is not a float, but 2147483648 is, and nothing from there up fits.
    if (x >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (x <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    // The cast is undefined for NaN and for values outside int, so the tests above must come
    // first.
    return static_cast<int>(x);
}

int HealthPercent(int hp, int maxHP) {
    if (maxHP <= 0) {
        return 0;
    }
    // 100 / maxHP is worked out before the product. With 2 of 3 health this gives 66.67, cut to
    // 66, which HealthColor shows as yellow.
    return Trunc(100.0f / static_cast<float>(maxHP) * static_cast<float>(hp));
}

float HealthFraction(int hp, int maxHP) {
    if (maxHP <= 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(hp) / static_cast<float>(maxHP), 0.0f, 1.0f);
}

engine::Color HealthColor(int percent) {
    if (percent >= 67) {
        return {0, 1, 0, 1};
    }
    if (percent >= 34) {
        return {1, 1, 0, 1};
    }
    return {1, 0, 0, 1};
}

bool LowHealthAlarm(int hp, int maxHP) {
    // The alarm starts one point below the red band: 1 of 3 health is 33 %, red on the bar but
    // silent.
    return hp > 0 && HealthPercent(hp, maxHP) < 33;
}

namespace {
// int(p x (value / 100)), the share of a stat a buffer moves.
int BufferShare(const SkillBuffer* buffer, int value) {
    return buffer ? Trunc(buffer->percentage * (static_cast<float>(value) / 100.0f)) : 0;
}
} // namespace

int BoostedAttack(const Unit& source) {
    // Both shares are taken from the unbuffered attack, so the buffers add up and don't compound.
    // Attack 50 with 20 up and 10 down gives 50 + 10 - 5 = 55.
    int attack = source.attack;
    attack += BufferShare(source.GetBuffer("ATTACK_UP"), source.attack);
    attack -= BufferShare(source.GetBuffer("ATTACK_DOWN"), source.attack);
    return attack;
}

int WeakenedDefense(const Unit& target) {
    int defense = target.defense;
    defense -= BufferShare(target.GetBuffer("DEFENSE_DOWN"), target.defense);
    defense += BufferShare(target.GetBuffer("DEFENSE_UP"), target.defense);
    return defense;
}

int BaseDamage(int attack, int defense, int sourceLevel, int targetLevel) {
    // Attack 40 against defense 70 gives 40 - 10 = 30. A lead of 24 levels doubles that to 60,
    // while a lead of 12 or less, or a lower level, changes nothing.
    const float strength =
        std::max(3.0f, static_cast<float>(std::max(1, attack)) - static_cast<float>(std::max(1, defense)) / 7.0f);
    const float levels = static_cast<float>(std::max(0, sourceLevel - targetLevel)) / 12.0f;
    return Trunc(strength * std::max(1.0f, levels));
}

float BuffedElement(float element, const Unit& source) {
    if (element > 1.0f && source.HasBuffer("ELEMENTAL_UP")) {
        element += 0.25f;
    }
    // Tests the value already raised above, so 1.5 with both buffers goes to 1.75 and back to 1.5.
    // Neutral and weak elements pass through unchanged.
    if (element > 1.0f && source.HasBuffer("ELEMENTAL_DOWN")) {
        element -= 0.25f;
    }
    return element;
}

int ScaledDamage(float power, int base, float element, float variance, bool online, int sourceRebirths,
                 int targetRebirths) {
    // Example online, against more rebirths: power 35, base 100, variance 1 and element 1.5 give
    // 50, 50, 75, then 48 after 0.65 and 24 after halving. The cap of 350 comes before variance
    // and element, so it limits this step and not the final damage.
    int damage = Trunc(std::min(power, 70.0f) / 70.0f * static_cast<float>(base));
    if (online) {
        damage = std::min(damage, 350);
    }
    damage = Trunc(variance * static_cast<float>(damage));
    damage = Trunc(element * static_cast<float>(damage));
    if (online) {
        damage = Trunc(static_cast<float>(damage) * 0.65f);
    }
    if (sourceRebirths < targetRebirths) {
        damage = Trunc(static_cast<float>(damage) * 0.5f);
    }
    return std::max(0, damage);
}

int Healing(int healConstant, float healPercentage, int stat) {
    const int share = Trunc(static_cast<float>(stat) / 100.0f * healPercentage);
    // Added in 64 bits, so a large constant plus a large share can't overflow before the cap of
    // 150.
    const long long sum = static_cast<long long>(healConstant) + share;
    return static_cast<int>(std::min<long long>(sum, 150));
}

ExperienceShare ShareFor(int level, int participants) {
    const float s = static_cast<float>(level) * 8.8f * 1.5f;
    // Level 10 with two participants: s is 132 and share 66, so full is 171, twice 171 and single
    // 85. A count of 0 or less is treated as one participant.
    const int share = std::max(1, Trunc(s / static_cast<float>(std::max(1, participants))));
    return {Trunc(s * 1.3f), Trunc(static_cast<float>(2 * share) * 1.3f), Trunc(static_cast<float>(share) * 1.3f)};
}

std::vector<float> ExperienceMultipliers(std::string_view remoteText) {
    std::vector<float> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = remoteText.find(',', start);
        const std::string_view piece =
            remoteText.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        float number = 0;
        // One bad piece discards the whole list, since the values are picked by position; the size
        // test below then returns the defaults.
        if (!engine::NumberText::ParseFloat(piece, number) || !std::isfinite(number)) {
            values.clear();
            break;
        }
        values.push_back(std::clamp(number, 0.0f, 100.0f));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (values.size() < 4) {
        return {1.15f, 0.3f, 1.35f, 1.0f};
    }
    return values;
}

float MultiplierFor(const std::vector<float>& multipliers, bool unitReborn, bool enemyReborn) {
    // Index 0 is both reborn, 1 only the unit, 2 only the enemy, 3 neither. at() throws if the
    // list is shorter than the index needs.
    const std::size_t index = unitReborn ? (enemyReborn ? 0 : 1) : (enemyReborn ? 2 : 3);
    return multipliers.at(index);
}

int ExperienceGain(float multiplier, int reward) {
    const int gain = Trunc(multiplier * static_cast<float>(reward));
    return gain < 3 ? 2 : gain;
}

float CaptureChance(int rareness, int attempts, int hp, int maxHP, bool hasStatus, bool desktop) {
    // With maxHP of 0 or less, health counts as 0 and therefore as low.
    const float health = maxHP > 0 ? 100.0f / static_cast<float>(maxHP) * static_cast<float>(hp) : 0.0f;
    const bool low = health <= 65.0f;
    const float a = static_cast<float>(attempts);
    // Kept for a rareness outside 1 to 6. Example for rareness 3, second attempt, low health: 5 x
    // 2 + 30 = 40, then 10 for a status and 20 on desktop make 70.
    float chance = 50;
    switch (rareness) {
    case 1:
        chance = low ? 55 : 35;
        break;
    case 2:
        chance = low ? 5 * a + 40 : 4 * a + 15;
        break;
    case 3:
        chance = low ? 5 * a + 30 : 4 * a;
        break;
    case 4:
        chance = 4 * a + (low ? 15 : 0);
        break;
    case 5:
        chance = 3 * a + (low ? 6 : 0);
        break;
    case 6:
        chance = low ? 2 : 1;
        break;
    default:
        break;
    }
    if (hasStatus) {
        chance += rareness <= 5 ? 10.0f : (low ? 3.0f : 2.0f);
    }
    if (desktop) {
        chance += 20;
    }
    return chance;
}

} // namespace BattleRules
