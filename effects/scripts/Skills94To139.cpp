// The effect scripts of skills 94 to 139. Only 98 and 119 read the side. No program here draws anything:
// every random value is drawn when the script schedules its sprite.
#include "effects/scripts/EffectCatalogue.h"
#include "effects/scripts/EffectShapes.h"
#include "effects/scripts/SkillScript.h"

namespace {

using S = EffectShapes;
using HealLights = EffectShapes::HealLights;
using Rise = EffectShapes::Rise;

// The two forms of registration: a script given to Add receives only the EffectScript, while one
// given to AddSided also receives sideAlly and can place or turn its sprites by it. Moving a
// script from one form to the other means changing its parameter list too.
constexpr auto Add = AddScript;
constexpr auto AddSided = AddSidedScript;

// These colours go to SporeTrio and RisingBubbles. Skill 100 passes kBlack twice, while 105 and
// 107 share all three colours, so an edit here changes several skills at once.
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kNearBlack{0.1f, 0, 0, 1};
const engine::Color kDusk{0.2f, 0.1f, 0.1f, 1};

// A sea strike still that grows, turns by `turn` in 0.45 s, optionally shakes, and fades out from 1 s.
AnimationSequence StrikeProgram(SkillAnimation& a, float turn, bool shake) {
    // The closure copies the numbers but holds the SkillAnimation by reference. It may therefore
    // run after this function has returned, but only while that object is still alive.
    return [&a, turn, shake] {
        a.Scale(0, 1, 0.35f);
        a.Fade(0, 1, 0.35f);
        a.Rotate(0, turn, 0.45f);
        // The shake begins at 0.35 s, when the growth ends but the turn still has 0.1 s to go.
        if (shake) {
            a.Shake(0.35f, 80, 20, 0.35f);
        }
        // The fade runs from 1 s to 2 s and the kill comes at 2 s, so the still is removed just as
        // it vanishes. Times in a program count from the sprite's own start: skills 95 and 96
        // start it at 0.4 s, so it is gone at 2.4 s of the script.
        a.Fade(1, 0, 1);
        a.Kill(2);
    };
}

// A still that grows while fading in, waggles, throbs between `large` and `small` and fades out.
AnimationSequence TotemProgram(SkillAnimation& a, float start, float large, float small, float fadeAt,
                               float fadeSeconds, float killAt, bool shake = false) {
    return [&a, start, large, small, fadeAt, fadeSeconds, killAt, shake] {
        a.Scale(0, start, 0.35f);
        a.Fade(0, 1, 0.35f);
        S::Waggle(a);
        S::Throb(a, large, small);
        // Keep killAt at or after fadeAt plus fadeSeconds, or the still disappears in mid-fade.
        // Skill 104 fades from 2 s to 3 s and is killed at 3.2 s; skills 121 and 122 fade from
        // 1.87 s to 2.27 s and are killed at 2.41 s.
        a.Fade(fadeAt, 0, fadeSeconds);
        if (shake) {
            // The shake is tied to fadeAt, so moving the fade moves the shake with it.
            a.Shake(fadeAt, 50, 20, 0.35f);
        }
        a.Kill(killAt);
    };
}

// The crescent wings still at (0, y) x2.7 at 0.4 s, grown and faded in; `program` adds its own steps.
SpriteSpec Wings(EffectScript& e, float y) {
    SpriteSpec wings = e.Sprite("SPRITES/CRESCENT_WINGS", 0, y, 2.7f);
    // The wings begin half transparent. Each caller's program has to fade them to 1 itself, and
    // one that leaves this out keeps them at half alpha.
    wings.At(0.4f).Alpha(0.5f).Keep();
    return wings;
}

// A current at 0.35i or at `time`, at a random place (x -100 to 119, y 0 to 99).
SpriteSpec Current(EffectScript& e, float time, float scale) {
    // x and y are drawn in separate statements because C++ leaves the evaluation order of function
    // arguments open. Drawn inside the Sprite call, the same random sequence could give different
    // places on different compilers.
    const int x = EffectScript::RandInt(-100, 119);
    const int y = EffectScript::RandInt(0, 99);
    // The setter chain ends in a reference to the temporary spec, so the move hands its contents
    // to the returned object before the temporary dies. The caller can then go on chaining
    // setters.
    return std::move(e.Sprite("ANIMATIONS/SWIFT_CURRENT", x, y, scale).At(time));
}

// A sprite mirrored or not by a draw of its own.
void MirrorByChance(SpriteSpec& sprite) {
    // This takes one draw per call whether or not the sprite is flipped, so the number of draws a
    // script makes doesn't depend on the outcome.
    if (EffectScript::RandInt(0, 1) == 0) {
        sprite.FlipX();
    }
}

// A rock wall part dropping into place from (-60, 185) at `time`, then fading from 2 s.
void RockWall(EffectScript& e, int part, float time, float drop) {
    // The part number picks the picture and also serves as the Z value, so parts 1 to 3 are
    // layered in the order in which they arrive.
    e.Sprite("SPRITES/ROCKWALL_" + std::to_string(part), -60, 185, 0.9f)
        .At(time)
        .Alpha(0.5f)
        .DeathTimer(999)
        .Z(part)
        .Program([&a = e.a, drop] {
            a.Fade(0, 1, 0.4f);
            // The drop is relative and negative is downward. From y 185, the drops of -250, -160
            // and -50 in skill 116 leave the parts at -65, 25 and 135, stacked from the bottom up.
            // Each lands 0.52 s after its start, just before the shake at 0.6 s.
            a.MoveY(0.4f, drop, 0.12f);
            a.Shake(0.6f, 35, 20, 0.35f);
            a.Fade(2, 0, 0.8f);
            a.Kill(2.5f);
        });
}

// A resonating rock swinging right, left and back over 2.5 s, then fading out.
AnimationSequence ResonanceProgram(SkillAnimation& a, bool fadeIn) {
    return [&a, fadeIn] {
        if (fadeIn) {
            a.Fade(0, 1, 0.5f);
        }
        // The three moves are relative and sum to zero: from x -20 the rock goes to 80, then -120,
        // then back to -20. The middle move covers twice the distance in twice the time, so the
        // pace stays even. A change to one distance needs a matching change in the others.
        a.MoveX(0.5f, 100, 0.5f);
        a.MoveX(1, -200, 1);
        a.MoveX(2, 100, 0.5f);
        a.Fade(2.5f, 0, 0.5f);
        a.Kill(3);
    };
}

} // namespace

// The ids run from 94 to 139 without a gap. The scripts are lambdas that capture nothing, so what
// a run needs comes from its parameters, the constants above or fresh random draws. Skills with
// similar looks share the helpers above, so changing a helper affects each skill that calls it.
void EffectCatalogue::AddSkills94To139() {
    Add(94, [](EffectScript& e) {
        // The picture is passed as a callable rather than a name because Barrage also serves skill
        // 126, where the picture varies. The explicit std::string makes this callable return the
        // same type as that one.
        S::Barrage(
            e, 17, [] { return std::string("ANIMATIONS/HYDRO_V2"); }, 0.3f, 0.5f, false, 1.1f);
        e.AlternatingCues("SKILLS/94_SIPHONING_BOMBS", {0, 0.2f, 0.45f, 0.7f, 0.9f, 1.1f, 1.3f, 1.45f});
    });
    Add(95, [](EffectScript& e) {
        // A turn of -360 brings this still back to its starting angle. Skill 96 uses the same
        // timing but stops at -227, so its still stays turned, and it shakes as well.
        e.Sprite("SPRITES/SEA_STRIKE_1", 0, 70, 2.7f)
            .At(0.4f)
            .Alpha(0.5f)
            .Keep()
            .Program(StrikeProgram(e.a, -360, false));
        e.Sprite("ANIMATIONS/HEALING_WATER", -20, 50, 2.6f).At(0.35f);
        S::LightPair(e, "ANIMATIONS/BUFF_V2_BLUE", 1.3f, 1.7f, 1);
        e.Cue(0, "SKILLS/92_SEA_STRIKE");
    });
    Add(96, [](EffectScript& e) {
        e.Sprite("SPRITES/SEA_STRIKE_2", 0, 70, 2.7f)
            .At(0.4f)
            .Alpha(0.5f)
            .Keep()
            .Program(StrikeProgram(e.a, -227, true));
        e.Sprite("ANIMATIONS/HEALING_WATER", -20, 50, 2.6f).At(0.35f);
        S::LightPair(e, "ANIMATIONS/BUFF_V2_PURPLE", 1.3f, 1.7f, 1, true);
        e.Cue(0, "SKILLS/92_SEA_STRIKE");
    });
    Add(97, [](EffectScript& e) {
        S::Currents(e, 5, 2.8f);
        Wings(e, 70).Program([&a = e.a] {
            a.Scale(0, 1, 0.35f);
            a.Fade(0, 1, 0.35f);
            a.Fade(1, 0, 1);
            a.Kill(2);
        });
        S::LightPair(e, "ANIMATIONS/BUFF_V2_WHITE", 1.3f, 1.7f, 1);
        e.Cue4(0, "SKILLS/97_SWIFT_BURST");
    });
    AddSided(98, [](EffectScript& e, bool sideAlly) {
        S::Screech(e, sideAlly);
        // The side decides position and scale: the ally branch places the bind at the left and
        // higher up, the other at the right, lower down and larger. The two branches are tuned
        // separately, so a change to one isn't mirrored in the other.
        if (sideAlly) {
            S::Bind(e, "", 0.35f, -410, 150, 2.4f, 0.045f);
        } else {
            S::Bind(e, "", 0.35f, 520, -190, 3.4f, 0.045f, engine::Color::White(), 12);
        }
        e.Cue4(0, "SKILLS/98_WIND_CRY");
    });
    Add(99, [](EffectScript& e) {
        S::Currents(e, 5, 2.8f);
        S::LightPair(e, "ANIMATIONS/BUFF_V2_WHITE", 1.3f, 1.7f, 1);
        e.Cue4(0, "SKILLS/28_HOWLING_WINDS");
        e.Cue(0.15f, "SKILLS/82_CONCENTRATION");
    });
    Add(100, [](EffectScript& e) {
        S::SporeTrio(e, kBlack, kBlack);
        e.Cue4(0, "SKILLS/33_BLOOMING_SPORES");
    });
    Add(101, [](EffectScript& e) {
        S::Currents(e, 5, 2.8f, 2);
        S::BackCurrents(e);
        e.Cue4(0, "SKILLS/28_HOWLING_WINDS");
    });
    Add(102, [](EffectScript& e) {
        S::Currents(e, 5, 2.8f, 2);
        S::BackCurrents(e);
        // These wings have their own program because they fly off: between 1 s and 1.3 s they rise
        // by 700, from y 90 to 790, while the fade goes on until 2 s.
        Wings(e, 90).Program([&a = e.a] {
            a.Scale(0, 1, 0.35f);
            a.Fade(0, 1, 0.35f);
            a.Fade(1, 0, 1);
            S::Waggle(a, 0.35f);
            a.MoveY(1, 700, 0.3f);
            a.Kill(2.5f);
        });
        S::LightPair(e, "ANIMATIONS/BUFF_V2_WHITE", 1.3f, 1.7f, 1);
        e.Cue4(0, "SKILLS/97_SWIFT_BURST");
        e.Cue(0.15f, "SKILLS/28_HOWLING_WINDS");
    });
    Add(103, [](EffectScript& e) {
        // The currents of this loop start one after another, at 0, 0.35, 0.7, 1.05 and 1.4 s.
        for (int i = 0; i < 5; ++i) {
            Current(e, 0.35f * i, 2.8f).Times(2);
            S::ScatteredImpact(e, 1.1f + 0.15f * i);
        }
        // These five mirrored currents lie behind and all start together at 0.4 s. The impact
        // times repeat those of the first loop, 1.1 to 1.7 s, so the impacts come in pairs.
        // Merging the loops would change which random values each current gets.
        for (int i = 0; i < 5; ++i) {
            Current(e, 0.4f, 2.8f).FlipX().Behind().Times(2);
            S::ScatteredImpact(e, 1.1f + 0.15f * i);
        }
        // The wings beat: mirrored and back every 0.35 s.
        Wings(e, 90).Program([&a = e.a] {
            a.Scale(0, 1, 0.35f);
            a.Fade(0, 1, 0.35f);
            a.Fade(1, 0, 1);
            a.Kill(2.5f);
            // The first beat starts at 0.35 s, when the growth ends, so the two scalings don't
            // overlap. Beats start at 0.35, 0.7, 1.05, 1.4, 1.75 and 2.1 s, and the last ends at
            // 2.45 s, just before the kill. Kill is written earlier but acts later, since it takes
            // a time.
            for (int beat = 0; beat < 6; ++beat) {
                a.ScaleX(0.35f * (beat + 1), beat % 2 == 0 ? -1.1f : 1.1f, 0.35f);
            }
        });
        e.Cue4(0, "SKILLS/103_TURBULENT_SWEEP");
    });
    Add(104, [](EffectScript& e) {
        e.Sprite("SPRITES/SEED_FOCUS", 0, 70, 2.4f)
            .Alpha(0.5f)
            .Keep()
            .Program(TotemProgram(e.a, 1.3f, 1.7f, 1.2f, 2, 1, 3.2f));
        S::LightPair(e, "ANIMATIONS/BUFF_V2_WHITE", 1.8f, 1.7f, 1.5f);
        e.Cue4(0, "SKILLS/104_SEED_OF_FOCUS");
    });
    Add(105, [](EffectScript& e) {
        S::SporeTrio(e, kBlack, kNearBlack);
        S::RisingBubbles(e, kDusk);
        e.Cue4(0, "SKILLS/33_BLOOMING_SPORES");
        e.Cue(0.15f, "SKILLS/65_POISON_IVY");
    });
    Add(106, [](EffectScript& e) {
        // The middle shield comes first in the code but not in time: the left one starts with the
        // script, the middle one at 0.4 s and the right one at 0.8 s, so they appear from left to
        // right.
        e.Sprite("ANIMATIONS/VINE_SHIELD", 0, 62, 1.1f).At(0.4f);
        e.Sprite("ANIMATIONS/VINE_SHIELD", -110, 62, 1.1f);
        e.Sprite("ANIMATIONS/VINE_SHIELD", 110, 62, 1.1f).At(0.8f);
        S::LightPair(e, "ANIMATIONS/HEAL_YELLOW", 1.6f, 1.7f, 1.8f);
        e.Cue4(0, "SKILLS/106_VINE_SHIELD");
    });
    Add(107, [](EffectScript& e) {
        // Equal scaleFrom and scaleTo leave no spread, so the shards share one size. The kill at
        // 0.3 s falls where the scaling ends. Designated initializers must stay in the order in
        // which the struct declares its fields, and fields left out take their defaults.
        S::ShardRain(e, {.count = 10,
                         .folder = "SPRITES/BULLET_SEED",
                         .scaleFrom = 0.18f,
                         .scaleTo = 0.18f,
                         .rotation = -35,
                         .fall = {.fadeSeconds = 0.15f, .scale = 0.3f, .scaleSeconds = 0.3f, .killAt = 0.3f}});
        S::SporeTrio(e, kBlack, kNearBlack);
        S::RisingBubbles(e, kDusk);
        e.AlternatingCues("SKILLS/33_BLOOMING_SPORES", {0, 0.2f, 0.4f, 0.6f});
    });
    Add(108, [](EffectScript& e) {
        S::HealPair(e, "ANIMATIONS/HEAL", HealLights{.firstTime = 0.8f});
        e.Sprite("SPRITES/FAIRY_BLESSING", 100, 150, 2.5f).At(0.4f).Alpha(0.5f).Keep().Program(S::SwayProgram(e.a));
        e.Cue4(0.6f, "SKILLS/108_FAIRY_BLESSING");
    });
    Add(109, [](EffectScript& e) {
        // One closure serves all twelve roots. It holds nothing but the reference to the
        // SkillAnimation, so it carries no state from one root to another.
        const auto quiver = [&a = e.a] {
            a.Shake(0, 10, 1.5f);
            a.Fade(1.5f, 0, 1);
        };
        for (int i = 0; i < 6; ++i) {
            // Each step makes a back and a front root with the same x and start time, but each
            // draws its own height and scale. The x values run from -170 to 130 in steps of 60.
            for (const bool back : {true, false}) {
                const int y = EffectScript::RandInt(-60, -36);
                const float scale = 0.5f + EffectScript::Rand(0, 0.4f);
                SpriteSpec root = e.Sprite(back ? "ANIMATIONS/GRASPING_ROOT_2" : "ANIMATIONS/GRASPING_ROOT_1",
                                           60.0f * i - 170, y, scale);
                root.At(0.11f * i).FramesLimit(10).DeathTimer(100000).Program(quiver);
                if (back) {
                    root.Behind();
                }
            }
        }
        for (int i = 0; i < 10; ++i) {
            const float x = EffectScript::Rand(-170, 170);
            e.Sprite("SPRITES/POISON_STING_2", x, -40, 0.6f)
                .At(1.05f + 0.1f * i)
                .Alpha(0.8f)
                .DeathTimer(999999)
                .Program(
                    S::RiseProgram(e.a, Rise{.riseAt = 0.12f, .rise = 335, .sway = 50, .peak = 1, .fadeOutAt = 0.4f}));
        }
        e.AlternatingCues("SKILLS/25_SEISMIC_MOVE", {0, 0.25f, 0.4f});
    });
    Add(110, [](EffectScript& e) {
        S::PulsePair(e, "ANIMATIONS/PULSE_SHOT_YELLOW", 0.5f, -10, 100, false);
        S::LightPair(e, "ANIMATIONS/HEAL_YELLOW", 1.3f, 1.7f, 1.5f);
        e.Cue4(0, "SKILLS/110_CHARGE_UP");
    });
    Add(111, [](EffectScript& e) {
        S::PulsePair(e, "ANIMATIONS/PULSE_SHOT_YELLOW", 0.5f, -30, 100, true, true);
        // This second pair is set by hand instead of through PulsePair and comes 1 s after the
        // first, nearly black because of the tint. The two sprites mirror each other and sit
        // slightly apart.
        e.Sprite("ANIMATIONS/PULSE_SHOT_YELLOW", -10, 110, 1.95f).At(1.5f).Reverse().Tint(0.1f, 0.1f, 0.1f);
        e.Sprite("ANIMATIONS/PULSE_SHOT_YELLOW", -30, 100, 1.95f).At(1.5f).FlipX().Reverse().Tint(0.1f, 0.1f, 0.1f);
        e.Cue4(0, "SKILLS/111_NEGATRON");
        e.Cue(1, "SKILLS/111_NEGATRON");
    });
    Add(112, [](EffectScript& e) {
        // The pairs follow each other at half-second steps and differ only in their start time.
        for (const float time : {0.5f, 1.0f, 1.5f}) {
            S::PulsePair(e, "ANIMATIONS/PULSE_SHOT", time, -15, 100, true);
        }
        S::LightPair(e, "ANIMATIONS/BUFF_V2_WHITE", 1.3f, 1.7f, 1.5f);
        e.Cue4(0, "SKILLS/112_SWIFT_CURRENT");
    });
    Add(113, [](EffectScript& e) {
        S::CrossedPulses(e, "ANIMATIONS/PULSE_SHOT_BLUE", 85);
        S::Bind(e, "_BLUE", 0.5f, 0, 30, 2.4f, 0.045f);
        e.Cue4(0, "SKILLS/113_BLINDING_BOLT");
    });
    Add(114, [](EffectScript& e) {
        for (int i = 0; i < 10; ++i) {
            const int x = EffectScript::RandInt(-130, 129);
            // The spec needs a name here because MirrorByChance takes a non-const reference, which
            // can't bind to a temporary.
            SpriteSpec pulse = e.Sprite("ANIMATIONS/PULSE_SHOT", x, 75, 1.5f);
            pulse.At(0.1f * i).Reverse().Speed(0.03f);
            MirrorByChance(pulse);
        }
        S::LightPair(e, "ANIMATIONS/BUFF_V2_RED", 1.7f, 1.7f, 1.9f);
        e.Cue4(0, "SKILLS/114_ENERGY_FLUX");
    });
    Add(115, [](EffectScript& e) {
        // Each blast draws x, then y, then its mirroring. Changing that order gives the same
        // random sequence a different picture.
        for (int i = 0; i < 3; ++i) {
            const int x = EffectScript::RandInt(-180, 179);
            const int y = EffectScript::RandInt(40, 99);
            SpriteSpec blast = e.Sprite("ANIMATIONS/ARCANE_BLAST", x, y, 1.5f);
            blast.At(0.35f * i).Reverse().Speed(0.028f);
            MirrorByChance(blast);
        }
        e.Sprite("ANIMATIONS/ENERGY_BLAST", 30, 20, 1.5f).At(0.35f);
        e.AlternatingCues("SKILLS/115_ARCANE_BLAST", {0, 0.15f, 0.35f});
    });
    Add(116, [](EffectScript& e) {
        RockWall(e, 1, 0, -250);
        RockWall(e, 2, 0.4f, -160);
        RockWall(e, 3, 0.8f, -50);
        // The barrier appears at 2 s, just as the first wall part begins to fade; the other two
        // follow at 2.4 s and 2.8 s. Its Z of 5 is above the 1 to 3 used by the wall.
        S::PulsingBarrier(e, "ANIMATIONS/BARRIER_BLUE").At(2).Speed(0.035f).Z(5);
        e.Cue4(0, "SKILLS/23_ROCK_SMASH");
        e.Cue4(0.25f, "SKILLS/84_BARRIER");
    });
    Add(117, [](EffectScript& e) {
        e.Sprite("SPRITES/RAGING_MINERAL", 0, 70, 2.5f).Alpha(0.5f).Keep().Program([&a = e.a] {
            a.Scale(0, 1.1f, 0.35f);
            a.Fade(0, 1, 0.35f);
            // This is a full turn, so the mineral is upright again at 0.45 s, well before the
            // explosion at 0.8 s.
            a.Rotate(0, -360, 0.45f);
            a.Fade(1.5f, 0, 0.7f);
            a.Kill(2.5f);
        });
        e.Sprite("ANIMATIONS/EXPLOSION", -10, 70, 1.9f).At(0.8f);
        S::LightPair(e, "ANIMATIONS/BUFF_V2_RED", 1.4f, 1.7f, 1.6f);
        e.Cue4(0, "SKILLS/117_RAGING_MINERAL");
    });
    Add(118, [](EffectScript& e) {
        e.Sprite("SPRITES/CRUSHING_BOULDER", 0, 520, 1.1f)
            .Alpha(0.5f)
            .DeathTimer(999)
            .Rotation(-15)
            .Z(1)
            .Program([&a = e.a] {
                a.Fade(0, 1, 0.4f);
                // The fall of 520 cancels the starting height, so the boulder comes to rest at y 0
                // at 0.65 s. The shake starts at 0.6 s, just before that; if you change the start
                // height, change the fall too.
                a.MoveY(0.4f, -520, 0.25f);
                a.Shake(0.6f, 70, 20, 0.35f);
                a.Fade(2, 0, 0.8f);
                a.Kill(2.5f);
            });
        S::LeapingRocks(e, 0.45f, {-50, -100, -80}, 80, {0.4f, 0.5f, 0.2f}, -250);
        // The three impacts follow at 0.2 s steps from the fall onward, each smaller than the one
        // before and with a higher Z.
        e.Sprite("ANIMATIONS/IMPACT", -80, 50, 2.5f).At(0.5f).Z(1);
        e.Sprite("ANIMATIONS/IMPACT", 80, 10, 2.2f).At(0.7f).Z(2);
        e.Sprite("ANIMATIONS/IMPACT", -80, -10, 2).At(0.9f).Z(3);
        e.Cue4(0, "SKILLS/118_CRUSHING_BOULDER");
    });
    AddSided(119, [](EffectScript& e, bool sideAlly) {
        // On the enemy side the barrier is turned over on both axes and stays so while it pulses.
        S::PulsingBarrier(e, "ANIMATIONS/BARRIER_WHITE", sideAlly ? 1.0f : -1.0f).At(0.4f);
        // The boulders start 0.1 s apart and live 0.68 s, so up to seven are present at once. The
        // last starts at 1.6 s and is gone at 2.28 s.
        for (int i = 0; i < 17; ++i) {
            const int x = EffectScript::RandInt(-150, 149);
            const int y = EffectScript::RandInt(-100, 279);
            const float scale = EffectScript::Rand(0.2f, 0.4f);
            e.Sprite("SPRITES/CRUSHING_BOULDER", x, y, scale).At(0.1f * i).Alpha(0.5f).Keep().Program([&a = e.a] {
                a.Fade(0, 1, 0.35f);
                a.Rotate(0, -160, 0.8f);
                a.Fade(0.5f, 0, 0.25f);
                a.Kill(0.68f);
            });
        }
        S::LightPair(e, "ANIMATIONS/HEAL_YELLOW", 1.4f, 1.9f, 1.7f);
        e.Cue4(0, "SKILLS/119_HARDEN");
    });
    Add(120, [](EffectScript& e) {
        e.Sprite("SPRITES/RESONATING_ROCK", -20, 70, 0.9f).DeathTimer(99999).Z(1).Program(ResonanceProgram(e.a, true));
        // These are half-transparent copies trailing the main rock along the same path at 0.1 s
        // steps. They skip the fade-in, which would raise them to full alpha. The first starts
        // together with the main rock, and the last is killed at 3.4 s.
        for (int i = 0; i < 5; ++i) {
            e.Sprite("SPRITES/RESONATING_ROCK", -20, 70, 0.9f)
                .At(0.1f * i)
                .Alpha(0.5f)
                .DeathTimer(99999)
                .Program(ResonanceProgram(e.a, false));
        }
        S::LightPair(e, "ANIMATIONS/HEAL_YELLOW", 1.4f, 1.9f, 1.7f, true);
        e.Cue4(0, "SKILLS/120_RESONATING_MINERAL");
    });
    Add(121, [](EffectScript& e) {
        e.Sprite("SPRITES/SACRED_MINERAL", 0, 95, 1.5f)
            .Alpha(0.5f)
            .Keep()
            .Program(TotemProgram(e.a, 1, 1.5f, 1, 1.87f, 0.4f, 2.41f));
        S::HealPair(e, "ANIMATIONS/HEAL_BLUE", HealLights{.firstScale = 1.5f});
        e.Cue4(0, "SKILLS/121_SCARED_MINERAL");
    });
    Add(122, [](EffectScript& e) {
        e.Sprite("SPRITES/CORRUPTED_MINERAL", 0, 95, 1.5f)
            .Alpha(0.5f)
            .Keep()
            .Z(1)
            .Program(TotemProgram(e.a, 1.3f, 1.5f, 1.3f, 1.87f, 0.4f, 2.41f, true));
        S::PulsePair(e, "ANIMATIONS/PULSE_SHOT_YELLOW", 0.5f, -5, 100, true, true);
        S::PulsePair(e, "ANIMATIONS/PULSE_SHOT_YELLOW", 1.1f, -5, 100, true, true);
        e.Cue4(0, "SKILLS/122_CORRUPTED_MINERAL");
    });
    Add(123, [](EffectScript& e) {
        // The first ray is widened at once as it spawns.
        e.Sprite("ANIMATIONS/DISRUPTION_RAY_1", 0, 90, 1.55f).Times(2).Program([&a = e.a] { a.ScaleX(0, 1.4f, 0); });
        e.Sprite("ANIMATIONS/DISRUPTION_RAY_2", -10, -10, 1.5f).Times(2).Z(1);
        e.Sprite("ANIMATIONS/DISRUPTION_RAY_2", 60, 55, 1.5f).Behind().Times(2).Z(1);
        // Each row holds time, x, y and scale, and the loop unpacks it by position, so the columns
        // and the names in the loop must change together. The last three rows match the impacts of
        // skill 124.
        const float impacts[5][4] = {{0.35f, -80, 50, 2.5f},
                                     {0.5f, 80, 10, 2.2f},
                                     {1, -80, -10, 2},
                                     {1.5f, -80, -10, 1.5f},
                                     {2, -80, -30, 2.5f}};
        for (const auto& [time, x, y, scale] : impacts) {
            e.Sprite("ANIMATIONS/IMPACT", x, y, scale).At(time);
        }
        e.Cue4(0, "SKILLS/123_DISRUPTION_RAY");
    });
    Add(124, [](EffectScript& e) {
        // The flare rises from y 15 to 145 between 0.35 s and 0.85 s, and its growth starts at
        // 0.55 s, before the rise is over.
        e.Sprite("ANIMATIONS/SOLAR_FLARE", -15, 15, 1.45f).Speed(0.05f).Program([&a = e.a] {
            a.MoveY(0.35f, 130, 0.5f);
            a.Scale(0.55f, 3.1f, 1);
        });
        // The second flare repeats the motion 1 s later and a little smaller, rising from y -15 to
        // 105. Its start coincides with the first impact.
        e.Sprite("ANIMATIONS/SOLAR_FLARE", 35, -15, 1.45f).At(1).Speed(0.05f).Z(1).Program([&a = e.a] {
            a.MoveY(0.35f, 120, 0.4f);
            a.Scale(0.55f, 2.65f, 1);
        });
        e.Sprite("ANIMATIONS/IMPACT", -80, -10, 2).At(1);
        e.Sprite("ANIMATIONS/IMPACT", -80, -10, 1.5f).At(1.5f);
        e.Sprite("ANIMATIONS/IMPACT", -80, -30, 2.5f).At(2);
        e.Cue4(0, "SKILLS/124_SOLAR_FLARE");
    });
    Add(125, [](EffectScript& e) {
        // Each wave is followed by an impact 80 to the right of its own x: 50 and 130, 0 and 80,
        // -50 and 30. The waves step leftward with alternating mirroring, while the impacts grow
        // from 1.3 to 2.7. Moving a wave means moving its impact too.
        e.Sprite("ANIMATIONS/WAVE", 50, 60, 1.9f).Alpha(0.8f);
        e.Sprite("ANIMATIONS/IMPACT", 130, 70, 1.3f).At(0.38f);
        e.Sprite("ANIMATIONS/WAVE", 0, 60, 1.9f).At(0.5f).FlipX().Alpha(0.8f);
        e.Sprite("ANIMATIONS/IMPACT", 80, 70, 1.9f).At(0.72f);
        e.Sprite("ANIMATIONS/WAVE", -50, 60, 1.9f).At(1.2f).Alpha(0.8f);
        e.Sprite("ANIMATIONS/IMPACT", 30, 70, 2.7f).At(1.6f);
        e.AlternatingCues("SKILLS/19_WAVE", {0, 0.2f, 0.7f, 1.3f});
    });
    Add(126, [](EffectScript& e) {
        // Every meteor picks its own picture.
        S::Barrage(
            e, 20, [] { return "SPRITES/METEOR_" + std::to_string(EffectScript::RandInt(1, 2)); }, 0.5f, 1, true);
        e.AlternatingCues("SKILLS/126_METEOR_RAIN", "SKILLS/23_ROCK_SMASH",
                          {0, 0.2f, 0.35f, 0.5f, 0.75f, 0.95f, 1.1f, 1.35f, 1.5f, 1.6f});
    });
    Add(127, [](EffectScript& e) {
        for (int i = 0; i < 6; ++i) {
            Current(e, 0.35f * i, 3);
            e.Sprite("ANIMATIONS/HEAVY_MONSOON", 20, 95, 2).At(0.35f * i);
            // The impacts run on a quicker clock than the sprites: they end at 0.8 s, while the
            // last round of sprites starts at 1.75 s.
            S::ScatteredImpact(e, 0.3f + 0.1f * i);
            // The pellet draws from the same ranges as Current but separately, so the two usually
            // appear in different places.
            const int x = EffectScript::RandInt(-100, 119);
            const int y = EffectScript::RandInt(0, 99);
            e.Sprite("ANIMATIONS/WIND_PELLET", x, y, 2).At(0.35f * i);
        }
        e.AlternatingCues("SKILLS/33_BLOOMING_SPORES", "SKILLS/32_THORNS", {0, 0.1f, 0.2f, 0.35f, 0.55f, 0.75f});
    });
    Add(128, [](EffectScript& e) {
        for (int i = 0; i < 5; ++i) {
            // Front and back share place, scale, speed and time, and only the back half is put
            // behind. Keep the two lines in step, or the halves of the pit come apart.
            e.Sprite("ANIMATIONS/THORN_PIT_FRONT", 0, 50, 2.1f).At(0.4f * i).Speed(0.05f);
            e.Sprite("ANIMATIONS/THORN_PIT_BACK", 0, 50, 2.1f).At(0.4f * i).Behind().Speed(0.05f);
            S::ScatteredImpact(e, 0.4f + 0.1f * i, 1.2f);
        }
        e.Cue4(0, "SKILLS/128_THORN_PIT");
    });
    Add(129, [](EffectScript& e) {
        for (int i = 0; i < 4; ++i) {
            e.Sprite("ANIMATIONS/EMP_FRONT", -15, -25, 1.6f).At(0.4f * i).Speed(0.045f).Program([&a = e.a] {
                a.MoveY(0, 25, 0.8f);
                a.Scale(0.55f, 4, 1);
            });
            // The back rings run 0.6 s after the front ones, starting from 0.6 s to 1.8 s. They
            // move and grow alike, but only these fade, from 0.75 s to 1.45 s of their own time.
            e.Sprite("ANIMATIONS/EMP_BACK", -15, -25, 1.6f)
                .At(0.6f + 0.4f * i)
                .Behind()
                .Speed(0.045f)
                .Program([&a = e.a] {
                    a.MoveY(0, 25, 0.8f);
                    a.Scale(0.55f, 4, 1);
                    a.Fade(0.75f, 0, 0.7f);
                });
        }
        for (int i = 0; i < 7; ++i) {
            S::ScatteredImpact(e, 0.5f + 0.2f * i, 1.5f, 250);
        }
        e.Cue4(0, "SKILLS/129_EMP");
    });
    Add(130, [](EffectScript& e) {
        S::Notes(e, "SPRITES/GREEN_MUSIC_");
        S::HealPair(e, "ANIMATIONS/HEAL", HealLights{});
        e.Cue4(0, "SKILLS/130_HYMN_OF_HEALING");
    });
    Add(131, [](EffectScript& e) {
        S::HealPair(e, "ANIMATIONS/HEAL_YELLOW", HealLights{.firstScale = 1.5f, .secondScale = 1.5f});
        e.Cue4(0, "SKILLS/82_CONCENTRATION");
    });
    Add(132, [](EffectScript& e) {
        S::HealPair(e, "ANIMATIONS/HEAL", HealLights{.firstTime = 0.8f, .secondTime = 0.8f});
        e.Sprite("SPRITES/GREEN_SPIRIT_1", 100, 150, 2.5f).At(0.4f).Alpha(0.5f).Keep().Program(S::SwayProgram(e.a));
        e.Cue4(0, "SKILLS/108_FAIRY_BLESSING");
    });
    Add(133, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HEALING_WATER", -20, 50, 2.6f);
        e.Sprite("ANIMATIONS/HEAL", 0, 70, 1.7f).At(0.7f);
        e.Sprite("ANIMATIONS/HEAL", 10, 50, 1.7f).At(0.9f).FlipX().Behind();
        e.Cue4(0, "SKILLS/91_EMPOWERING_WATERS");
    });
    Add(134, [](EffectScript& e) {
        // The three waters start at 0, 0.4 and 0.8 s in the centre, at the right and at the left.
        // The lights wait until 1.3 s, after the last of them has started.
        e.Sprite("ANIMATIONS/HEALING_WATER", 0, 30, 2.2f);
        e.Sprite("ANIMATIONS/HEALING_WATER", 90, 30, 2.2f).At(0.4f);
        e.Sprite("ANIMATIONS/HEALING_WATER", -80, 30, 2.2f).At(0.8f);
        S::HealPair(e, "ANIMATIONS/HEAL_BLUE",
                    HealLights{.firstTime = 1.3f, .secondTime = 1.8f, .xFrom = -140, .xTo = 99});
        e.Cue4(0, "SKILLS/134_MANA_RAIN");
    });
    Add(135, [](EffectScript& e) {
        S::Currents(e, 6, 2.9f);
        S::HealPair(
            e, "ANIMATIONS/HEAL",
            HealLights{
                .firstTime = 0.8f, .firstScale = 1.5f, .secondTime = 1.3f, .secondScale = 1.5f, .mirrored = false});
        e.Cue4(0, "SKILLS/28_HOWLING_WINDS");
        e.Cue(0.25f, "SKILLS/42_SLEEP");
    });
    Add(136, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HOWLING_WIND", 50, 50, 1.8f).Tint(0, 0.36f, 0);
        S::HealPair(
            e, "ANIMATIONS/HEAL",
            HealLights{
                .firstTime = 1.2f, .firstScale = 1.5f, .secondTime = 1.5f, .secondScale = 1.5f, .mirrored = false});
        e.Cue4(0, "SKILLS/136_GREEN_GUST");
    });
    Add(137, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HEAL", 30, 50, 1.7f).At(1);
        e.Sprite("SPRITES/BLESSED_FRUIT", -20, 130, 1.7f).Alpha(0.5f).Keep().Program([&a = e.a] {
            a.Scale(0, 1.1f, 0.35f);
            a.Fade(0, 1, 0.35f);
            a.Fade(0.8f, 0, 1.3f);
            // The three turns sum to zero, -20, then 40, then -20, so the fruit rocks once and
            // ends upright at 0.46 s. Each turn starts only when the one before has ended, so they
            // don't overlap.
            a.Rotate(0, -20, 0.15f);
            a.Rotate(0.16f, 40, 0.15f);
            a.Rotate(0.31f, -20, 0.15f);
            a.Kill(2.5f);
        });
    });
    Add(138, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/BLOOMING_SPORES", -10, 80, 1.4f).Tint(0, 0.3f, 0);
        e.Sprite("ANIMATIONS/HEAL", 30, 50, 1.5f).At(1);
        e.Cue4(0, "SKILLS/33_BLOOMING_SPORES");
        e.Cue(0.2f, "SKILLS/42_SLEEP");
    });
    Add(139, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HEAL", 35, 40, 1.3f).At(1);
        e.Sprite("SPRITES/STONE_HEALING", -20, 300, 1.7f).Alpha(0.5f).Keep().Program([&a = e.a] {
            a.Scale(0, 1.1f, 0.35f);
            a.Fade(0, 1, 0.35f);
            // The stone sinks from y 300 to 100 and arrives at 1 s. The second copy below starts
            // at that moment and that height, so it seems to burst out of the stone; a change to
            // this move must be carried over to the copy's position and start time.
            a.MoveY(0.2f, -200, 0.8f);
            a.Fade(2.2f, 0, 0.5f);
        });
        // Starts opaque and fades to nothing while it grows.
        e.Sprite("SPRITES/STONE_HEALING", -20, 100, 1.1f).At(1).Keep().Z(3).Program([&a = e.a] {
            a.Fade(0, 0, 1.4f);
            a.Scale(0, 2.8f, 1.4f);
        });
        e.Cue4(0, "SKILLS/139_STONE_OF_HEALING");
    });
}
