// Static facade over the preferences file of the current data folder.
#include "engine/storage/Preferences.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueFile.h"

namespace engine {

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

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void Preferences::DeleteAll() {
    Store().DeleteAll();
}

bool Preferences::Save() {
    return Store().Save();
}

} // namespace engine
