// The device's copy of the last fresh remote configuration: one file in the data folder, written atomically.
#pragma once

#include "engine/services/RemoteConfigDocument.h"

#include <optional>
#include <string_view>

namespace engine {

class RemoteConfigCache {
public:
    static constexpr std::string_view kFileName = "remote-config-cache.json";

    // The cached configuration; none when there is none, or when the file is damaged (logged and left in
    // place until the next fresh configuration replaces it).
    static std::optional<RemoteConfigDocument> Load();
    // False (logged) when the file could not be written; the previous cache is then untouched.
    static bool Store(const RemoteConfigDocument& document);
};

} // namespace engine
