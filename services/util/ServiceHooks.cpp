/*
 * Starts each hook with a callable that returns false, so even a direct call without Ask works
 * before the game sets it.
 */
#include "services/util/ServiceHooks.h"

namespace {

bool No() {
    return false;
}

} // namespace

std::function<bool()> ServiceHooks::desktopEdition = No;
std::function<bool()> ServiceHooks::androidEdition = No;
std::function<bool(int)> ServiceHooks::storySwitch = [](int) { return false; };
std::function<bool()> ServiceHooks::justPressedRight = No;
std::function<bool()> ServiceHooks::justPressedLeft = No;
std::function<bool()> ServiceHooks::pressedCancel = No;
