// How the catalogue files register their scripts: a plain function of the script's helper, with the side
// for the few scripts that read it.
#pragma once

#include "effects/scripts/EffectScript.h"
#include "effects/scripts/EffectScripts.h"

inline void AddScript(int id, void (*script)(EffectScript&)) {
    EffectScripts::Add(id, [script](SkillAnimation& player, bool) {
        EffectScript e(player);
        script(e);
    });
}

inline void AddSidedScript(int id, void (*script)(EffectScript&, bool sideAlly)) {
    EffectScripts::Add(id, [script](SkillAnimation& player, bool sideAlly) {
        EffectScript e(player);
        script(e, sideAlly);
    });
}
