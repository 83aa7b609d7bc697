// Silver traps, and the device's protected purchase records "SDS" (diamonds bought) and "SPN" (monsters
// from boxes paid with diamonds), which outlive any save.
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/input/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "platform/VelkSteam.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::string_view kDiamondRecord = "SDS";
constexpr std::string_view kZarnlingRecord = "SPN";
constexpr std::string_view kTrapItem = "ZARNTRAP";

// Both records live in the protected store with the Android flag on, else in the preferences; every
// write is flushed at once, since a purchase must survive a crash.
bool StoreHas(std::string_view key) {
    return VelkSaveData::android ? engine::ProtectedStore::HasKey(key) : engine::Preferences::HasKey(key);
}

std::string StoreGet(std::string_view key) {
    return VelkSaveData::android ? engine::ProtectedStore::GetString(key) : engine::Preferences::GetString(key);
}

void StoreSet(std::string_view key, std::string_view value) {
    if (VelkSaveData::android) {
        engine::ProtectedStore::SetString(key, value);
        engine::ProtectedStore::Save();
    } else {
        engine::Preferences::SetString(key, value);
        engine::Preferences::Save();
    }
}

// A record that does not read is kept as it was under the first free key "<key>-DAMAGED-<n>" (once per
// distinct text), so that the next write of the record cannot lose what the player bought.
void KeepDamagedRecord(std::string_view key, const std::string& stored) {
    for (int n = 1;; ++n) {
        const std::string backup = std::string(key) + "-DAMAGED-" + std::to_string(n);
        if (!StoreHas(backup)) {
            engine::Log::Error("[VelkSaveData] The purchase record " + std::string(key) + " is damaged; kept as " +
                               backup + " and read as empty");
            StoreSet(backup, stored);
            return;
        }
        if (StoreGet(backup) == stored) {
            return;
        }
    }
}

void StoreDiamondTotal(int total) {
    StoreSet(kDiamondRecord,
             VelkSaveData::protectString(engine::DeviceInfo::deviceUniqueIdentifier() + "\n" + std::to_string(total)));
}

} // namespace

int VelkSaveData::GetSilverTraps() const {
    const InventoryEntry* traps = Inventory::Get(kTrapItem);
    return traps != nullptr ? traps->amount() : 0;
}

void VelkSaveData::SetSilverTraps(int amount) {
    if (InventoryEntry* traps = Inventory::Get(kTrapItem)) {
        traps->setAmount(amount);
    }
}

int VelkSaveData::SecureDiamondGet() {
    if (!StoreHas(kDiamondRecord)) {
        StoreDiamondTotal(0);
        return 0;
    }
    const std::string stored = StoreGet(kDiamondRecord);
    const auto plain = unprotectString(stored);
    int total = 0;
    const auto lineEnd = plain ? plain->find('\n') : std::string::npos;
    if (lineEnd == std::string::npos) {
        KeepDamagedRecord(kDiamondRecord, stored);
        return 0;
    }
    const std::string_view second = std::string_view(*plain).substr(lineEnd + 1);
    if (!engine::NumberText::ParseInt(second.substr(0, second.find('\n')), total)) {
        KeepDamagedRecord(kDiamondRecord, stored);
        return 0;
    }
    return total;
}

void VelkSaveData::SecureDiamondAdd(int amount) {
    // Summed wide and held at the integer range: a wrapped total would turn bought diamonds negative.
    const long long sum = static_cast<long long>(SecureDiamondGet()) + amount;
    const long long low = std::numeric_limits<int>::min();
    const long long high = std::numeric_limits<int>::max();
    StoreDiamondTotal(static_cast<int>(std::clamp(sum, low, high)));
}

std::string VelkSaveData::SecureGetPremiumZarnling() {
    if (VelkSteam::ACTIVE || !StoreHas(kZarnlingRecord)) {
        return {};
    }
    const std::string stored = StoreGet(kZarnlingRecord);
    auto plain = unprotectString(stored);
    if (!plain) {
        KeepDamagedRecord(kZarnlingRecord, stored);
        return {};
    }
    return std::move(*plain);
}

void VelkSaveData::SecureStorePremiumZarnling(const std::string& premiumZarnlingString) {
    StoreSet(kZarnlingRecord, protectString(premiumZarnlingString));
}

void VelkSaveData::SecureAddPremiumZarnlingString(const std::string& str) {
    if (VelkSteam::ACTIVE) {
        return;
    }
    SecureStorePremiumZarnling(SecureGetPremiumZarnling() + str + "\n");
}
