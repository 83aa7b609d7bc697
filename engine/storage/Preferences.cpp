// Static facade over the preferences file of the current data folder.
#include "engine/storage/Preferences.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueFile.h"

namespace engine {

// Open runs on each call, so a changed data folder is noticed at the next access. While the path
// is the same it returns at once and the table keeps its unsaved changes.
KeyValueFile& Preferences::Store() {
    static KeyValueFile store;
    store.Open(DataFolder::Get() / "preferences.json");
    return store;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Store().GetFloat(key, fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

} // namespace engine
