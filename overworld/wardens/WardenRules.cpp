/*
 * Answers questions about wardens from switches in the save and static tables of VelkSaveData.
 * Shadow progress is never stored as a number: it is counted from a warden's list of switch ids
 * each time. A battle won turns its switch on through ApplyPendingWardenSwitch, the repair pass
 * turns on those of removed characters, and ClaimWardenIfPossible reads the result.
 */
#include "overworld/wardens/WardenRules.h"

#include "core/save/VelkSaveData.h"
#include "engine/codec/Utf8.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace {

// Table lookups by warden name go through this key, so " darine " and "DARINE" find the same
// entry.
std::string Key(const std::string& wardenName) {
    return engine::Utf8::ToUpper(engine::Utf8::Trim(wardenName));
}

// Returns a pointer into the shared table, not a copy, or null for a name the table lacks; callers
// must test it.
const std::vector<int>* ShadowSwitches(const std::string& wardenName) {
    const auto found = VelkSaveData::WardenShadowSwitches.find(Key(wardenName));
    return found == VelkSaveData::WardenShadowSwitches.end() ? nullptr : &found->second;
}

} // namespace

int WardenRules::GetDefeatedShadowsForWarden(const VelkSaveData& save, const std::string& wardenName) {
    const std::vector<int>* switches = ShadowSwitches(wardenName);
    if (!switches) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(switches->begin(), switches->end(), [&save](int id) { return save.GetGlobalSwitch(id); }));
}

int WardenRules::GetTotalShadowsForWarden(const std::string& wardenName) {
    const std::vector<int>* switches = ShadowSwitches(wardenName);
    return switches ? static_cast<int>(switches->size()) : 0;
}

bool WardenRules::IsWardenClaimed(const VelkSaveData& save, const std::string& wardenName) {
    const auto claim = VelkSaveData::WardenClaimSwitches.find(Key(wardenName));
    return claim != VelkSaveData::WardenClaimSwitches.end() && save.GetGlobalSwitch(claim->second);
}

void WardenRules::ClaimWardenIfPossible(VelkSaveData& save, const std::string& wardenName) {
    const std::string key = Key(wardenName);
    const auto claim = VelkSaveData::WardenClaimSwitches.find(key);
    // An unknown name and a warden claimed before both stop here, which makes repeated calls
    // harmless.
    if (claim == VelkSaveData::WardenClaimSwitches.end() || save.GetGlobalSwitch(claim->second)) {
        return;
    }
    // With 5 shadows, 4 beaten returns here and 5 goes on to the claim.
    if (GetDefeatedShadowsForWarden(save, key) < GetTotalShadowsForWarden(key)) {
        return;
    }
    save.SetGlobalSwitch(claim->second, true);
    // The claim switch stays on even when no unit comes back; the warning is then the only trace,
    // as later calls return early.
    if (auto unit = VelkSaveData::CreateUnit(key, kClaimLevel, kClaimRebirths)) {
        save.playerHatchery.push_back(std::move(unit));
    } else {
        engine::Log::Warning("[VelkWardens] no unit could be made for the claimed warden " + key);
    }
}

bool WardenRules::IsEventAWardenNPC(int mapID, int eventID) {
    return std::any_of(
        VelkSaveData::_allWardenNPCs.begin(), VelkSaveData::_allWardenNPCs.end(),
        [&](const VelkSaveData::WardenNPC& npc) { return npc.mapID == mapID && npc.eventID == eventID; });
}

bool WardenRules::IsEventADuplicatedWardenNPC(int mapID, int eventID) {
    const auto& duplicates = VelkSaveData::_duplicateWardenNPCs;
    // Map and event must match as a pair, in that order.
    return std::find(duplicates.begin(), duplicates.end(), std::pair{mapID, eventID}) != duplicates.end();
}

bool WardenRules::IsEventPermanentlyKilled(const VelkSaveData& save, int mapID, int eventID) {
    // The save keeps these as JSON: map ids are text keys, each with a list of event ids as
    // strings. Event 7 on map 12 is looked up under "12" and matches the string "7", not a number
    // 7.
    const engine::Json* killed = save.permanentlyKilledEvents.Find(std::to_string(mapID));
    if (!killed) {
        return false;
    }
    const std::string id = std::to_string(eventID);
    return std::any_of(killed->Items().begin(), killed->Items().end(),
                       [&id](const engine::Json& entry) { return entry.IsString() && entry.Value() == id; });
}

void WardenRules::RefreshWardenNPCSwitchesForKilledNPCs(VelkSaveData& save) {
    for (const VelkSaveData::WardenNPC& npc : VelkSaveData::_allWardenNPCs) {
        const std::vector<int>* switches = ShadowSwitches(npc.wardenName);
        // The null test must come before the size is read, and the order number is checked before
        // it becomes an index.
        if (!IsEventPermanentlyKilled(save, npc.mapID, npc.eventID) || !switches || npc.orderNumber < 1 ||
            npc.orderNumber > static_cast<int>(switches->size())) {
            continue;
        }
        // Order numbers count from 1: with 5 switches, 1 takes index 0 and 5 takes index 4, while
        // 0 and 6 were skipped above.
        const int switchID = (*switches)[static_cast<std::size_t>(npc.orderNumber - 1)];
        // Switches already on are passed over, so the warning appears only for a real repair.
        if (save.GetGlobalSwitch(switchID)) {
            continue;
        }
        engine::Log::Warning(
            "A WardenNPC is killed, and yet its corresponding switch is OFF. Details:\nWarden Name: " + npc.wardenName +
            " / Warden Number: " + std::to_string(npc.orderNumber) + " / Map: " + std::to_string(npc.mapID) +
            " / Event: " + std::to_string(npc.eventID) + " / SwitchID: " + std::to_string(switchID));
        save.SetGlobalSwitch(switchID, true);
    }
}

void WardenRules::ApplyPendingWardenSwitch(VelkSaveData& save) {
    const int pending = save.temporaryWardenSwitch;
    if (pending < kFirstPendingSwitch || pending > kLastPendingSwitch) {
        return;
    }
    engine::Log::Info("[VelkMap] VICTORY WARDEN SWITCH: " + std::to_string(pending));
    save.SetGlobalSwitch(pending, true);
    // 1 lies below the accepted range, so a second call finds nothing pending. A pending 250 turns
    // switch 250 on once.
    save.temporaryWardenSwitch = 1;
}
