#include "effects/scripts/EffectCatalogue.h"

void EffectCatalogue::AddSkills1To46() {}
