// Shapes that several effect scripts share: programs (step lists run on a spawning sprite) and groups
// of sprites that recur across the catalogue.
#pragma once

#include "effects/scripts/EffectScript.h"

#include <string>

class EffectShapes {
public:
    EffectShapes() = delete;

    // The screen flash: fades in within 0.05 s, then out over 1.3 s from 0.1 s.
    static AnimationSequence FlashProgram(SkillAnimation& a);
    // A white "SPRITES/WHITE" sprite at scale 20 and z 500 running the flash, at `time`.
    static void ScreenFlash(EffectScript& e, float time);

    // A buff icon that fades in rising 80, settles 20 and fades out rising 90; hidden at 2.5 s.
    static AnimationSequence RisingIconProgram(SkillAnimation& a);
    // A debuff icon that fades in sinking 30, comes back 20 and fades out sinking 90; hidden at 2.5 s.
    static AnimationSequence SinkingIconProgram(SkillAnimation& a);
    // The icon still: (120, 80) rising or (120, 160) sinking, alpha 0.3, kept.
    static SpriteSpec RisingIcon(EffectScript& e, const std::string& folder);
    static SpriteSpec SinkingIcon(EffectScript& e, const std::string& folder);

    // A barrier that pulses 1.3, 1.8, 1.3 times `sign` and fades to 0.7.
    static AnimationSequence PulsingBarrierProgram(SkillAnimation& a, float sign = 1.0f);

    // Two lights of one folder at (0, 65), speed 0.028: the front one (scale `frontScale`) at `frontTime`,
    // the second mirrored and behind at scale 1.7 at `backTime`; both played backwards when `reversed`.
    static void LightPair(EffectScript& e, const std::string& folder, float frontTime, float frontScale, float backTime,
                          bool reversed = false);

    // A bubble that rises 300, drifts sideways by two fresh draws from -100 to 100, grows to `firstScale`
    // then `secondScale`, fades to 0.95 and back to 0.3, and is hidden at 1 s.
    static AnimationSequence DriftingBubbleProgram(SkillAnimation& a, float firstScale, float secondScale);
};
