/*
 * Counts in a timer the caller owns, so callers run independently.
 */
#include "services/text/LanguageRecheck.h"

#include "engine/core/Time.h"

bool LanguageRecheck::Due(float& checkTimer) {
    checkTimer += engine::Time::deltaTime();
    if (checkTimer <= 1.0f) {
        return false;
    }
    checkTimer = 0.0f;
    return true;
}
