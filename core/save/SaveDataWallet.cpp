/*
 * Passes wallet calls on to the live playthrough or, for item amounts, to the shared Inventory,
 * and keeps no data of its own. IsLive must be true before any call that reads or changes the
 * save.
 */
#include "core/save/SaveDataWallet.h"

#include "core/model/Inventory.h"
#include "core/save/VelkSaveData.h"

#include <algorithm>

namespace {
// Looks the save up on each call, so the wallet follows a change of playthrough; current must not
// be null here.
VelkSaveData& Live() {
    return *VelkSaveData::current;
}
constexpr int kUnsavedMap = 7;
constexpr int kUnsavedMapSwitch = 12;
} // namespace

SaveDataWallet& SaveDataWallet::Instance() {
    static SaveDataWallet wallet;
    return wallet;
}

bool SaveDataWallet::IsLive() const {
    return VelkSaveData::current != nullptr;
}

int SaveDataWallet::Diamonds() const {
    return Live().GetDiamonds();
}

void SaveDataWallet::SetDiamonds(int value) {
    Live().SetDiamonds(value);
}

int SaveDataWallet::Coins() const {
    return Live().GetGold();
}

void SaveDataWallet::SetCoins(int value) {
    Live().SetGold(value);
}

int SaveDataWallet::GoldenTraps() const {
    return Live().GetGoldenTraps();
}

void SaveDataWallet::SetGoldenTraps(int value) {
    Live().SetGoldenTraps(value);
}

// A reference into the live save: edits to the list are edits to the save, and it must not be kept
// after that playthrough is replaced.
std::vector<std::string>& SaveDataWallet::AvatarBodies() {
    return Live().playerBodies;
}

std::vector<std::string>& SaveDataWallet::PetBodies() {
    return Live().petBodies;
}

std::optional<int> SaveDataWallet::ItemAmount(const std::string& item) const {
    const InventoryEntry* entry = Inventory::Get(item);
    return entry ? std::optional<int>(entry->amount()) : std::nullopt;
}

void SaveDataWallet::SetItemAmount(const std::string& item, int amount) {
    if (InventoryEntry* entry = Inventory::Get(item)) {
        entry->setAmount(amount);
    }
}

bool SaveDataWallet::HasCredited(const std::string& transactionId) const {
    const std::vector<std::string>& ids = Live().creditedPurchases;
    return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

// Adds without looking for duplicates; HasCredited is the test to make first.
void SaveDataWallet::MarkCredited(const std::string& transactionId) {
    Live().creditedPurchases.push_back(transactionId);
}

void SaveDataWallet::RecordPurchasedDiamonds(int amount, const std::string& transactionId) {
    VelkSaveData::SecureDiamondAddPurchase(amount, transactionId);
}

// Save does not ask this itself, so the caller must.
bool SaveDataWallet::MaySave() const {
    return !(Live().mapID == kUnsavedMap && !Live().GetGlobalSwitch(kUnsavedMapSwitch));
}

bool SaveDataWallet::Save() {
    return Live().PerformDataSave().stored;
}
