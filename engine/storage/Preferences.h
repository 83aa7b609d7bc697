// Stored preferences: typed values by key in "preferences.json" in the data folder, written by Save only.
#pragma once

#include "engine/storage/KeyValueFacade.h"

namespace engine {

class KeyValueFile;

// Each getter gives the fallback when the key is absent or holds another type.
class Preferences : public KeyValueFacade<Preferences> {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);

private:
    friend class KeyValueFacade<Preferences>;
    // The table of the current data folder; after DataFolder::Set to another folder it reloads from
    // there and unsaved changes made for the old folder are dropped.
    static KeyValueFile& Store();
};

extern template class KeyValueFacade<Preferences>;

} // namespace engine
