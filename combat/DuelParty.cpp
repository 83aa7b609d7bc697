/*
 * Turns the untrusted-format party array of a duel command into real units, checking each entry
 * before it is used. The first broken rule abandons the whole party with a null result, which
 * DuelReplay turns into a void duel. Units are made by the factory from name, level and rebirths,
 * so no other stats are read from the command.
 */
#include "combat/DuelParty.h"

#include "content/skilltrees/SkillTreeDatabase.h"
#include "content/species/VelkMonstersMetadata.h"
#include "core/model/UnitFactory.h"
#include "engine/codec/NumberText.h"

namespace DuelParty {

std::shared_ptr<Party> Rebuild(const engine::Json& units, int levelCap) {
    if (!units.IsArray() || units.Count() < 1 || units.Count() > kMaxPartySize) {
        return nullptr;
    }
    auto party = std::make_shared<Party>();
    for (int i = 0; i < units.Count(); ++i) {
        const engine::Json& element = units[i];
        const std::string& name = element["NAME"].Value();
        std::int32_t level = 0;
        std::int32_t rebirths = 0;
        if (!element.IsObject() || !VelkMonstersMetadata::Get(name) ||
            !engine::NumberText::ParseInt(element["LEVEL"].Value(), level) ||
            !engine::NumberText::ParseInt(element["REBIRTHS"].Value(), rebirths) || level < 1 || level > levelCap ||
            rebirths < 0 || rebirths > kMaxRebirths) {
            return nullptr;
        }
        const engine::Json& slots = element["SKILLS"];
        if (!slots.IsArray() || slots.Count() > Unit::skillSlots) {
            return nullptr;
        }
        std::shared_ptr<Unit> unit = UnitFactory::CreateUnit(name, level, rebirths);
        if (!unit) {
            return nullptr;
        }
        // Drops whatever skills the factory may have equipped, so that only the listed ones count.
        unit->skills = {};
        for (int j = 0; j < slots.Count(); ++j) {
            std::int32_t id = 0;
            if (!engine::NumberText::ParseInt(slots[j].Value(), id)) {
                return nullptr;
            }
            // Id 0 marks an empty slot and is skipped without a check.
            if (id == 0) {
                continue;
            }
            // A skill learned at level 12 is refused on a level 11 unit. The equipped test sees
            // the slots handled so far, which catches duplicates.
            const int learnedAt = SkillTreeDatabase::getLevelForMonsterToLearnSkill(name, id);
            if (learnedAt < 1 || learnedAt > level || unit->HasSkillEquipped(id)) {
                return nullptr;
            }
            unit->EquipSkill(id);
        }
        party->units.push_back(std::move(unit));
    }
    party->restoreAllUnits();
    return party;
}

} // namespace DuelParty
