// The protected key-value store: text values by key in its own owner-only (0600) file in the data folder.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class KeyValueFile;

class ProtectedStore {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes every change atomically; nothing is written before this call.
    static bool Save();

private:
    // Follows DataFolder::Set the way Preferences does.
    static KeyValueFile& Store();
};

} // namespace engine
