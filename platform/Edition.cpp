/*
 * Reads and writes the edition choice in one shared flag, VelkSteam::ACTIVE.
 */
#include "platform/Edition.h"

#include "platform/VelkSteam.h"

bool Edition::IsDesktop() {
    return VelkSteam::ACTIVE;
}

void Edition::Select(bool desktop) {
    VelkSteam::ACTIVE = desktop;
}
