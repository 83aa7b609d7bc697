/*
 * Defines both static members of Shared: an empty Run, and count starting at 0.
 */
#include "base/Shared.h"

void Shared::Run() {}

int Shared::count = 0;
