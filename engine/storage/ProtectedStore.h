// The protected key-value store: text values by key in its own owner-only (0600) file in the data folder.
#pragma once

#include "engine/storage/KeyValueFacade.h"

namespace engine {

class KeyValueFile;

class ProtectedStore : public KeyValueFacade<ProtectedStore> {
private:
    friend class KeyValueFacade<ProtectedStore>;
    // Follows DataFolder::Set the way Preferences does.
    static KeyValueFile& Store();
};

extern template class KeyValueFacade<ProtectedStore>;

} // namespace engine
