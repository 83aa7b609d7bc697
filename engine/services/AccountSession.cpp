/*
 * Keeps the session token under one key of the protected store, where an empty token counts as
 * signed out.
 */
#include "engine/services/AccountSession.h"

#include "engine/log/Log.h"
#include "engine/storage/ProtectedStore.h"

namespace engine {

namespace {
// A failed write is logged and not reported to the caller of Keep or Forget.
void Save() {
    if (!ProtectedStore::Save()) {
        Log::Error("[AccountSession] Could not write the session to this device");
    }
}
} // namespace

std::string AccountSession::Token() {
    return ProtectedStore::GetString(kTokenKey);
}

bool AccountSession::Exists() {
    return !Token().empty();
}

void AccountSession::Keep(std::string_view token) {
    ProtectedStore::SetString(kTokenKey, token);
    Save();
}

void AccountSession::Forget() {
    if (ProtectedStore::HasKey(kTokenKey)) {
        ProtectedStore::DeleteKey(kTokenKey);
        Save();
    }
}

} // namespace engine
