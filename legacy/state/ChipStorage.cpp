/*
 * Defines the three chip counters at zero and resets each to one.
 */
#include "legacy/state/ChipStorage.h"

std::int32_t ChipStorage::regularChips = 0;
std::int32_t ChipStorage::superChips = 0;
std::int32_t ChipStorage::goldenChips = 0;

void ChipStorage::Initialize() {
    regularChips = 1;
    superChips = 1;
    goldenChips = 1;
}
