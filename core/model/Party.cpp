/*
 * Applies unit operations across a party and readies a bot's party for a duel. Most methods walk
 * the list and leave the work to the unit, so they change the shared unit objects in place. The
 * bot preparation joins the level rebuild, the attack bonus, the skill choice and the restore, in
 * that order. List elements are dereferenced unchecked, so a null must not be stored.
 */
#include "core/model/Party.h"

#include "content/skilltrees/SkillTreeDatabase.h"
#include "core/model/UnitFactory.h"
#include "core/save/VelkSaveData.h"

#include <algorithm>

namespace {

// A bot is reborn once when the live party holds a reborn unit, so that it meets the player on equal terms.
int liveRebirthCount() {
    const auto& save = VelkSaveData::current;
    if (!save) {
        // Without a current save the bot gets no rebirth.
        return 0;
    }
    const auto& units = save->playerParty.units;
    return std::any_of(units.begin(), units.end(), [](const auto& unit) { return unit->rebirths >= 1; }) ? 1 : 0;
}

} // namespace

Party::Party(const Party& other) {
    units.reserve(other.units.size());
    for (const auto& unit : other.units) {
        // New unit objects are made, so changes to the copy do not reach the source party.
        units.push_back(std::make_shared<Unit>(*unit));
    }
}

engine::Json Party::getJsonData() const {
    engine::Json list = engine::Json::MakeArray();
    for (const auto& unit : units) {
        list.Add(unit->getJsonData());
    }
    return list;
}

int Party::firstLivingUnitIndex() const {
    const auto living = std::find_if(units.begin(), units.end(), [](const auto& unit) { return unit->hp > 0; });
    return living == units.end() ? -1 : static_cast<int>(living - units.begin());
}

void Party::RemoveStatusEffects() {
    for (const auto& unit : units) {
        unit->RemoveStatusEffects();
    }
}

void Party::RemoveBuffers() {
    for (const auto& unit : units) {
        unit->RemoveBuffers();
    }
}

void Party::restoreAllUnits() {
    for (const auto& unit : units) {
        unit->Restore();
    }
}

void Party::RestoreStamina() {
    for (const auto& unit : units) {
        unit->mp = unit->maxMP;
    }
}

void Party::PrepareForOnlineBot(int levelCap) {
    const int rebirths = liveRebirthCount();
    for (const auto& unit : units) {
        // An unknown species cannot be rebuilt; such a unit keeps its stats and gets no bonus,
        // skills or restore.
        if (!UnitFactory::ChangeUnitLevel(*unit, levelCap, rebirths)) {
            continue;
        }
        // The bonus goes on the rebuilt attack, so preparing the same party twice gives the same stats.
        unit->attack = UnitFactory::Truncate(static_cast<float>(unit->attack) * 1.2f);
        const std::vector<int> damaging = SkillTreeDatabase::getBotSkillsForMonster(unit->name, unit->level);
        // At most four ids are copied; with a shorter list the later slots keep their earlier ids.
        std::copy_n(damaging.begin(), std::min<std::size_t>(damaging.size(), Unit::skillSlots), unit->skills.begin());
        // Comes last because the rebuild lowers hp and mp to the new maxima but does not raise
        // them.
        unit->Restore();
    }
}
