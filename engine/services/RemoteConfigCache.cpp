/*
 * Keeps a configuration as its JSON text and reads it back through the same parser that checks
 * fetched ones, so damaged text never becomes a configuration.
 */
#include "engine/services/RemoteConfigCache.h"

#include "engine/log/Log.h"
#include "engine/storage/DataFiles.h"

#include <string>

namespace engine {

std::optional<RemoteConfigDocument> RemoteConfigCache::Load() {
    const AtomicFile::Content content = DataFiles::Read(kFileName);
    // Any status but Ok gives none without a warning; only text that was read but does not parse
    // is logged.
    if (content.status != AtomicFile::Status::Ok) {
        return std::nullopt;
    }
    std::string error;
    std::optional<RemoteConfigDocument> document = RemoteConfigDocument::Parse(content.bytes, error);
    if (!document) {
        Log::Warning("[RemoteConfig] The cached configuration is damaged and is not used: " + error);
    }
    return document;
}

bool RemoteConfigCache::Store(const RemoteConfigDocument& document) {
    if (!DataFiles::Write(kFileName, document.ToText())) {
        Log::Error("[RemoteConfig] Could not keep the fetched configuration on this device");
        return false;
    }
    return true;
}

} // namespace engine
