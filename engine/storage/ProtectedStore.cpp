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

} // namespace engine
