#include "effects/scripts/EffectCatalogue.h"

void EffectCatalogue::AddSkills94To139() {}
