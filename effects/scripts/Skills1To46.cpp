// The effect scripts of skills 1 to 46. None of them reads the side: the caller places, enlarges or
// mirrors the effect object.
#include "effects/scripts/EffectCatalogue.h"
#include "effects/scripts/EffectShapes.h"
#include "effects/scripts/SkillScript.h"

namespace {

using S = EffectShapes;
using Blow = EffectShapes::Blow;
using Fall = EffectShapes::Fall;

// Each script below must be a lambda without captures, because AddScript takes a plain function
// pointer. The EffectScript a script receives is a local of the registered callback, while
// programs run later, when their sprite spawns; they therefore capture the animation behind `e.a`
// and not `e` itself.
constexpr auto Add = AddScript;

// The first two impacts of the punch combinations.
void ComboImpacts(EffectScript& e) {
    // Skills 7 and 9 share these two impacts and each add a third at 0.5 s themselves, because
    // skill 7 also rescales its own.
    e.Sprite("ANIMATIONS/IMPACT", -80, 50, 2.5f).At(0.25f);
    e.Sprite("ANIMATIONS/IMPACT", 80, 10, 2.2f).At(0.35f);
}

// A bolt of lightning with the screen flash at 0.35 s.
void Bolt(EffectScript& e, const std::string& folder, float x, float y, float scale, float rotation = 0) {
    e.Sprite(folder, x, y, scale).Rotation(rotation);
    // The flash comes with every call, so a skill with several bolts uses this helper for the
    // first one and plain sprites for the rest. Skills 37 and 40 would otherwise flash once per
    // bolt.
    S::ScreenFlash(e, 0.35f);
}

// The seismic ray under the target, its first 23 frames only, faded in and out.
void DisruptionRay(EffectScript& e, float time) {
    e.Sprite("ANIMATIONS/DISRUPTION_RAY_2", 0, -20, 1.3f)
        .At(time)
        .Alpha(0.5f)
        .FramesLimit(23)
        .DeathTimer(99999)
        .Z(4)
        .Program([&a = e.a] {
            // Times in a program count from the spawn of its sprite, not from the start of the
            // script. The ray is fully in after 0.5 s, fades out from 0.7 to 1.1 s and is hidden
            // at 1.5 s, so with `time` 0.35 it is gone at 1.85 s.
            a.Fade(0, 1, 0.5f);
            a.Fade(0.7f, 0, 0.4f);
            a.Kill(1.5f);
        });
}

// Binding roots: the back part behind, the front part in front, at `time`.
void Roots(EffectScript& e, float time) {
    // The two halves share place, size and time so that they look like one root wound round the
    // target; change them together.
    e.Sprite("ANIMATIONS/GRASPING_ROOT_2", -10, 20, 1.85f).At(time).Behind();
    e.Sprite("ANIMATIONS/GRASPING_ROOT_1", -10, 20, 1.85f).At(time);
}

} // namespace

// Running this only stores the scripts under their ids. The sprites, cues and random draws of a
// script happen when its stored callback is called with a player.
void EffectCatalogue::AddSkills1To46() {
    Add(1, [](EffectScript& e) {
        S::Scratches(e, 0);
        e.Cue(0, "SKILLS/1_SLASH");
        e.Cue(0.35f, "SKILLS/1_SLASH");
    });
    Add(2, [](EffectScript& e) {
        // Blow{1} sets the size and leaves the defaults: no delay, a turn of -360 in 0.35 s,
        // strength 80, vibrato 20. The values fill the fields in declaration order, so a field
        // inserted in the middle of Blow would shift the longer lists below.
        e.Sprite("SPRITES/PUNCH", 0, 70, 2.4f).Alpha(0.5f).Keep().Program(S::BlowProgram(e.a, Blow{1}));
        e.Cue(0, "SKILLS/2_PUNCH");
    });
    Add(3, [](EffectScript& e) {
        // Three parallel strokes 80 apart, at x 70, 150 and 230, with the middle one larger.
        e.Sprite("ANIMATIONS/SCRATCH", 150, 115, 2.1f).Rotation(15);
        e.Sprite("ANIMATIONS/SCRATCH", 230, 115, 1.8f).Rotation(15);
        e.Sprite("ANIMATIONS/SCRATCH", 70, 115, 1.8f).Rotation(15);
        e.Cue(0, "SKILLS/3_SCRATCH");
    });
    Add(4, [](EffectScript& e) { S::Jaws(e, "SPRITES/BITE", 0.75f); });
    Add(5, [](EffectScript& e) {
        // The last argument changes the first rock alone, which here jumps by (120, -250); the
        // jumps of the other two are fixed in the helper.
        S::LeapingRocks(e, 0.35f, {-10, -60, -40}, 80, {0.26f, 0.26f, 0.26f}, -250);
        e.Sprite("ANIMATIONS/IMPACT", 0, 50, 2.1f).At(0.55f);
        e.Cue(0.45f, "SKILLS/5_SLAM");
        e.Cue4(0.55f, "SKILLS/23_ROCK_SMASH");
        e.Cue(0.6f, "SKILLS/23_ROCK_SMASH");
    });
    Add(6, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/IMPACT", 0, 55, 2.4f).At(0.2f);
        e.Cue(0.15f, "SKILLS/6_TACKLE");
    });
    Add(7, [](EffectScript& e) {
        e.Sprite("SPRITES/PUNCH", 0, 70, 2.7f)
            .Alpha(0.5f)
            .Keep()
            .Program(S::BlowProgram(e.a, Blow{1.1f, 0, -360, 0.35f, 80, 10}));
        // Spawn time and delay add up: the punch spawns at 0.5 s, starts to grow at 0.6 s, shakes
        // from 0.95 s and is hidden at 1.28 s.
        e.Sprite("SPRITES/PUNCH", -45, -5, 3.2f)
            .At(0.5f)
            .Alpha(0.5f)
            .Keep()
            .Program(S::BlowProgram(e.a, Blow{1.4f, 0.1f}));
        ComboImpacts(e);
        // The rescale waits 0.5 s after a spawn at 0.5 s, so the step from 2 to 1.5 is due between
        // 1 and 1.35 s of the script.
        e.Sprite("ANIMATIONS/IMPACT", -80, -10, 2).At(0.5f).Program([&a = e.a] { a.Scale(0.5f, 1.5f, 0.35f); });
        e.AlternatingCues("SKILLS/7_DAMAGE", {0.25f, 0.35f, 0.5f, 0.65f, 0.75f, 1}, false);
    });
    Add(8, [](EffectScript& e) {
        e.Sprite("SPRITES/KICK", 0, 70, 2.2f)
            .Alpha(0.5f)
            .Keep()
            .Program(S::BlowProgram(e.a, Blow{1.1f, 0, -345, 0.3f, 90}));
    });
    Add(9, [](EffectScript& e) {
        S::FivePunches(e, false);
        ComboImpacts(e);
        e.Sprite("ANIMATIONS/IMPACT", -80, -10, 2).At(0.5f);
        e.AlternatingCues("SKILLS/7_DAMAGE", {0.25f, 0.35f, 0.5f, 0.65f, 0.75f, 1}, false);
    });
    Add(10, [](EffectScript& e) {
        S::Drop(e, "SPRITES/PUNCH");
        e.Cue(0.45f, "SKILLS/7_DAMAGE");
    });
    Add(11, [](EffectScript& e) {
        // The size given to the sprite is where it starts and the one in the program is where it
        // ends: this blast grows from 1 to 1.5, the two after it from 0.78 to 1.3.
        e.Sprite("ANIMATIONS/ENERGY_BLAST", -25, 60, 1).Program([&a = e.a] { a.Scale(0, 1.5f, 0.35f); });
        e.Sprite("ANIMATIONS/ENERGY_BLAST", 30, 20, 0.78f).At(0.35f).Program([&a = e.a] { a.Scale(0, 1.3f, 0.35f); });
        e.Sprite("ANIMATIONS/ENERGY_BLAST", -30, 80, 0.78f).At(0.7f).Program([&a = e.a] { a.Scale(0, 1.3f, 0.35f); });
        e.Cue(0.1f, "SKILLS/11_ENERGY_BLAST");
        e.Cue(0.3f, "SKILLS/11_ENERGY_BLAST");
        e.Cue(0.55f, "SKILLS/11_ENERGY_BLAST");
    });
    Add(12, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/FLAME", -10, 80, 1.2f);
        e.Sprite("ANIMATIONS/FLAME", 30, 20, 0.85f).At(0.35f);
        e.Sprite("ANIMATIONS/FLAME", 45, 110, 0.7f).At(0.85f);
        e.Cue4(0, "SKILLS/12_FLAME");
        e.Cue(0.3f, "SKILLS/12_FLAME");
        e.Cue4(0.6f, "SKILLS/12_FLAME");
        e.Cue(0.9f, "SKILLS/12_FLAME");
    });
    Add(13, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/FLAME_COLUMN", 0, 70, 1.48f);
        e.Cue4(0, "SKILLS/13_FIRE_COLUMN");
    });
    Add(14, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/FIRE_CLAW", 0, 95, 1.8f);
        e.Sprite("ANIMATIONS/FIRE_CLAW", -80, 40, 1.8f).At(0.35f).FlipX();
        e.Sprite("ANIMATIONS/IMPACT", 80, 70, 2.3f).At(0.2f);
        e.Cue4(0, "SKILLS/14_FIRE_CLAW");
        e.Cue(0.3f, "SKILLS/14_FIRE_CLAW");
    });
    Add(15, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/EXPLOSION", -10, 70, 1.9f);
        e.Cue(0, "SKILLS/15_EXPLOSION");
        e.Cue4(0.1f, "SKILLS/12_FLAME");
        e.Cue(0.3f, "SKILLS/12_FLAME");
    });
    Add(16, [](EffectScript& e) {
        // Three columns fill the front row only; skill 50 asks for six and so gets the row behind
        // as well.
        S::FlameColumns(e, 3);
        e.Cue(0, "SKILLS/13_FIRE_COLUMN");
        e.Cue4(0.4f, "SKILLS/13_FIRE_COLUMN");
        e.Cue(0.8f, "SKILLS/13_FIRE_COLUMN");
    });
    Add(17, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/SPLASH", 0, 50, 1.8f).Reverse();
        e.Cue4(0, "SKILLS/17_SPLASH");
    });
    Add(18, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/SPLASH", 0, 50, 1.8f).At(0.4f).Speed(0.035f);
        e.Sprite("ANIMATIONS/SPLASH", 80, -30, 1.8f).Speed(0.035f);
        e.Sprite("ANIMATIONS/SPLASH", -80, 80, 1.8f).At(0.8f).Speed(0.035f);
        e.Cue(0, "SKILLS/17_SPLASH");
        e.Cue4(0.4f, "SKILLS/17_SPLASH");
        e.Cue(0.8f, "SKILLS/17_SPLASH");
    });
    Add(19, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/WAVE", 0, 60, 1.75f).Alpha(0.8f);
        e.Sprite("ANIMATIONS/IMPACT", 80, 70, 2.3f).At(0.6f);
        e.Cue4(0, "SKILLS/19_WAVE");
    });
    Add(20, [](EffectScript& e) {
        for (int i = 0; i < 10; ++i) {
            e.Sprite("ANIMATIONS/SPLASH", 0, 65, 1.3f).At(0.15f * i);
        }
        e.AlternatingCues("SKILLS/17_SPLASH", {0, 0.2f, 0.4f, 0.6f, 0.8f});
    });
    Add(21, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HYDRO_V2", -23, 80, 1.45f).Alpha(0.8f).Speed(0.024f).Program([&a = e.a] {
            // The sphere swells from 1.45 to 2.5 by 0.35 s, then shrinks to 1.5 between 0.39 and
            // 0.74 s. The sideways steps are relative and add up to zero (-70 + 140 - 140 + 70),
            // so it sways and ends at its own x; a changed step needs a matching change in
            // another.
            a.Scale(0, 2.5f, 0.35f);
            a.MoveX(0, -70, 0.1f);
            a.MoveX(0.05f, 140, 0.2f);
            a.MoveX(0.3f, -140, 0.2f);
            a.MoveX(0.75f, 70, 0.1f);
            a.Scale(0.39f, 1.5f, 0.35f);
        });
        e.Cue4(0, "SKILLS/21_HYDROSPHERE");
        e.Cue(0.4f, "SKILLS/21_HYDROSPHERE");
    });
    Add(22, [](EffectScript& e) {
        // The shards spawn at 0.1i, so the sixteenth comes at 1.5 s and its impact at 1.85 s.
        // Equal bounds fix the starting size at 0.25, and the default fall takes it to 0.45. Named
        // fields have to stay in the order in which Shards declares them.
        S::ShardRain(e, {.count = 16, .folder = "SPRITES/ROCK", .scaleFrom = 0.25f, .scaleTo = 0.25f});
        e.AlternatingCues("SKILLS/22_GRANITE_RAIN", {0, 0.3f, 0.6f, 0.8f, 1, 1.3f, 1.45f, 1.55f});
    });
    Add(23, [](EffectScript& e) {
        S::Drop(e, "SPRITES/ROCK");
        e.Cue4(0.4f, "SKILLS/23_ROCK_SMASH");
    });
    Add(24, [](EffectScript& e) {
        for (int i = 0; i < 11; ++i) {
            // Each draw gets its own statement because C++ does not fix the order in which
            // function arguments are evaluated. Drawn inside the call below, x, y and scale could
            // take each other's random numbers.
            const float x = EffectScript::Rand(-230, 230);
            const int y = EffectScript::RandInt(230, 279);
            const float scale = EffectScript::Rand(0.3f, 1);
            // Every rock ends its fall at the default size 0.45, so one drawn at 0.3 grows on the
            // way down and one drawn near 1 shrinks.
            e.Sprite("SPRITES/ROCK_GREY", x, y, scale)
                .At(0.11f * i)
                .Alpha(0.4f)
                .DeathTimer(999999)
                .Program(S::FallProgram(e.a, Fall{.straightDown = true}));
            const float impactX = EffectScript::Rand(-150, 150);
            // The impact comes 0.35 s after its rock spawns, just before the rock is hidden at
            // 0.36 s. For the last one, i = 10, that is a spawn at 1.1 s and an impact at 1.45 s.
            S::SpinningImpact(e, 0.35f + 0.11f * i, impactX, -90);
        }
        e.AlternatingCues("SKILLS/15_EXPLOSION", {0.2f, 0.4f, 0.6f, 0.8f, 1, 1.2f, 1.4f});
    });
    Add(25, [](EffectScript& e) {
        DisruptionRay(e, 0.35f);
        // These rocks leave from y -40, lower than the 80 of skill 26, and start together with the
        // ray at 0.35 s.
        S::LeapingRocks(e, 0.35f, {-10, -60, -40}, -40, {0.26f, 0.26f, 0.26f}, -250);
        e.Cue4(0.2f, "SKILLS/25_SEISMIC_MOVE");
        e.Cue(0.35f, "SKILLS/23_ROCK_SMASH");
        e.Cue4(0.5f, "SKILLS/23_ROCK_SMASH");
    });
    Add(26, [](EffectScript& e) {
        DisruptionRay(e, 0.3f);
        S::LeapingRocks(e, 0.3f, {-10, -60, -40}, 80, {0.26f, 0.26f, 0.26f}, -90);
        e.Sprite("ANIMATIONS/IMPACT", 0, 40, 2.4f).At(0.4f);
        e.Cue4(0.4f, "SKILLS/23_ROCK_SMASH");
    });
    Add(27, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/WIND_PELLET", 120, 80, 2.2f);
        e.Cue4(0.2f, "SKILLS/27_WIND_PELLET");
    });
    Add(28, [](EffectScript& e) {
        S::Currents(e, 5, 2.8f);
        e.Sprite("ANIMATIONS/HOWLING_WIND", 50, 50, 1.8f);
        e.Cue4(0.2f, "SKILLS/28_HOWLING_WINDS");
    });
    Add(29, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HEAVY_MONSOON", 20, 80, 2).Times(2);
        S::ScreenFlash(e, 0.35f);
        e.Sprite("ANIMATIONS/THUNDER", 50, 130, 2.2f).At(0.5f);
        e.Cue4(0.2f, "SKILLS/29_STORM");
    });
    Add(30, [](EffectScript& e) {
        // The first tornado travels from x 100 to -100 in 0.8 s, and the second spawns at that
        // moment and at that place to travel back. The start, distance and time of both must be
        // kept in step, or the storm seems to jump.
        e.Sprite("ANIMATIONS/TORNADO", 100, 90, 1.32f).Times(2).Program([&a = e.a] { a.MoveX(0, -200, 0.8f); });
        e.Sprite("ANIMATIONS/IMPACT", -80, 50, 2).At(0.25f);
        e.Sprite("ANIMATIONS/IMPACT", 80, -50, 1.5f).At(0.5f);
        e.Sprite("ANIMATIONS/TORNADO", -100, 90, 1.28f).At(0.8f).Times(2).Program([&a = e.a] {
            a.MoveX(0, 200, 0.8f);
        });
        e.Sprite("ANIMATIONS/IMPACT", 80, 50, 2).At(1.05f);
        e.Sprite("ANIMATIONS/IMPACT", -80, -50, 1.5f).At(1.03f);
        e.Sprite("ANIMATIONS/IMPACT", 50, -30, 1.5f).At(1.8f);
        e.Cue4(0.1f, "SKILLS/28_HOWLING_WINDS");
        e.Cue(0.3f, "SKILLS/28_HOWLING_WINDS");
        e.Cue4(0.55f, "SKILLS/28_HOWLING_WINDS");
    });
    Add(31, [](EffectScript& e) {
        S::Currents(e, 5, 2.8f);
        e.Sprite("ANIMATIONS/HOWLING_WIND", 50, 50, 1.8f);
        S::ScreenFlash(e, 0.5f);
        // Each call gives two scratches 0.3 s apart, so the two calls together strike at 0, 0.3,
        // 0.6 and 0.9 s.
        S::Scratches(e, 0);
        S::Scratches(e, 0.6f);
        e.Cue4(0.2f, "SKILLS/31_SLASHING_BREATH");
    });
    Add(32, [](EffectScript& e) {
        // Only the final size of the fall is replaced, so the thorns go from 0.35 to 0.5 and keep
        // the default timing. With 13 of them the last spawns at 1.2 s and its impact follows at
        // 1.55 s.
        S::ShardRain(
            e, {.count = 13, .folder = "SPRITES/THORN", .scaleFrom = 0.35f, .scaleTo = 0.35f, .fall = {.scale = 0.5f}});
        e.AlternatingCues("SKILLS/32_THORNS", {0.1f, 0.25f, 0.35f, 0.45f, 0.55f, 0.7f, 0.85f, 0.95f, 1.05f});
    });
    Add(33, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/BLOOMING_SPORES", -10, 80, 1.4f);
        e.Cue4(0.2f, "SKILLS/33_BLOOMING_SPORES");
    });
    Add(34, [](EffectScript& e) {
        Roots(e, 0);
        e.Cue4(0.2f, "SKILLS/34_BINDING_ROOTS");
    });
    Add(35, [](EffectScript& e) {
        // Three bindings 0.4 s apart, each followed 0.1 s later by one of the impacts at 0.1, 0.5
        // and 0.9 s.
        Roots(e, 0);
        Roots(e, 0.4f);
        Roots(e, 0.8f);
        e.Sprite("ANIMATIONS/IMPACT", -80, 50, 2).At(0.1f);
        e.Sprite("ANIMATIONS/IMPACT", 80, 10, 1.7f).At(0.5f);
        // This impact starts small, and its growth from 0.5 to 2 is due 0.8 s after the spawn, at
        // 1.7 s of the script.
        e.Sprite("ANIMATIONS/IMPACT", -80, -10, 0.5f).At(0.9f).Program([&a = e.a] { a.Scale(0.8f, 2, 0.5f); });
        e.AlternatingCues("SKILLS/34_BINDING_ROOTS", {0.2f, 0.4f, 0.5f, 0.7f, 0.9f});
    });
    Add(36, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/LEAF_DANCE", 120, 170, 1.3f).Times(2);
        e.Sprite("ANIMATIONS/LEAF_DANCE", -50, 60, 1.6f).At(0.3f).FlipX().Times(2);
        e.AlternatingCues("SKILLS/34_BINDING_ROOTS", {0.2f, 0.6f, 0.9f, 1.1f});
    });
    Add(37, [](EffectScript& e) {
        Bolt(e, "ANIMATIONS/THUNDER", -35, 140, 2.3f);
        e.Sprite("ANIMATIONS/THUNDER", 40, 130, 2.1f).At(0.5f);
        e.Cue4(0.2f, "SKILLS/37_THUNDER");
    });
    Add(38, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/PULSE_SHOT", -10, 80, 1.8f);
        e.Cue4(0.2f, "SKILLS/38_PULSE_SHOT");
    });
    Add(39, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/PULSE_SHOT", 20, 115, 2.1f).Rotation(15);
        e.Sprite("ANIMATIONS/PULSE_SHOT", 110, 115, 1.8f).At(0.35f).Rotation(15);
        e.Sprite("ANIMATIONS/PULSE_SHOT", -60, 115, 1.8f).At(0.7f).Rotation(15);
        e.AlternatingCues("SKILLS/38_PULSE_SHOT", {0.1f, 0.35f, 0.5f, 0.85f});
    });
    Add(40, [](EffectScript& e) {
        // The first bolt brings the one flash, at 0.35 s, which is also when the second bolt
        // spawns.
        Bolt(e, "ANIMATIONS/THUNDER", 20, 135, 2.15f, 15);
        e.Sprite("ANIMATIONS/THUNDER", 110, 135, 2.15f).At(0.35f).Rotation(15);
        e.Sprite("ANIMATIONS/THUNDER", -60, 135, 2.15f).At(0.7f).Rotation(15);
        for (int i = 0; i < 10; ++i) {
            S::ScatteredImpact(e, 0.3f + 0.1f * i);
        }
        e.Cue4(0.2f, "SKILLS/40_ELECTRIC_TORRENT");
    });
    Add(41, [](EffectScript& e) {
        Bolt(e, "ANIMATIONS/THUNDER_BLUE", 0, 190, 2.6f);
        e.Sprite("ANIMATIONS/EXPLOSION", -10, 70, 1.8f).At(0.55f).Rotation(15);
        e.Sprite("ANIMATIONS/EXPLOSION", 30, 20, 1.45f).At(0.75f).Rotation(15);
        e.Cue4(0.2f, "SKILLS/41_ZAPPING_SHOCK");
    });
    Add(42, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HEAL_BLUE", 0, 110, 1.6f).Reverse();
        e.Sprite("ANIMATIONS/HEAL_BLUE", 0, 110, 1.6f).At(0.5f).Behind().Reverse();
        e.Cue4(0, "SKILLS/42_SLEEP");
    });
    Add(43, [](EffectScript& e) {
        S::Notes(e, "SPRITES/MUSIC_");
        e.Sprite("ANIMATIONS/BUFF_V2_PURPLE", 0, 110, 1.8f).At(0.35f).Reverse();
        e.Cue4(0, "SKILLS/43_LULLABY");
    });
    Add(44, [](EffectScript& e) {
        for (int i = 0; i < 4; ++i) {
            // A blow lasts 0.68 s but the next one spawns after 0.3 s, so up to three are on
            // screen at once. The impacts run at 0.28 s steps and slowly get ahead: the fourth
            // comes at 0.84 s, its punch at 0.9 s.
            e.Sprite("SPRITES/PUNCH", 0, 70, 2).At(0.3f * i).Alpha(0.3f).Keep().Program(S::BlowProgram(e.a, Blow{1}));
            e.Sprite("ANIMATIONS/IMPACT", -30, 70, 2.5f).At(0.28f * i);
        }
        e.Cue4(0, "SKILLS/7_DAMAGE");
    });
    Add(45, [](EffectScript& e) {
        // Two hands closing on the target from either side.
        for (const float side : {1.0f, -1.0f}) {
            // The sign of `side` mirrors the start and every sideways step, so one program serves
            // both hands. The program copies `side` and `right`, because it runs after these loop
            // variables are gone.
            const bool right = side > 0;
            e.Sprite(right ? "SPRITES/STRANGLE_RIGHT" : "SPRITES/STRANGLE_LEFT", 200 * side, 70, 1)
                .Alpha(0.5f)
                .DeathTimer(999)
                .Z(right ? 2 : 1)
                .Program([&a = e.a, side, right] {
                    a.Fade(0, 1, right ? 0.4f : 1);
                    a.Scale(0.25f, 0.5f, 0.25f);
                    a.Scale(0.5f, 0.8f, 0.25f);
                    // The steps are relative and follow each other without a gap, 0.12 s each from
                    // 0.28 to 0.88 s. The right hand goes 200, 150, 200, 150, 200 and then 100;
                    // the left does the same with the signs turned.
                    a.MoveX(0.28f, -50 * side, 0.12f);
                    a.MoveX(0.4f, 50 * side, 0.12f);
                    a.MoveX(0.52f, -50 * side, 0.12f);
                    a.MoveX(0.64f, 50 * side, 0.12f);
                    a.MoveX(0.76f, -100 * side, 0.12f);
                    // Each stage starts where the one before ends: the squeeze at 0.88 s, the fade
                    // at 0.88 + 0.35 = 1.23 s and the hiding at 1.23 + 0.35 = 1.58 s. Lengthening
                    // one means moving those after it.
                    a.Shake(0.88f, 55, 20, 0.35f);
                    a.Fade(1.23f, 0.5f, 0.35f);
                    a.Kill(1.58f);
                });
        }
        e.Sprite("ANIMATIONS/IMPACT", 0, 60, 3.1f).At(0.5f).Z(1);
        e.Sprite("ANIMATIONS/IMPACT", 30, 50, 1.9f).At(0.76f).Z(2);
        e.Cue4(0.3f, "SKILLS/45_CHOKE");
    });
    Add(46, [](EffectScript& e) {
        e.Sprite("SPRITES/GLARE", 0, 95, 2.4f).Alpha(0.5f).Keep().Program([&a = e.a] {
            a.Scale(0, 1.8f, 0.35f);
            a.Fade(0, 1, 0.35f);
            // The waggle takes four steps of 0.15 s and is over at 0.6 s, just before the throb
            // begins at 0.61 s. Its turns add up to zero, so the eyes throb upright.
            S::Waggle(a);
            // The small size equals the 1.8 reached by the opening growth, so each pulse returns
            // to the size it left.
            S::Throb(a, 2.5f, 1.8f);
            a.Fade(1.87f, 0, 0.4f);
            a.Kill(2.41f);
        });
        e.Cue4(0, "SKILLS/46_GLARE");
    });
}
