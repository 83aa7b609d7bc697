#include "effects/scripts/EffectCatalogue.h"

void EffectCatalogue::AddSkills47To93() {}
