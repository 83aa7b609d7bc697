/*
 * Checks that every member is text before assigning, so one bad member leaves the old entries
 * whole; an empty object passes and clears them.
 */
#include "engine/services/CloudFile.h"

namespace engine {

bool CloudFile::Load(const Json& file) {
    if (!file.IsObject()) {
        return false;
    }
    for (const Json::Member& member : file.Members()) {
        if (!member.value.IsString()) {
            return false;
        }
    }
    entries_ = file;
    return true;
}

} // namespace engine
