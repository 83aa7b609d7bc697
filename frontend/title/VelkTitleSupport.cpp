// Where the title calls the support-code button and the social buttons: the scene start sets the social
// buttons up from the stored game (none: no stored game), the per-frame step counts down to the support
// button. Neither is offered yet, so both leave the title as it is.
#include "frontend/title/VelkTitle.h"

void VelkTitle::SetupSocialButtons(const VelkSaveData* stored) {}

void VelkTitle::StepSupportButton() {}
