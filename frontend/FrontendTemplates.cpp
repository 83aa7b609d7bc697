#include "frontend/FrontendTemplates.h"

#include "frontend/credits/VelkCredits.h"

void FrontendTemplates::Register() {
    VelkCredits::Register();
}
