// Effect scripts that are not skills: summon lights, teleports and the hit impact (499 to 514), status
// clouds and buff icons (1001 to 1024, 1305) and the map effects of the event command (9001 to 9006).
#include "effects/scripts/EffectCatalogue.h"
#include "effects/scripts/EffectShapes.h"
#include "effects/scripts/SkillScript.h"
#include "platform/Edition.h"

namespace {

using S = EffectShapes;

// Shortens every registration below to an id and a script body.
constexpr auto Add = AddScript;

// A light played backwards at (0, 110) x1.6, then a sinking icon at 0.45 s.
void LightThenSinkingIcon(EffectScript& e, const std::string& light, const std::string& icon) {
    // The light starts at once and the icon 0.45 s later; SinkingIcon returns something that can
    // still be chained, which is how the delay reaches it.
    e.Sprite(light, 0, 110, 1.6f).Reverse().Speed(0.03f);
    S::SinkingIcon(e, icon).At(0.45f);
}

// A small pulse every `spacing` seconds that grows to 2.8 in `growSeconds` from 0.4 s after its spawn.
void SmallPulses(EffectScript& e, int count, float spacing, float growSeconds) {
    for (int i = 0; i < count; ++i) {
        // The program runs later than this loop, so growSeconds is captured by value while `a`
        // stays a reference into the script, which has to outlive it. With 3 pulses and a spacing
        // of 0.45 they spawn at 0, 0.45 and 0.9 s.
        e.Sprite("ANIMATIONS/SMALL_EMP", 0, 0, 1).At(spacing * i).Speed(0.035f).Program([&a = e.a, growSeconds] {
            a.Scale(0.4f, 2.8f, growSeconds);
        });
    }
}

} // namespace

// Registers one script per id. The lambdas capture nothing, so whatever a script needs comes from
// the EffectScript it is given or is looked up when it runs.
void EffectCatalogue::AddSummonStatusAndMapEffects() {
    // This is the front light of 501 at its non-desktop position and size, without the back
    // picture; it does not vary with the edition.
    Add(499, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/SUMMON", 0, -300, 3).Pivot(0.5f, 0);
        e.Cue4(0, "SpawningSound");
    });
    Add(501, [](EffectScript& e) {
        // The desktop edition's light is larger and 100 units lower.
        const bool desktop = Edition::IsDesktop();
        // The front and back pictures share y and scale, so both values have to change together or
        // the two halves no longer line up. The edition is asked inside the script, when it runs,
        // not at registration.
        const float y = desktop ? -400.0f : -300.0f;
        const float scale = desktop ? 2.6f : 3.0f;
        e.Sprite("ANIMATIONS/SUMMON", 0, y, scale).Pivot(0.5f, 0);
        e.Sprite("ANIMATIONS/SUMMONBACK", 0, y, scale).Behind().Pivot(0.5f, 0);
        e.Cue4(0, "SpawningSound");
    });
    Add(502, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/SMALL_RECALL", 10, -305, 2.1f).Pivot(0.5f, 0);
        e.Cue4(0, "SpawningSound");
    });
    Add(503, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/TELEPORT", 0, -170, 3.15f).Pivot(0.5f, 0);
        e.Cue4(0, "SpawningSound");
    });
    Add(504, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/IMPACT", 0, 55, 2.05f);
        e.Cue(0, "SKILLS/7_DAMAGE");
    });
    Add(505, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/FLAME", 0, 0, 1).Speed(0.038f);
        // The second flame is smaller and starts 0.08 s after the first, so the two overlap
        // without coinciding.
        e.Sprite("ANIMATIONS/FLAME", 0, 0, 0.8f).At(0.08f).Speed(0.03f);
    });
    Add(506, [](EffectScript& e) { e.Sprite("ANIMATIONS/EXPLOSION", 0, 0, 1); });
    Add(507, [](EffectScript& e) { SmallPulses(e, 3, 0.45f, 0.35f); });
    Add(508, [](EffectScript& e) { e.Sprite("ANIMATIONS/SMALL_PULSE_SHOT", 0, 0, 1); });
    Add(509, [](EffectScript& e) { e.Sprite("ANIMATIONS/SMALL_EVIL_PULSE_SHOT", 0, 0, 1); });
    Add(510, [](EffectScript& e) { e.Sprite("ANIMATIONS/SMALL_STARS", 0, 0, 1).Speed(0.055f); });
    Add(511, [](EffectScript& e) { e.Sprite("ANIMATIONS/FLAME_COLUMN", 0, 0, 1); });
    Add(512, [](EffectScript& e) {
        // All twelve rocks spawn together, as none has a delay; only the random target and
        // duration spread them out.
        for (int i = 0; i < 12; ++i) {
            // The jump is drawn when each rock spawns.
            e.Sprite("SPRITES/ROCK", 0, 0, 0.2f).Keep().Program([&a = e.a] {
                const int x = EffectScript::RandInt(-150, 149);
                const int y = EffectScript::RandInt(-199, -100);
                const float seconds = EffectScript::Rand(1, 1.5f);
                // The jump lasts at most 1.5 s and the fade 2 s, so a rock lands before it has
                // faded out completely.
                a.Jump(0, x, y, 200, 1, seconds);
                a.Rotate(0, 360, 1.2f);
                a.Fade(0, 0, 2);
            });
        }
    });
    // The quick variant of 507: two pulses 0.15 s apart, each fully grown 0.5 s after its spawn
    // (0.4 + 0.1) instead of 0.75 s.
    Add(513, [](EffectScript& e) { SmallPulses(e, 2, 0.15f, 0.1f); });
    Add(514, [](EffectScript& e) { e.Sprite("ANIMATIONS/HEAL", 0, 70, 1.7f); });

    Add(1001, [](EffectScript& e) {
        // Icons spawn at 0, 0.25, 0.5 and 0.75 s and live for one second each, so they overlap and
        // the last is gone at 1.75 s.
        for (int i = 0; i < 4; ++i) {
            e.Sprite("SPRITES/SLEEP", 30, 145, 0.08f).At(0.25f * i).Alpha(0.5f).Keep().Program([&a = e.a] {
                a.Fade(0, 1, 0.5f);
                a.Scale(0, 0.1f, 0.35f);
                a.MoveX(0, 200, 1);
                // Three vertical moves follow one another during the single one-second sideways
                // move, which gives a path that goes up, down and up again. Each start time is the
                // end of the move before it.
                a.MoveY(0, 70, 0.33f);
                a.MoveY(0.33f, -45, 0.33f);
                a.MoveY(0.66f, 70, 0.33f);
                a.Fade(0.6f, 0.3f, 0.4f);
                // The last steps end at about this moment (fade 0.6 + 0.4, move 0.66 + 0.33); a
                // step made longer would be cut off unless the kill moves too.
                a.Kill(1);
            });
        }
    });
    Add(1002, [](EffectScript& e) {
        // Two rounds of a front picture and one behind it 0.15 s later. The rear one sits 10 units
        // to the left in the first round (20 against 30) and 10 to the right in the second (40
        // against 30).
        e.Sprite("ANIMATIONS/PARALYZED", 30, 60, 1.7f);
        e.Sprite("ANIMATIONS/PARALYZED", 20, 60, 1.7f).At(0.15f).Behind();
        e.Sprite("ANIMATIONS/PARALYZED", 30, 60, 1.7f).At(1.6f);
        e.Sprite("ANIMATIONS/PARALYZED", 40, 60, 1.7f).At(1.75f).Behind();
    });
    Add(1003, [](EffectScript& e) {
        // Front and back are halves of one picture around the target, so position, scale and
        // repeat count must match.
        e.Sprite("ANIMATIONS/CONFUSED_FRONT", 0, 200, 1.3f).Times(2);
        e.Sprite("ANIMATIONS/CONFUSED_BACK", 0, 200, 1.3f).Behind().Times(2);
    });
    Add(1004, [](EffectScript& e) { S::DriftingBubbles(e, {.start = 0, .spacing = 0.12f, .tint = {0, 0.5f, 0, 1}}); });
    Add(1005, [](EffectScript& e) {
        for (int i = 0; i < 2; ++i) {
            // Drawn while the script body runs, before the sprite is made, unlike the rocks of
            // 512, which draw inside their program.
            const float x = EffectScript::Rand(-10, 10);
            e.Sprite("ANIMATIONS/BURN", x, 100, 1.3f).At(0.35f * i).Speed(0.045f).Rotation(15).Program([&a = e.a] {
                // The flame swells from 1.3 to 1.7 between 0.15 and 0.3 s, holds for 0.05 s, then
                // shrinks back to 1.3 by 0.5 s.
                a.Scale(0.15f, 1.7f, 0.15f);
                a.Scale(0.35f, 1.3f, 0.15f);
            });
        }
        // The rear flames have their own random x and a wider spacing, 0.45 s against 0.35 s, so
        // the second pair does not start in step.
        for (int i = 0; i < 2; ++i) {
            const float x = EffectScript::Rand(-10, 10);
            e.Sprite("ANIMATIONS/BURN", x, 100, 1.2f).At(0.45f * i).Behind().Rotation(5);
        }
    });
    Add(1006, [](EffectScript& e) { S::Bind(e, "", 0, 0, 30, 2.4f, 0.035f); });
    Add(1007, [](EffectScript& e) {
        // Only this first picture fades, from 0.75 towards 0.5 starting at 1.4 s; the mirrored one
        // that follows 0.35 s later keeps its 0.75.
        e.Sprite("ANIMATIONS/FREEZE", 0, 60, 1.5f).Alpha(0.75f).Speed(0.055f).FramesLimit(21).Program([&a = e.a] {
            a.Fade(1.4f, 0.5f, 2.5f);
        });
        e.Sprite("ANIMATIONS/FREEZE", 30, 50, 1.2f).At(0.35f).FlipX().Alpha(0.75f).Speed(0.055f).FramesLimit(21);
    });
    // From here to 1024, icons for a raised value or a block rise and icons for a lowered value
    // sink. Where a light or barrier comes first, the icon waits 0.45 s.
    Add(1008, [](EffectScript& e) { S::RisingIcon(e, "SPRITES/ATKUP"); });
    Add(1009, [](EffectScript& e) { S::SinkingIcon(e, "SPRITES/ATKDOWN"); });
    Add(1010, [](EffectScript& e) { S::RisingIcon(e, "SPRITES/DEFUP"); });
    Add(1011, [](EffectScript& e) { LightThenSinkingIcon(e, "ANIMATIONS/HEAL_YELLOW", "SPRITES/DEFDOWN"); });
    Add(1012, [](EffectScript& e) { S::RisingIcon(e, "SPRITES/ELMUP"); });
    Add(1013, [](EffectScript& e) { S::SinkingIcon(e, "SPRITES/ELMDOWN"); });
    Add(1014, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/BUFF_V2_WHITE", 0, 65, 1.7f).Speed(0.03f);
        // The rising counterpart of LightThenSinkingIcon with the same delay, but the light plays
        // forwards and the icon is given its own Z, as in 1021.
        S::RisingIcon(e, "SPRITES/EVDUP").At(0.45f).Z(8);
    });
    Add(1015, [](EffectScript& e) { LightThenSinkingIcon(e, "ANIMATIONS/BUFF_V2_WHITE", "SPRITES/EVDDOWN"); });
    Add(1016, [](EffectScript& e) { S::RisingIcon(e, "SPRITES/ACCUP"); });
    Add(1017, [](EffectScript& e) { S::SinkingIcon(e, "SPRITES/ACCDOWN"); });
    Add(1018, [](EffectScript& e) { S::RisingIcon(e, "SPRITES/BLOCK"); });
    Add(1019, [](EffectScript& e) { LightThenSinkingIcon(e, "ANIMATIONS/BUFF_V2_RED", "SPRITES/ATKDOWN"); });
    Add(1020, [](EffectScript& e) { LightThenSinkingIcon(e, "ANIMATIONS/BUFF_V2_BLUE", "SPRITES/ELMDOWN"); });
    Add(1021, [](EffectScript& e) {
        S::PulsingBarrier(e, "ANIMATIONS/BARRIER_BLUE");
        S::RisingIcon(e, "SPRITES/BLOCK").At(0.45f).Z(8);
    });
    Add(1022, [](EffectScript& e) { S::SinkingIcon(e, "SPRITES/EVDDOWN"); });
    Add(1023, [](EffectScript& e) { S::RisingIcon(e, "SPRITES/EVDUP"); });
    Add(1024, [](EffectScript& e) { S::SinkingIcon(e, "SPRITES/DEFDOWN"); });
    Add(1305, [](EffectScript& e) { e.Sprite("ANIMATIONS/BURN_NEW", 0, -50, 1.9f).Speed(0.028f); });

    Add(9001, [](EffectScript& e) {
        // The flare fades from 1 s and is gone at 1.5 s, so the impacts below, from 0.95 to 1.4 s,
        // all begin while it is still visible.
        e.Sprite("ANIMATIONS/SOLAR_FLARE", -15, 80, 2.5f).Speed(0.042f).Program([&a = e.a] { a.Fade(1, 0, 0.5f); });
        // Pairs of start time and x, in that order; both are floats, so the compiler would not
        // notice a swap.
        const float impacts[][2] = {{0.95f, -80}, {1, 50}, {1.15f, 130}, {1.25f, -60}, {1.4f, 70}};
        for (const auto& [time, x] : impacts) {
            e.Sprite("ANIMATIONS/IMPACT", x, -130, 1).At(time);
        }
    });
    Add(9002, [](EffectScript& e) {
        // Nine lights run from x = 0 to 1200. The mirrored rear ones lag 0.05 s more at each step:
        // the last front light starts at 0.64 s and its rear one at 1.04 s.
        for (int i = 0; i < 9; ++i) {
            e.Sprite("ANIMATIONS/HEAL", 150.0f * i, 0, 1.7f).At(0.08f * i).Speed(0.033f);
            e.Sprite("ANIMATIONS/HEAL", 150.0f * i, 0, 1.7f).At(0.13f * i).FlipX().Behind().Speed(0.033f);
        }
    });
    Add(9003, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/HEAVY_MONSOON", 20, 80, 2).Times(2);
        S::ScreenFlash(e, 0.35f);
        e.Sprite("ANIMATIONS/THUNDER", 50, 130, 1.7f).At(0.5f);
    });
    Add(9004, [](EffectScript& e) {
        e.Sprite("ANIMATIONS/PULSE_SHOT_YELLOW", -10, 100, 1.95f).At(0.5f);
        // The mirrored copy shares position and start time with the one above, so together they
        // form a symmetrical picture.
        e.Sprite("ANIMATIONS/PULSE_SHOT_YELLOW", -10, 100, 1.95f).At(0.5f).FlipX();
        S::LightPair(e, "ANIMATIONS/HEAL_YELLOW", 0.9f, 1.7f, 1.15f);
    });
    Add(9005, [](EffectScript& e) { S::FlameColumns(e, 6, 0.2f); });
    Add(9006, [](EffectScript& e) {
        // A program takes no arguments, so the shared shape is handed e.a here to build one that
        // acts on this script.
        e.Sprite("ANIMATIONS/HYDRO_V2", -10, 60, 2.6f).Speed(0.045f).Program(S::HydroPulseProgram(e.a));
        S::LightPair(e, "ANIMATIONS/BUFF_V2_BLUE", 1.3f, 1.7f, 1);
    });
}
