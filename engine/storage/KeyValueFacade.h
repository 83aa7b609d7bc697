// The static text-value API that Preferences and ProtectedStore share, each over the KeyValueFile that
// its own `Store()` gives (instantiated for those two in KeyValueFacade.cpp).
#pragma once

#include <string>
#include <string_view>

namespace engine {

template <class Owner> class KeyValueFacade {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes every change atomically; nothing is written before this call.
    static bool Save();
};

} // namespace engine
