// The effect scripts of skills 47 to 93. Only 47, 74 and 87 read the side.
#include "effects/scripts/EffectCatalogue.h"
#include "effects/scripts/EffectShapes.h"
#include "effects/scripts/SkillScript.h"

namespace {

using S = EffectShapes;
using Blow = EffectShapes::Blow;
using Fall = EffectShapes::Fall;
using Rise = EffectShapes::Rise;

// The alias fixes the signature a script must have: Add takes one that sees only the EffectScript,
// and the registered callback drops the side.
constexpr auto Add = AddScript;
// For scripts that also need the side. It reaches them as a parameter when the skill is played, so
// one registration serves both sides.
constexpr auto AddSided = AddSidedScript;

// The vines lashing the target from both sides, with three impacts.
void Vines(EffectScript& e, int times) {
    // `times` repeats only the vines: skill 62 plays them once and skill 65 twice, while the three
    // impacts come once in either case. The first impact lands at 0.25 s, as the mirrored vine
    // spawns.
    e.Sprite("ANIMATIONS/VINE_ATTACK", -10, 80, 2).Times(times);
    e.Sprite("ANIMATIONS/VINE_ATTACK", -10, 80, 2.2f).At(0.25f).FlipX().Times(times);
    e.Sprite("ANIMATIONS/IMPACT", -80, 50, 1.8f).At(0.25f);
    e.Sprite("ANIMATIONS/IMPACT", 80, 10, 1.7f).At(0.35f);
    e.Sprite("ANIMATIONS/IMPACT", -80, -10, 2).At(0.5f);
}

// Impacts at random places 0.1 s apart from `start`, x and y from -150 to 150.
void CloseImpact(EffectScript& e, float time) {
    // x and y are drawn in separate statements to fix their order, and SpinningImpact then draws
    // the turn. A call therefore uses its random numbers in the order x, y, turn.
    const float x = EffectScript::Rand(-150, 150);
    const float y = EffectScript::Rand(-150, 150);
    S::SpinningImpact(e, time, x, y);
}

// A swift-moving sprite at 0.35i at a random place (x -100 to 119, y from `yFrom` to 99).
SpriteSpec Dashing(EffectScript& e, const std::string& folder, int i, float scale, int yFrom = 0) {
    // The pass number sets the time, so pass 4 spawns at 1.4 s. Both places are drawn before the
    // sprite is made, x first, to keep the order of the draws fixed.
    const int x = EffectScript::RandInt(-100, 119);
    const int y = EffectScript::RandInt(yFrom, 99);
    // The spec is moved out to the caller, who could chain further settings onto it; the loops
    // below use it as it is.
    return std::move(e.Sprite(folder, x, y, scale).At(0.35f * i));
}

} // namespace

// Registers one script for each id from 47 to 93. Nothing is scheduled here: a body runs each time
// its stored callback is called, so its random draws are fresh for every play.
void EffectCatalogue::AddSkills47To93() {
    AddSided(47, [](EffectScript& e, bool sideAlly) {
        S::Screech(e, sideAlly);
        e.Cue4(0, "SKILLS/47_INTIMIDATE");
    });
    Add(48, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/IMPACT", 0, 60, 1.4f);
        for (int i = 0; i < 8; ++i) {
            const int x = EffectScript::RandInt(-90, 89);
            const int y = EffectScript::RandInt(-110, -86);
            const float scale = EffectScript::Rand(0.12f, 0.19f);
            // The rocks fly left for the first four passes and right for the others.
            const int jump = i < 4 ? EffectScript::RandInt(-280, -51) : EffectScript::RandInt(50, 279);
            // `jump` is drawn while scheduling and copied into the program. Height, power, seconds
            // and turn are drawn inside the program, when the rock spawns, so moving a draw across
            // that border changes the order of the random numbers.
            e.Sprite("SPRITES/ROCK", x, y, scale).Alpha(0.5f).DeathTimer(99999).Z(5).Program([&a = e.a, jump] {
                a.Fade(0, 1, 0.5f);
                const int height = EffectScript::RandInt(-60, -1);
                const int power = EffectScript::RandInt(20, 39);
                const float seconds = EffectScript::Rand(0.9f, 1.05f);
                a.Jump(0, jump, height, power, 2, seconds);
                a.Rotate(0, EffectScript::RandInt(-360, 359), 0.35f);
                // The fade would run until 1.04 s and the longest jump until 1.05 s; hiding the
                // rock at 1 s cuts off the remainder of both.
                a.Fade(0.42f, 0, 0.62f);
                a.Kill(1);
            });
        }
        e.Cue4(0, "SKILLS/48_SPINNING_ATTACK");
    });
    Add(49, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/IMPACT", 0, 60, 3.8f);
        e.Sprite("ANIMATIONS/IMPACT", 30, 50, 1.5f).At(0.2f);
        e.Cue4(0.15f, "SKILLS/7_DAMAGE");
    });
    Add(50, [](EffectScript& e) {
        // Six columns: three in front, then three behind. Skill 16 uses the same helper with the
        // front row only.
        S::FlameColumns(e, 6);
        e.AlternatingCues("SKILLS/50_FIRE_CAGE", {0, 0.4f, 0.8f, 1.2f, 1.6f, 2});
    });
    Add(51, [](EffectScript& e) {
        e.Sprite("SPRITES/FIRE_STGMA", 0, 70, 1.6f).Alpha(0.5f).Keep().Program([&a = e.a] {
            // Growing, fading in and one full turn all end at 0.35 s, when the shake and the
            // explosion start. The shake is over at 0.7 s, and the sign then holds until it fades
            // from 1 to 1.5 s.
            a.Scale(0, 1, 0.35f);
            a.Fade(0, 1, 0.35f);
            a.Rotate(0, -360, 0.35f);
            a.Shake(0.35f, 80, 20, 0.35f);
            a.Fade(1, 0, 0.5f);
            a.Kill(1.8f);
        });
        e.Sprite("ANIMATIONS/EXPLOSION", -10, 70, 2.5f).At(0.35f);
        e.Cue4(0, "SKILLS/51_FIRE_STIGMA");
    });
    Add(52, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/FLAME_BREATH", -10, 100, 2.5f).At(0.35f);
        e.Sprite("ANIMATIONS/EXPLOSION", -10, 70, 2.5f).At(0.5f);
        e.Cue4(0, "SKILLS/50_FIRE_CAGE");
        e.Cue4(0.3f, "SKILLS/12_FLAME");
    });
    Add(53, [](EffectScript& e) {
        e.Sprite("SPRITES/PYRO_BOMB", -300, -10, 0.85f).Alpha(0.5f).DeathTimer(99999).Program([&a = e.a] {
            a.Fade(0, 1, 0.5f);
            // The jump is laid out as three hops over 450 in 1.5 s, but the bomb is hidden at 0.8
            // s, a little past half of that time. It never reaches x 150; the explosion near the
            // target takes over at 0.9 s.
            a.Jump(0, 450, 0, 90, 3, 1.5f);
            a.Scale(0, 0.95f, 1);
            // This swelling to 2 begins while the slow growth to 0.95 is still running, and the
            // hiding at 0.8 s falls halfway through its 0.2 s.
            a.Scale(0.7f, 2, 0.2f);
            a.Fade(0.5f, 0.5f, 0.3f);
            a.Kill(0.8f);
        });
        e.Sprite("ANIMATIONS/EXPLOSION", -10, 70, 2.5f).At(0.9f);
        e.Cue4(0, "SKILLS/52_BLAZE");
    });
    Add(54, [](EffectScript& e) {
        for (int i = 0; i < 13; ++i) {
            const float x = EffectScript::Rand(-350, 30);
            const int y = EffectScript::RandInt(230, 279);
            const float scale = EffectScript::Rand(0.25f, 1);
            // The shard moves for 0.25 s and its impact comes 0.3 s after the spawn, while the
            // shard is still visible until 0.36 s. Whatever size is drawn, it ends at 0.47, so
            // large shards shrink and small ones grow.
            e.Sprite("SPRITES/ICE_ASSAULT", x, y, scale)
                .At(0.1f * i)
                .Alpha(0.7f)
                .DeathTimer(999999)
                .Program(S::FallProgram(e.a, Fall{.moveSeconds = 0.25f, .scale = 0.47f}));
            S::ScatteredImpact(e, 0.3f + 0.1f * i, 1);
        }
        e.AlternatingCues("SKILLS/54_ICE_ASSAULT", {0, 0.2f, 0.35f, 0.5f, 0.85f, 1, 1.2f});
    });
    Add(55, [](EffectScript& e) {
        S::Jaws(e, "SPRITES/FROSTBITE", 0.85f);
        e.Cue4(0, "SKILLS/55_FROST_BITE");
    });
    Add(56, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/SPLASH", 0, 50, 1.8f).Alpha(0.88f).Tint(0, 0.7f, 0);
        e.Sprite("ANIMATIONS/SPLASH", 50, 0, 1).At(0.35f).Alpha(0.88f).Tint(0, 0.6f, 0);
        // Only the tint is replaced. The defaults give ten bubbles from 0.85 s at 0.1 s steps, so
        // the last spawns at 1.75 s, well after both splashes.
        S::DriftingBubbles(e, {.tint = {0, 0.5f, 0, 1}});
        e.Cue4(0, "SKILLS/56_POISONED_WATER");
    });
    Add(57, [](EffectScript& e) {
        // Each row holds time, x, y and scale, in the order in which the loop unpacks them; the
        // splashes get smaller as they go on.
        const float splashes[3][4] = {{0, 0, 50, 1.8f}, {0.35f, 50, 0, 1}, {0.7f, 50, 160, 0.7f}};
        for (const auto& [time, x, y, scale] : splashes) {
            e.Sprite("ANIMATIONS/SPLASH", x, y, scale).At(time).Alpha(0.88f).Tint(0.7f, 0.4f, 0.7f);
        }
        // These bubbles keep growing, from 0.4 to 0.45 and then 0.75, where the default ones swell
        // to 0.5 and shrink back to 0.25.
        S::DriftingBubbles(e, {.folder = "SPRITES/POISON_STING_2",
                               .scale = 0.4f,
                               .tint = {0.7f, 0.4f, 0.7f, 1},
                               .firstScale = 0.45f,
                               .secondScale = 0.75f});
        e.Cue4(0, "SKILLS/57_VENOM_SPLASH");
    });
    Add(58, [](EffectScript& e) {
        for (int i = 0; i < 5; ++i) {
            // The two calls share the loop but not the pace: the pellets spawn every 0.35 s up to
            // 1.4 s, the impacts every 0.1 s from 0.35 to 0.75 s. Splitting the loop would change
            // which random numbers each of them gets.
            Dashing(e, "ANIMATIONS/WIND_PELLET", i, 2);
            CloseImpact(e, 0.35f + 0.1f * i);
        }
        e.Cue4(0, "SKILLS/28_HOWLING_WINDS");
        e.Cue(0.3f, "SKILLS/28_HOWLING_WINDS");
        e.Cue(0.45f, "SKILLS/7_DAMAGE");
        e.Cue4(0.75f, "SKILLS/28_HOWLING_WINDS");
        e.Cue4(0.8f, "SKILLS/7_DAMAGE");
        e.Cue4(0.9f, "SKILLS/28_HOWLING_WINDS");
        e.Cue(0.9f, "SKILLS/7_DAMAGE");
        e.Cue(1, "SKILLS/28_HOWLING_WINDS");
        e.Cue4(1.15f, "SKILLS/7_DAMAGE");
    });
    Add(59, [](EffectScript& e) {
        for (int i = 0; i < 8; ++i) {
            Dashing(e, "ANIMATIONS/SWIFT_CURRENT", i, 2.8f);
            CloseImpact(e, 0.35f + 0.1f * i);
            const float x = EffectScript::Rand(-180, 180);
            const float y = EffectScript::Rand(-120, 200);
            // The flakes follow at 0.15 s steps, the eighth at 1.5 s. The turn is drawn while the
            // properties are set, after x and y.
            e.Sprite("SPRITES/SNOW_FLAKE", x, y, 0.4f)
                .At(0.45f + 0.15f * i)
                .Alpha(0.6f)
                .DeathTimer(999999)
                .Rotation(static_cast<float>(EffectScript::RandInt(0, 359)))
                .Program([&a = e.a] {
                    a.Fade(0, 0.85f, 0.5f);
                    // The fade out starts at 0.4 s, before the fade in would end at 0.5 s, so the
                    // flake does not rest at its brightest. It is clear at 0.9 s and hidden at 1.1
                    // s.
                    a.Fade(0.4f, 0, 0.5f);
                    a.Kill(1.1f);
                });
        }
        e.Cue4(0, "SKILLS/59_CHILLING_CURRENT");
    });
    Add(60, [](EffectScript& e) {
        // The tornado rises from its foot.
        e.Sprite("ANIMATIONS/TORNADO", 0, 60, 0.1f).Pivot(0.5f, 0).Program([&a = e.a] {
            a.ScaleY(0, 1.1f, 0.3f);
            a.ScaleX(0, 0.85f, 0.15f);
            a.Fade(0.7f, 0, 0.6f);
        });
        S::LeapingRocks(e, 0.35f, {-10, -60, -40}, 80, {0.26f, 0.26f, 0.26f}, -125);
        // The negative scale turns the impact over on both axes; its size is 2.45.
        e.Sprite("ANIMATIONS/IMPACT", 0, 0, -2.45f).At(0.8f);
        e.Cue4(0, "SKILLS/28_HOWLING_WINDS");
    });
    Add(61, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/MYSTIC_AROMA", -10, 80, 1.4f);
        e.Cue4(0, "SKILLS/33_BLOOMING_SPORES");
    });
    Add(62, [](EffectScript& e) {
        Vines(e, 1);
        e.Cue4(0, "SKILLS/62_VINE_ATTACK");
    });
    Add(63, [](EffectScript& e) {
        // Both roots: the first ten frames, throbbing, faded out and hidden at 2.5 s.
        const auto cage = [&a = e.a] {
            // One program for both roots keeps the front and back halves throbbing and fading
            // together. The fade starts with the last throb at 1.3 s and ends at 2.4 s, shortly
            // before the hiding.
            a.Fade(1.3f, 0, 1.1f);
            // Rows of start time and target size. From 1.85 the roots swell and tighten by turns
            // and end at 1.65, reached at 1.41 s.
            const float throbs[6][2] = {{0.5f, 2.2f}, {0.7f, 1.65f}, {0.8f, 2.3f},
                                        {1, 1.65f},   {1.15f, 2.3f}, {1.3f, 1.65f}};
            for (const auto& [time, scale] : throbs) {
                a.Scale(time, scale, 0.11f);
            }
            a.Kill(2.5f);
        };
        e.Sprite("ANIMATIONS/GRASPING_ROOT_2", -10, 30, 1.85f)
            .Behind()
            .FramesLimit(10)
            .DeathTimer(100000)
            .Program(cage);
        e.Sprite("ANIMATIONS/GRASPING_ROOT_1", -10, 20, 1.85f).FramesLimit(10).DeathTimer(100000).Program(cage);
        e.Cue4(0, "SKILLS/63_THORN_CAGE");
    });
    Add(64, [](EffectScript& e) {
        // Four shards spawn from 0 to 0.3 s with impacts from 0.35 to 0.65 s, so the rain is over
        // before the bubbles start at 0.85 s. The scale bounds keep their default of 1, and the
        // fall shrinks each shard to 0.45.
        S::ShardRain(e, {.count = 4,
                         .folder = "SPRITES/POISON_STING_1",
                         .rotation = -35,
                         .fall = {.moveSeconds = 0.2f},
                         .xFrom = -300,
                         .yFrom = 220,
                         .yTo = 249});
        S::DriftingBubbles(e, {.folder = "SPRITES/POISON_STING_2",
                               .yFrom = -30,
                               .yTo = -10,
                               .scale = 0.45f,
                               .tint = {0.7f, 0.4f, 0.7f, 1},
                               .firstScale = 0.5f,
                               .secondScale = 0.8f});
        e.Cue4(0, "SKILLS/64_POISON_STING");
    });
    Add(65, [](EffectScript& e) {
        Vines(e, 2);
        for (int i = 0; i < 8; ++i) {
            const float x = EffectScript::Rand(-170, 170);
            // A `growTo` above zero is what switches on the growth, here from 0.3 to 0.6. The fade
            // in takes 0.45 s because the fade out starts at its default of 0.46 s. The last sting
            // spawns at 1.05 s and is hidden at 2.05 s.
            e.Sprite("SPRITES/POISON_STING_2", x, -40, 0.3f)
                .At(0.35f + 0.1f * i)
                .Alpha(0.8f)
                .DeathTimer(999999)
                .Program(S::RiseProgram(e.a, Rise{.sway = 70, .peak = 1, .fadeSeconds = 0.45f, .growTo = 0.6f}));
        }
        e.Sprite("ANIMATIONS/PINK_SPORES", -10, 100, 1.4f).At(0.75f).Speed(0.035f);
        e.Sprite("ANIMATIONS/PINK_SPORES", 40, 30, 1.4f).At(0.11f).Speed(0.035f);
        e.Sprite("ANIMATIONS/PINK_SPORES", -10, 30, 1.7f).At(0.13f);
        e.Cue4(0, "SKILLS/62_VINE_ATTACK");
        e.Cue(0.55f, "SKILLS/65_POISON_IVY");
        e.Cue4(0.65f, "SKILLS/62_VINE_ATTACK");
    });
    Add(66, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/PULSE_SHOT", -25, 70, 1.3f).Program([&a = e.a] { a.Scale(0, 1.5f, 0.35f); });
        e.Sprite("ANIMATIONS/SHORT_CIRCUIT", 25, 60, 1).At(0.5f).Program([&a = e.a] { a.Scale(0, 1.8f, 0.4f); });
        e.Cue4(0, "SKILLS/66_STATIC_SHOCK");
    });
    Add(67, [](EffectScript& e) {
        S::CrossedPulses(e, "ANIMATIONS/PULSE_SHOT_YELLOW", 100);
        e.Cue4(0, "SKILLS/67_ELECTRIC_BIND");
    });
    Add(68, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/SHORT_CIRCUIT", 0, 60, 1.2f).Program([&a = e.a] { a.Scale(0, 1.6f, 0.5f); });
        e.Sprite("ANIMATIONS/SHORT_CIRCUIT", 0, 60, 1.2f).At(0.35f).FlipX().Program([&a = e.a] {
            // Scale sets both axes. The negative target keeps the x mirroring made by FlipX, and
            // also takes y from 1.2 through zero to -1.4, which turns the sprite over.
            a.Scale(0, -1.4f, 0.5f);
        });
        e.Cue4(0, "SKILLS/68_SHORT_CIRCUIT");
    });
    Add(69, [](EffectScript& e) {
        for (int i = 0; i < 6; ++i) {
            // The lower bound of 30 keeps these shots off the lowest part of the range that skills
            // 58 and 59 use.
            Dashing(e, "ANIMATIONS/PULSE_SHOT", i, 1.5f, 30);
            CloseImpact(e, 0.35f + 0.1f * i);
        }
        e.Cue4(0, "SKILLS/69_ELECTRIC_FLUX");
    });
    Add(70, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/SANDSTORM", -40, 80, 1.85f).Times(3);
        e.Cue4(0, "SKILLS/70_SAND_STORM");
    });
    Add(71, [](EffectScript& e) {
        // Mirrored by flipX, and its x scale steps stay negative so it stays mirrored.
        e.Sprite("SPRITES/PETRIFY", -130, 160, 1).FlipX().Alpha(0.5f).Keep().Rotation(-3).Program([&a = e.a] {
            // The two loops run in step, so x and y have the same size at each stage: 1.2, 1.1,
            // 1.2 and 1.1, in 0.5 s each. They are separate because a single Scale would give y
            // the negative sign as well.
            for (int i = 0; i < 4; ++i) {
                a.ScaleX(0.5f * i, i % 2 == 0 ? -1.2f : -1.1f, 0.5f);
            }
            for (int i = 0; i < 4; ++i) {
                a.ScaleY(0.5f * i, i % 2 == 0 ? 1.2f : 1.1f, 0.5f);
            }
            a.Fade(0, 0.9f, 0.8f);
            a.Fade(1.5f, 0, 0.5f);
            a.Shake(1.4f, 30, 10, 0.5f);
            a.Kill(2);
        });
        e.Cue4(0, "SKILLS/71_PETRIFY");
    });
    Add(72, [](EffectScript& e) {
        e.Sprite("SPRITES/ROCK_PUNCH", 0, 70, 2.4f).Alpha(0.5f).Keep().Program(S::BlowProgram(e.a, Blow{1.3f}));
        // The rocks leave at 0.35 s, just as the punch has grown to its full size and starts to
        // shake.
        S::LeapingRocks(e, 0.35f, {-10, -60, -40}, 80, {0.26f, 0.26f, 0.26f}, -250);
        e.Cue4(0, "SKILLS/72_ROCK_PUNCH");
    });
    Add(73, [](EffectScript& e) {
        // The stones spawn 0.1 s apart, so the last of the 17 comes 1.6 s after the first, and its
        // impact 0.3 s later. The helper takes the folder as a function; this one gives the same
        // rock on every call.
        S::Barrage(
            e, 17, [] { return std::string("SPRITES/ROCK"); }, 0.25f, 0.6f, true);
        e.AlternatingCues("SKILLS/72_ROCK_PUNCH", {0, 0.2f, 0.45f, 0.8f, 0.95f, 1.1f});
    });
    AddSided(74, [](EffectScript& e, bool sideAlly) {
        S::Screech(e, sideAlly);
        e.Sprite("ANIMATIONS/BUFF_V2_RED", 0, 65, 1.9f).At(1.8f);
        e.Cue4(0, "SKILLS/47_INTIMIDATE");
        e.Cue(0.4f, "SKILLS/42_SLEEP");
    });
    Add(75, [](EffectScript& e) {
        e.Sprite("SPRITES/SNAKE_EYES", 0, 120, 1).Alpha(0.5f).Keep().Program([&a = e.a] {
            a.Scale(0, 0.8f, 0.35f);
            a.Fade(0, 1, 0.35f);
            // RotateTo aims at an angle, where Rotate adds a turn, so the eyes swing to -20, 20,
            // -20 and finally 0 however the steps are timed. They are level at 0.58 s, before the
            // throb starts at 0.61 s.
            a.RotateTo(0, -20, 0.08f);
            a.RotateTo(0.1f, 20, 0.16f);
            a.RotateTo(0.3f, -20, 0.16f);
            a.RotateTo(0.5f, 0, 0.08f);
            S::Throb(a, 1.3f, 1);
            a.Fade(1.87f, 0, 0.4f);
            a.Kill(2.41f);
        });
        e.Sprite("ANIMATIONS/BUFF_V2_PURPLE", -30, 70, 1.7f).At(1.8f).Reverse();
        e.Cue4(0, "SKILLS/75_SNAKE_EYES");
    });
    Add(76, [](EffectScript& e) {
        S::Bind(e, "", 0.35f, 0, 30, 2.4f, 0.045f, {1, 0.72f, 0, 1});
        e.Cue4(0, "SKILLS/76_CURL");
    });
    Add(77, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/DRILL", -130, 180, 1).FlipX().Speed(0.018f).Times(9).Program([&a = e.a] {
            a.Fade(0, 1, 0.4f);
            // The y and x steps share start and length, which makes a straight slanting thrust
            // from (-130, 180) to (20, 30). The second pair undoes it from 0.53 s, and the shake
            // begins at 0.6 s while the drill is still drawing back.
            a.MoveY(0.4f, -150, 0.12f);
            a.MoveX(0.4f, 150, 0.12f);
            a.MoveY(0.53f, 150, 0.12f);
            a.MoveX(0.53f, -150, 0.12f);
            a.Shake(0.6f, 55, 20, 0.35f);
            a.Kill(1.5f);
        });
        e.Cue4(0, "SKILLS/77_DRILL");
    });
    Add(78, [](EffectScript& e) {
        S::LightPair(e, "ANIMATIONS/BUFF_V2_BLUE", 0, 1.7f, 0.8f, false, 0.04f);
        e.Cue4(0, "SKILLS/82_CONCENTRATION");
    });
    Add(79, [](EffectScript& e) {
        // The same lights as skill 78, with the same times, sizes and speed, but played backwards.
        S::LightPair(e, "ANIMATIONS/BUFF_V2_BLUE", 0, 1.7f, 0.8f, true, 0.04f);
        e.Cue4(0, "SKILLS/84_BARRIER");
    });
    Add(80, [](EffectScript& e) {
        // This script schedules two cues and no sprites.
        e.Cue4(0, "SKILLS/80_SWIFT");
        e.Cue4(0.45f, "SKILLS/80_SWIFT");
    });
    Add(81, [](EffectScript& e) {
        e.Sprite("SPRITES/LOCKDOWN", 0, 70, 2.7f).Alpha(0.5f).Keep().Program([&a = e.a] {
            a.Scale(0, 1.1f, 0.35f);
            a.Fade(0, 1, 0.35f);
            // The shake starts when the growth and the fade in end, at 0.35 s, and stops at 0.7 s.
            // The lock then stays still until its slow fade from 1 to 2 s.
            a.Shake(0.35f, 80, 20, 0.35f);
            a.Fade(1, 0, 1);
            a.Kill(2.5f);
        });
        e.Cue4(0, "SKILLS/81_LOCKDOWN");
    });
    Add(82, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/BUFF_V2_PURPLE", 0, 80, 1.7f);
        e.Sprite("ANIMATIONS/HEAL_YELLOW", 0, 80, 1.7f).At(0.8f).FlipX().Behind();
        e.Cue4(0, "SKILLS/82_CONCENTRATION");
    });
    Add(83, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/BLOOMING_SPORES", -10, 100, 1.4f).Tint(0.2f, 0.1f, 0.1f).Speed(0.035f);
        e.Sprite("ANIMATIONS/BLOOMING_SPORES", 40, 30, 1.4f).At(0.04f).Tint(0.2f, 0.1f, 0.1f).Speed(0.035f);
        e.Sprite("ANIMATIONS/BLOOMING_SPORES", -10, 30, 1.7f).Tint(0.2f, 0.1f, 0.1f);
        e.Cue4(0, "SKILLS/33_BLOOMING_SPORES");
    });
    Add(84, [](EffectScript& e) {
        S::PulsingBarrier(e, "ANIMATIONS/BARRIER_BLUE");
        e.Cue4(0, "SKILLS/84_BARRIER");
    });
    Add(85, [](EffectScript& e) {
        for (int i = 0; i < 3; ++i) {
            // Each sign lives for 0.7 s and the next spawns after 0.4 s, so one appears while the
            // one before fades out. They shrink from 1.6 to 0.63, and the red light joins the
            // third at 0.8 s.
            e.Sprite("SPRITES/FIRE_STGMA", 0, 70, 1.6f).At(0.4f * i).Alpha(0.5f).Keep().Program([&a = e.a] {
                a.Scale(0, 0.63f, 0.3f);
                a.Fade(0, 1, 0.35f);
                a.Fade(0.35f, 0, 0.35f);
                a.Kill(0.7f);
            });
        }
        e.Sprite("ANIMATIONS/BUFF_V2_RED", 0, 65, 1.9f).At(0.8f);
        e.Cue4(0, "SKILLS/85_FIRE_RAGE");
    });
    Add(86, [](EffectScript& e) {
        S::Scratches(e, 0);
        e.Sprite("ANIMATIONS/EXPLOSION", -10, 65, 1.8f).At(0.5f).Speed(0.05f);
        e.Cue4(0, "SKILLS/3_SCRATCH");
        e.Cue(0.25f, "SKILLS/3_SCRATCH");
        e.Cue4(0.45f, "SKILLS/12_FLAME");
        e.Cue4(0.7f, "SKILLS/12_FLAME");
    });
    AddSided(87, [](EffectScript& e, bool sideAlly) {
        // On the ally side the barrier is turned over on both axes by its negative scale.
        S::PulsingBarrier(e, "ANIMATIONS/BARRIER_RED", sideAlly ? -1.0f : 1.0f).Tint(0.65f, 0.15f, 0);
        e.Sprite("ANIMATIONS/BUFF_V2_RED", 0, 65, 1.9f).At(2);
        e.Cue4(0, "SKILLS/84_BARRIER");
        e.Cue(0.55f, "SKILLS/82_CONCENTRATION");
    });
    Add(88, [](EffectScript& e) {
        S::FivePunches(e, true);
        // The three explosions use the times, sizes and x places of the impacts in skill 9, each
        // 30 lower: y 20, -20 and -40 in place of 50, 10 and -10.
        e.Sprite("ANIMATIONS/EXPLOSION", -80, 20, 2.5f).At(0.25f);
        e.Sprite("ANIMATIONS/EXPLOSION", 80, -20, 2.2f).At(0.35f);
        e.Sprite("ANIMATIONS/EXPLOSION", -80, -40, 2).At(0.5f);
        e.AlternatingCues("SKILLS/15_EXPLOSION", {0.1f, 0.3f, 0.5f, 0.75f, 0.85f, 1.05f});
    });
    Add(89, [](EffectScript& e) {
        // The flames of skill 12 at the same places and times, each 0.1 larger, with the red light
        // added at 1 s.
        e.Sprite("ANIMATIONS/FLAME", -10, 80, 1.3f);
        e.Sprite("ANIMATIONS/FLAME", 30, 20, 0.95f).At(0.35f);
        e.Sprite("ANIMATIONS/FLAME", 45, 110, 0.8f).At(0.85f);
        e.Sprite("ANIMATIONS/BUFF_V2_RED", 0, 65, 1.7f).At(1);
        e.Cue4(0, "SKILLS/12_FLAME");
        e.Cue(0.15f, "SKILLS/82_CONCENTRATION");
    });
    Add(90, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/FLAME_BREATH", -10, 130, 2.6f);
        e.Cue4(0, "SKILLS/12_FLAME");
    });
    Add(91, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HEALING_WATER", -20, 50, 2.6f);
        // The light behind comes first here, at 0.8 s, and the front one follows at 1 s.
        S::LightPair(e, "ANIMATIONS/BUFF_V2_BLUE", 1, 1.7f, 0.8f);
        e.Cue4(0, "SKILLS/91_EMPOWERING_WATERS");
    });
    Add(92, [](EffectScript& e) {
        e.Sprite("SPRITES/SEA_STRIKE_1", 0, 70, 2.7f).At(0.4f).Alpha(0.5f).Keep().Program(S::BlowProgram(e.a, Blow{1}));
        // The mirrored half spawns at the same time and place as the first but turns by 360
        // instead of -360, so the two spin against each other. Both shake from 0.75 s and are
        // hidden at 1.08 s; change the size or time of one and they come apart.
        e.Sprite("SPRITES/SEA_STRIKE_2", 0, 70, 2.7f)
            .At(0.4f)
            .FlipX()
            .Alpha(0.5f)
            .Keep()
            .Program(S::BlowProgram(e.a, Blow{1, 0, 360}));
        e.Sprite("ANIMATIONS/WAVE", 0, 60, 1.75f).Alpha(0.8f);
        e.Cue4(0, "SKILLS/92_SEA_STRIKE");
    });
    Add(93, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HYDRO_V2", -10, 60, 2.1f)
            .Alpha(0.5f)
            .Speed(0.045f)
            .Times(2)
            .Program(S::HydroPulseProgram(e.a));
        // The pulse program fades out from 0.6 s, so this second sphere, spawned at 0.7 s, takes
        // over from the first and repeats its pulses on the same spot.
        e.Sprite("ANIMATIONS/HYDRO_V2", -10, 60, 2.1f)
            .At(0.7f)
            .Alpha(0.5f)
            .Speed(0.045f)
            .Program(S::HydroPulseProgram(e.a));
        S::RisingBubbles(e);
        // The light behind leads by 0.3 s, at 1 s against 1.3 s. By then nearly all of the ten
        // bubbles, which spawn from 0.35 to 1.25 s, are under way.
        S::LightPair(e, "ANIMATIONS/BUFF_V2_BLUE", 1.3f, 1.7f, 1);
        e.Cue4(0, "SKILLS/21_HYDROSPHERE");
        e.Cue(0.15f, "SKILLS/82_CONCENTRATION");
    });
}
