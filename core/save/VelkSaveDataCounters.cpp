// Silver traps, and the device's protected purchase records "SDS" (diamonds bought) and "SPN" (monsters
// from boxes paid with diamonds), which outlive any save.
#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"
#include "engine/codec/NumberText.h"
#include "engine/core/Saturating.h"
#include "engine/input/DeviceInfo.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"
#include "platform/Edition.h"

#include <algorithm>
#include <string>
#include <vector>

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

// The record's text: the device id, the total, then the transaction ids counted in it, a line each.
struct DiamondRecord {
    int total = 0;
    std::vector<std::string> transactions;
};

void StoreDiamondRecord(const DiamondRecord& record) {
    std::string plain = engine::DeviceInfo::deviceUniqueIdentifier() + "\n" + std::to_string(record.total);
    for (const std::string& id : record.transactions) {
        plain += "\n" + id;
    }
    StoreSet(kDiamondRecord, VelkSaveData::protectString(plain));
}

DiamondRecord ReadDiamondRecord() {
    DiamondRecord record;
    if (!StoreHas(kDiamondRecord)) {
        StoreDiamondRecord(record);
        return record;
    }
    const std::string stored = StoreGet(kDiamondRecord);
    const auto plain = VelkSaveData::unprotectString(stored);
    const auto lineEnd = plain ? plain->find('\n') : std::string::npos;
    if (lineEnd == std::string::npos) {
        KeepDamagedRecord(kDiamondRecord, stored);
        return record;
    }
    std::string_view rest = std::string_view(*plain).substr(lineEnd + 1);
    const std::size_t totalEnd = std::min(rest.find('\n'), rest.size());
    if (!engine::NumberText::ParseInt(rest.substr(0, totalEnd), record.total)) {
        KeepDamagedRecord(kDiamondRecord, stored);
        return DiamondRecord{};
    }
    rest.remove_prefix(std::min(totalEnd + 1, rest.size()));
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        if (end > 0) {
            record.transactions.emplace_back(rest.substr(0, end));
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return record;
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
    return ReadDiamondRecord().total;
}

void VelkSaveData::SecureDiamondAdd(int amount) {
    DiamondRecord record = ReadDiamondRecord();
    record.total = engine::SaturatingAdd(record.total, amount);
    StoreDiamondRecord(record);
}

void VelkSaveData::SecureDiamondAddPurchase(int amount, const std::string& transactionId) {
    DiamondRecord record = ReadDiamondRecord();
    if (std::find(record.transactions.begin(), record.transactions.end(), transactionId) != record.transactions.end()) {
        engine::Log::Info("[VelkSaveData] Transaction " + transactionId + " is in the diamond record already");
        return;
    }
    record.total = engine::SaturatingAdd(record.total, amount);
    record.transactions.push_back(transactionId);
    StoreDiamondRecord(record);
}

std::string VelkSaveData::SecureGetPremiumZarnling() {
    if (Edition::IsDesktop() || !StoreHas(kZarnlingRecord)) {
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
    if (Edition::IsDesktop()) {
        return;
    }
    SecureStorePremiumZarnling(SecureGetPremiumZarnling() + str + "\n");
}
