// Stored preferences: typed values by key in "preferences.json" in the data folder, written by Save only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class KeyValueFile;

class Preferences {
public:
    // Each getter gives the fallback when the key is absent or holds another type.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes every change atomically; nothing is written before this call.
    static bool Save();

private:
    // The table of the current data folder; after DataFolder::Set to another folder it reloads from
    // there and unsaved changes made for the old folder are dropped.
    static KeyValueFile& Store();
};

} // namespace engine
