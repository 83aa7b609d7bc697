// The warden rules kept with the save: how many shadows of a warden are beaten, whether the warden is
// claimed, the claim itself (a level 60, rebirth 1 unit of the warden's species into the storage box),
// which map events are shadow characters, and the repair of shadow switches from removed characters.
// Warden names are trimmed and upper-cased first; the tables are VelkSaveData's.
#pragma once

#include <string>

class VelkSaveData;

class WardenRules {
public:
    WardenRules() = delete;

    static constexpr int kClaimLevel = 60;
    static constexpr int kClaimRebirths = 1;
    // A pending warden switch (the save's `temporaryWardenSwitch`) lies in this range.
    static constexpr int kFirstPendingSwitch = 100;
    static constexpr int kLastPendingSwitch = 990;

    static int GetDefeatedShadowsForWarden(const VelkSaveData& save, const std::string& wardenName);
    static int GetTotalShadowsForWarden(const std::string& wardenName);
    // False for a name without a claim switch.
    static bool IsWardenClaimed(const VelkSaveData& save, const std::string& wardenName);
    // Claims the warden once all its shadows are beaten; the claim switch is set before the unit is added,
    // so a warden is claimed at most once.
    static void ClaimWardenIfPossible(VelkSaveData& save, const std::string& wardenName);
    // Nothing in the game calls this.
    static bool IsEventAWardenNPC(int mapID, int eventID);
    static bool IsEventADuplicatedWardenNPC(int mapID, int eventID);
    // Nothing in the game calls this or the next.
    static bool IsEventPermanentlyKilled(const VelkSaveData& save, int mapID, int eventID);
    // Sets the shadow switch of every warden character that was removed for good while its switch is off.
    static void RefreshWardenNPCSwitchesForKilledNPCs(VelkSaveData& save);
    // Sets the switch of a pending warden battle won and puts 1 back; nothing outside 100 to 990.
    static void ApplyPendingWardenSwitch(VelkSaveData& save);
};
