/*
 * Looks the profile up afresh at each refresh; an unset map scale of -1 keeps the object's current
 * scale.
 */
#include "platform/display/ScaleMapBasedOnResolutionProfile.h"

#include "engine/core/Transform.h"

void ScaleMapBasedOnResolutionProfile::Apply() {
    const std::optional<ResolutionProfile::Entry> entry = ResolutionProfile::ComputeCurrentEntry();
    if (entry && entry->mapScale > 0) {
        transform().SetLocalScale({entry->mapScale, entry->mapScale, 1});
    }
}
