// The shared facade calls, forwarded to the owner's file.
#include "engine/storage/KeyValueFacade.h"

#include "engine/storage/KeyValueFile.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStore.h"

namespace engine {

// Each call goes through Owner::Store(), which binds the table to the current data folder first,
// so no reference to the table is kept between calls. The text is returned by value and outlives
// later changes to the table.
template <class Owner> std::string KeyValueFacade<Owner>::GetString(std::string_view key, std::string_view fallback) {
    return Owner::Store().GetString(key, fallback);
}

template <class Owner> void KeyValueFacade<Owner>::SetString(std::string_view key, std::string_view value) {
    Owner::Store().SetString(key, value);
}

template <class Owner> bool KeyValueFacade<Owner>::HasKey(std::string_view key) {
    return Owner::Store().HasKey(key);
}

template <class Owner> void KeyValueFacade<Owner>::DeleteKey(std::string_view key) {
    Owner::Store().DeleteKey(key);
}

template <class Owner> void KeyValueFacade<Owner>::DeleteAll() {
    Owner::Store().DeleteAll();
}

template <class Owner> bool KeyValueFacade<Owner>::Save() {
    return Owner::Store().Save();
}

// The member bodies are visible only in this file, so another owner needs its own instantiation
// line here to link.
template class KeyValueFacade<Preferences>;
template class KeyValueFacade<ProtectedStore>;

} // namespace engine
