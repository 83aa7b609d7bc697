/*
 * Works out what a unit's current status does to it each turn. Divisor is the one place that says
 * which statuses hurt and how much; Damages asks it, TickDamage asks Damages, and ApplyTick takes
 * the result off the health.
 */
#include "combat/StatusRules.h"

#include "engine/codec/Utf8.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace StatusRules {

namespace {
constexpr std::array<std::string_view, 5> kBlocking = {"BIND", "CONFUSE", "FREEZE", "PARALYZE", "SLEEP"};

int Divisor(std::string_view name) {
    if (name == "CONFUSE") {
        return 6;
    }
    return name == "POISON" || name == "BURN" ? 7 : 0;
}
} // namespace

bool BlocksMove(const Unit& unit) {
    return unit.currentStatusEffect &&
           std::find(kBlocking.begin(), kBlocking.end(), unit.currentStatusEffect->name) != kBlocking.end();
}

bool StepDuration(Unit& unit) {
    if (!unit.currentStatusEffect) {
        return false;
    }
    unit.currentStatusEffect->duration -= 1;
    // A duration of 2 survives this turn as 1; a duration of 1 drops to 0 and the status is
    // removed.
    if (unit.currentStatusEffect->duration < 1) {
        unit.RemoveStatusEffects();
        return false;
    }
    return true;
}

bool Damages(const Unit& unit, bool tryingToPerformMove, bool online) {
    if (!unit.currentStatusEffect) {
        return false;
    }
    const std::string name = engine::Utf8::ToUpper(unit.currentStatusEffect->name);
    return Divisor(name) != 0 && !(name == "CONFUSE" && !tryingToPerformMove && online);
}

int TickDamage(const Unit& unit, bool tryingToPerformMove, bool online) {
    // This guard also keeps the division below from a zero divisor, because Damages is false
    // whenever Divisor gives 0.
    if (!Damages(unit, tryingToPerformMove, online)) {
        return 0;
    }
    // Integer division: with maxHP 100 confusion takes 16 and poison 14. The cap is reached from
    // maxHP 1800 for confusion and 2100 for poison or burn.
    return std::min(300, unit.maxHP / Divisor(engine::Utf8::ToUpper(unit.currentStatusEffect->name)));
}

bool ApplyTick(Unit& unit, bool tryingToPerformMove, bool online) {
    const int damage = TickDamage(unit, tryingToPerformMove, online);
    if (damage <= 0) {
        return false;
    }
    unit.hp = std::max(0, unit.hp - damage);
    return unit.hp <= 0;
}

void Rest(Unit& unit) {
    unit.mp += kRestStamina;
}

} // namespace StatusRules
