// Shapes that several effect scripts share: programs (step lists run on a spawning sprite), parts of
// programs, and groups of sprites that recur across the catalogue. Random draws happen in the order the
// catalogue writes them, when the script schedules (properties) or when the sprite spawns (programs).
#pragma once

#include "effects/scripts/EffectScript.h"

#include <functional>
#include <string>

class EffectShapes {
public:
    EffectShapes() = delete;

    // --- Programs and parts of programs ---

    // The screen flash: fades in within 0.05 s, then out over 1.3 s from 0.1 s.
    static AnimationSequence FlashProgram(SkillAnimation& a);
    // A buff icon that fades in rising 80, settles 20 and fades out rising 90; hidden at 2.5 s.
    static AnimationSequence RisingIconProgram(SkillAnimation& a);
    // A debuff icon that fades in sinking 30, comes back 20 and fades out sinking 90; hidden at 2.5 s.
    static AnimationSequence SinkingIconProgram(SkillAnimation& a);
    // A barrier that pulses to 1.3, 1.8, 1.3 times `sign` and fades to 0.7.
    static AnimationSequence PulsingBarrierProgram(SkillAnimation& a, float sign = 1.0f);
    // A water shell that pulses to 2.8, 2.1, 2.8, fades to 0.7 and then out from 0.6 s.
    static AnimationSequence HydroPulseProgram(SkillAnimation& a);
    // A bubble that rises 300, drifts sideways by two fresh draws from -100 to 100, grows to `firstScale`
    // then `secondScale`, fades to 0.95 and back to 0.3, and is hidden at 1 s.
    static AnimationSequence DriftingBubbleProgram(SkillAnimation& a, float firstScale, float secondScale);

    // A blow: grows to `scale` while fading in and turning by `turn` over `turnSeconds`, shakes from
    // 0.35 s and is hidden at 0.68 s; everything `delay` seconds later.
    struct Blow {
        float scale = 1;
        float delay = 0;
        float turn = -360;
        float turnSeconds = 0.35f;
        float strength = 80;
        int vibrato = 20;
    };
    static AnimationSequence BlowProgram(SkillAnimation& a, Blow blow);

    // A rock thrown up: fades in, jumps by (x, y) twice with height `power` in 0.8 s while turning once,
    // fades out from 0.5 s and is hidden at 1 s.
    static AnimationSequence LeapingRockProgram(SkillAnimation& a, float x, float y, float power);

    // A shard that falls in from the upper left: down 330 (and right 330 unless `straightDown`) in
    // `moveSeconds`, fading in over `fadeSeconds`, growing to `scale`, hidden at `killAt`.
    struct Fall {
        float moveSeconds = 0.3f;
        float fadeSeconds = 0.35f;
        float scale = 0.45f;
        float scaleSeconds = 0.35f;
        float killAt = 0.36f;
        bool straightDown = false;
    };
    static AnimationSequence FallProgram(SkillAnimation& a, Fall fall);

    // A bubble that rises `rise` from `riseAt` while swaying `sway` right and back, fading to `peak` over
    // `fadeSeconds` and out from `fadeOutAt`, hidden at 1 s; `growTo` > 0 also grows it in 0.35 s.
    struct Rise {
        float riseAt = 0.15f;
        float rise = 330;
        float sway = 80;
        float peak = 0.5f;
        float fadeSeconds = 0.35f;
        float fadeOutAt = 0.46f;
        float growTo = 0;
    };
    static AnimationSequence RiseProgram(SkillAnimation& a, Rise rise);

    // A thrown stone of the barrages: fades in, turns -160 in 0.8 s, flies up 150 and right 420 from
    // 0.35 s, fades out from 0.5 s and is hidden at 0.68 s; `growTo` > 0 also grows it from 0.2 s.
    static AnimationSequence BarrageProgram(SkillAnimation& a, float growTo = 0);

    // A note that rises and bobs to the right: fades towards 1.3, shrinks to 0.65, hidden at 1 s.
    static AnimationSequence NoteProgram(SkillAnimation& a);

    // Turns -20, +40, -40, +20 in 0.15 s steps from `start`.
    static void Waggle(SkillAnimation& a, float start = 0);
    // Pulses to `large` at 0.61 s and back to `small` at 0.96 s, twice.
    static void Throb(SkillAnimation& a, float large, float small);
    // Grows to 1.1 while fading in, fades out over 1 s from 1 s, sways from 0.5 s, hidden at 2.5 s.
    static AnimationSequence SwayProgram(SkillAnimation& a);

    // --- Groups of sprites ---

    // A white "SPRITES/WHITE" sprite at scale 20 and z 500 running the flash, at `time`.
    static void ScreenFlash(EffectScript& e, float time);
    // The icon still: (120, 80) rising or (120, 160) sinking, alpha 0.3, kept.
    static SpriteSpec RisingIcon(EffectScript& e, const std::string& folder);
    static SpriteSpec SinkingIcon(EffectScript& e, const std::string& folder);
    // An impact at `time`, turned by a draw from 0 to 359, alpha 0.8.
    static SpriteSpec SpinningImpact(EffectScript& e, float time, float x, float y, float scale = 0.9f);
    // The same at a random place: x from -200 to 200, y from -150 to `yTo`.
    static SpriteSpec ScatteredImpact(EffectScript& e, float time, float scale = 0.9f, float yTo = 230);
    // Two lights of one folder at (0, 65): the front one (scale `frontScale`) at `frontTime`, the second
    // mirrored and behind at scale 1.7 at `backTime`; both played backwards when `reversed`.
    static void LightPair(EffectScript& e, const std::string& folder, float frontTime, float frontScale, float backTime,
                          bool reversed = false, float speed = 0.028f);
    // Two heal lights at random offsets (x from `xFrom` to `xTo`, y from 0 to 99); the second behind and,
    // when `mirrored`, flipped.
    struct HealLights {
        float firstTime = 0;
        float firstScale = 1.7f;
        float secondTime = 0.45f;
        float secondScale = 1.7f;
        bool mirrored = true;
        int xFrom = -100;
        int xTo = 119;
    };
    static void HealPair(EffectScript& e, const std::string& folder, HealLights lights);
    // Three dark blooming spores growing to 1.8: (-10, 100), (40, 30) at 0.07 s, (-10, 30).
    static void SporeTrio(EffectScript& e, engine::Color firstTint, engine::Color otherTint);
    // `count` swift currents 0.35 s apart at random places (x -100 to 119, y 0 to 99).
    static void Currents(EffectScript& e, int count, float scale, int times = 1);
    // Five currents at once at 0.4 s, mirrored and behind, played twice.
    static void BackCurrents(EffectScript& e);
    // The screech of the intimidating skills, placed and turned by side.
    static void Screech(EffectScript& e, bool sideAlly);
    // Three rocks leaping off from around (-10..-60, y) at `time`: the first jumps (120, `firstJumpY`),
    // the others (-120, -100) and (220, -130).
    static void LeapingRocks(EffectScript& e, float time, const float (&xs)[3], float y, const float (&scales)[3],
                             float firstJumpY);
    // The fire columns of the cage: three in front, then three behind, each `lead` seconds early.
    static void FlameColumns(EffectScript& e, int count, float lead = 0);
    // A pair of pulse shots at (x, y) x1.95, the second mirrored.
    static void PulsePair(EffectScript& e, const std::string& folder, float time, float x, float y, bool reversed,
                          bool dark = false);
    // Crossed pulses from both sides: mirrored singles at 0.5 s, then triple passes at 1.5 s.
    static void CrossedPulses(EffectScript& e, const std::string& folder, float y);
    // Jaws closing: the lower half from (10, -80), the upper from (10, 185).
    static void Jaws(EffectScript& e, const std::string& prefix, float scale);
    // A still falling from (0, 160), turned -90, that shakes as it lands.
    static void Drop(EffectScript& e, const std::string& folder);
    // Four notes of `prefix` + 1 to 4, 0.35 s apart.
    static void Notes(EffectScript& e, const std::string& prefix);
    // Falling shards with an impact after each: shards at 0.1i from (xFrom..30, yFrom..yTo), impacts at
    // 0.35 + 0.1i at (-150..150, impactY).
    struct Shards {
        int count = 0;
        std::string folder;
        float scaleFrom = 1;
        float scaleTo = 1;
        float alpha = 0.4f;
        float rotation = 0;
        Fall fall;
        float xFrom = -350;
        int yFrom = 230;
        int yTo = 279;
    };
    static void ShardRain(EffectScript& e, const Shards& shards);
    // Two scratches crossing, the second mirrored 0.3 s later, from `time`.
    static void Scratches(EffectScript& e, float time);
    // Five blows of "SPRITES/PUNCH" around the target, 0.15 s apart, each its own size; tinted dark red.
    static void FivePunches(EffectScript& e, bool red);
    // A binding ring in front (at `frontZ`) and its back half behind, at `time`, each played three times.
    static void Bind(EffectScript& e, const std::string& suffix, float time, float x, float y, float scale, float speed,
                     engine::Color tint = engine::Color::White(), int frontZ = 0);
    // `count` stones thrown in from the left, 0.1 s apart, each with an impact 0.3 s after it.
    static void Barrage(EffectScript& e, int count, const std::function<std::string()>& folder, float scaleFrom,
                        float scaleTo, bool keep, float growTo = 0);
    // `count` drifting bubbles from `start`, `spacing` apart, around (0, 0) within x +-10 and y yFrom..yTo.
    struct Bubbles {
        int count = 10;
        std::string folder = "SPRITES/BUBBLE_BLUE";
        float start = 0.85f;
        float spacing = 0.1f;
        float yFrom = -10;
        float yTo = 10;
        float scale = 0.2f;
        engine::Color tint = engine::Color::White();
        float firstScale = 0.5f;
        float secondScale = 0.25f;
    };
    static void DriftingBubbles(EffectScript& e, const Bubbles& bubbles);
    // Ten bubbles rising from (-160..180, -40) from 0.35 s, 0.1 s apart, tinted.
    static void RisingBubbles(EffectScript& e, engine::Color tint = engine::Color::White());
    // A pulsing barrier of `folder` at (-10, 60) x1.5; `sign` -1 turns it over on both axes.
    static SpriteSpec PulsingBarrier(EffectScript& e, const std::string& folder, float sign = 1);
};
