#include "legacy/screens/HatcheryScreenController.h"

bool HatcheryScreenController::hatcheryChanged = false;
