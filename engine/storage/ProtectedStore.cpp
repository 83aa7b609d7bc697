// Static facade over the protected store's file of the current data folder.
#include "engine/storage/ProtectedStore.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueFile.h"

namespace engine {

KeyValueFile& ProtectedStore::Store() {
    static KeyValueFile store(AtomicFile::Access::OwnerOnly);
    store.Open(DataFolder::Get() / "protected-store.json");
    return store;
}

std::string ProtectedStore::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}

void ProtectedStore::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool ProtectedStore::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void ProtectedStore::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void ProtectedStore::DeleteAll() {
    Store().DeleteAll();
}

bool ProtectedStore::Save() {
    return Store().Save();
}

} // namespace engine
