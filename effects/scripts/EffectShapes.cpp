/*
 * Builds the recurring pieces of effect scripts out of scheduled sprites and the programs that
 * animate them. The Program functions only return a callable; its steps are placed later, when the
 * player spawns the sprite and runs it. The other shapes mostly schedule sprites at once through
 * EffectScript, drawing random values as they go, and some hand back a SpriteSpec for further
 * settings. Step times count from the sprite's own start, whereas At times count within the
 * effect. Programs hold the player by reference, so it must outlive them.
 */
#include "effects/scripts/EffectShapes.h"

using S = EffectShapes;

// Full alpha is reached at 0.05 s and held until 0.1 s, then fades away by 1.4 s.
AnimationSequence EffectShapes::FlashProgram(SkillAnimation& a) {
    return [&a] {
        a.Fade(0, 1, 0.05f);
        a.Fade(0.1f, 0, 1.3f);
    };
}

// The moves are relative: up 80, back 20, a rest at +60 until 0.75 s, then up 90 to end at +150
// while fading out.
AnimationSequence EffectShapes::RisingIconProgram(SkillAnimation& a) {
    return [&a] {
        a.Fade(0, 1, 0.2f);
        a.MoveY(0, 80, 0.2f);
        a.MoveY(0.2f, -20, 0.1f);
        a.Fade(0.75f, 0, 0.2f);
        a.MoveY(0.75f, 90, 0.15f);
        a.Kill(2.5f);
    };
}

// The vertical moves sum to -10 by 0.3 s and, after the rest, to -100 by 0.9 s.
AnimationSequence EffectShapes::SinkingIconProgram(SkillAnimation& a) {
    return [&a] {
        a.Fade(0, 1, 0.2f);
        a.MoveY(0, -30, 0.2f);
        a.MoveY(0.2f, 20, 0.1f);
        a.Fade(0.75f, 0, 0.2f);
        a.MoveY(0.75f, -90, 0.15f);
        a.Kill(2.5f);
    };
}

// Scale targets are absolute, so each carries the sign; one without it would make a mirrored
// barrier shrink through zero and turn over. The three pulses run one after another, ending at
// 0.45, 0.81 and 1.16 s.
AnimationSequence EffectShapes::PulsingBarrierProgram(SkillAnimation& a, float sign) {
    return [&a, sign] {
        a.Scale(0.1f, 1.3f * sign, 0.35f);
        a.Scale(0.46f, 1.8f * sign, 0.35f);
        a.Scale(0.81f, 1.3f * sign, 0.35f);
        a.Fade(0, 0.7f, 0.4f);
    };
}

// The second fade ends at 1 s, before the third pulse ends at 1.16 s, so the last of that growth
// is not seen.
AnimationSequence EffectShapes::HydroPulseProgram(SkillAnimation& a) {
    return [&a] {
        a.Scale(0.1f, 2.8f, 0.35f);
        a.Scale(0.46f, 2.1f, 0.35f);
        a.Scale(0.81f, 2.8f, 0.35f);
        a.Fade(0, 0.7f, 0.4f);
        a.Fade(0.6f, 0, 0.4f);
    };
}

// The rise starts at 0.15 s and takes a second, but Kill comes at 1 s, so about 255 of the 300
// units are covered while the bubble shows.
AnimationSequence EffectShapes::DriftingBubbleProgram(SkillAnimation& a, float firstScale, float secondScale) {
    return [&a, firstScale, secondScale] {
        a.MoveY(0.15f, 300, 1);
        // Drawn inside the program, so each bubble sways its own way even when built with the same
        // arguments. The two shifts add up: 60 and then -100 end at -40.
        const float first = EffectScript::Rand(-100, 100);
        a.MoveX(0.25f, first, 0.25f);
        const float second = EffectScript::Rand(-100, 100);
        a.MoveX(0.5f, second, 0.25f);
        a.Scale(0.25f, firstScale, 0.25f);
        a.Scale(0.5f, secondScale, 0.25f);
        a.Fade(0, 0.95f, 0.35f);
        a.Fade(0.6f, 0.3f, 0.35f);
        a.Kill(1);
    };
}

// Every step is offset by the blow's delay. Growth and fade-in end at d + 0.35, exactly when the
// shake begins; Kill at d + 0.68 comes just before the shake would end at d + 0.7.
AnimationSequence EffectShapes::BlowProgram(SkillAnimation& a, Blow blow) {
    return [&a, blow] {
        const float d = blow.delay;
        a.Scale(d, blow.scale, 0.35f);
        a.Fade(d, 1, 0.35f);
        a.Rotate(d, blow.turn, blow.turnSeconds);
        a.Shake(d + 0.35f, blow.strength, blow.vibrato, 0.35f);
        a.Kill(d + 0.68f);
    };
}

// Two hops share the 0.8 s of the jump, while the rock makes one full turn in the first 0.35 s.
AnimationSequence EffectShapes::LeapingRockProgram(SkillAnimation& a, float x, float y, float power) {
    return [&a, x, y, power] {
        a.Fade(0, 1, 0.5f);
        a.Jump(0, x, y, power, 2, 0.8f);
        a.Rotate(0, -360, 0.35f);
        a.Fade(0.5f, 0, 0.4f);
        a.Kill(1);
    };
}

AnimationSequence EffectShapes::FallProgram(SkillAnimation& a, Fall fall) {
    return [&a, fall] {
        // Equal distances on both axes make the slanted fall run at 45 degrees; without the x move
        // it drops vertically.
        if (!fall.straightDown) {
            a.MoveX(0, 330, fall.moveSeconds);
        }
        a.MoveY(0, -330, fall.moveSeconds);
        a.Fade(0, 1, fall.fadeSeconds);
        a.Scale(0, fall.scale, fall.scaleSeconds);
        a.Kill(fall.killAt);
    };
}

// The two sways are opposite, so the sprite is back at its starting x by 0.75 s. The rise always
// takes one second, so a riseAt above 0 leaves its end hidden by the Kill at 1 s.
AnimationSequence EffectShapes::RiseProgram(SkillAnimation& a, Rise rise) {
    return [&a, rise] {
        a.MoveY(rise.riseAt, rise.rise, 1);
        a.MoveX(0.25f, rise.sway, 0.25f);
        a.MoveX(0.5f, -rise.sway, 0.25f);
        // Zero or less means that the scheduled scale is kept.
        if (rise.growTo > 0) {
            a.Scale(0, rise.growTo, 0.35f);
        }
        a.Fade(0, rise.peak, rise.fadeSeconds);
        a.Fade(rise.fadeOutAt, 0, 0.35f);
        a.Kill(1);
    };
}

// The stone turns in place until 0.35 s, then is flung up and to the right in 0.2 s. As in
// RiseProgram, a growTo of zero or less leaves its scale alone.
AnimationSequence EffectShapes::BarrageProgram(SkillAnimation& a, float growTo) {
    return [&a, growTo] {
        a.Fade(0, 1, 0.35f);
        a.Rotate(0, -160, 0.8f);
        if (growTo > 0) {
            a.Scale(0.2f, growTo, 0.35f);
        }
        a.MoveY(0.35f, 150, 0.2f);
        a.MoveX(0.35f, 420, 0.2f);
        a.Fade(0.5f, 0, 0.25f);
        a.Kill(0.68f);
    };
}

// The three vertical moves give a bobbing path, +70, +15 and +85 from the start, over a steady
// drift to the right.
AnimationSequence EffectShapes::NoteProgram(SkillAnimation& a) {
    return [&a] {
        a.Fade(0, 1.3f, 0.7f);
        a.Scale(0, 0.65f, 0.4f);
        a.MoveX(0, 200, 1);
        a.MoveY(0, 70, 0.33f);
        a.MoveY(0.33f, -55, 0.33f);
        a.MoveY(0.66f, 70, 0.33f);
        a.Kill(1);
    };
}

// Calls steps directly, so it must run inside a program. The turns sum to zero: the angle goes to
// -20, +20, -20 and back to 0, each turn starting no earlier than the last one ends.
void EffectShapes::Waggle(SkillAnimation& a, float start) {
    a.Rotate(start, -20, 0.15f);
    a.Rotate(start + 0.16f, 40, 0.15f);
    a.Rotate(start + 0.31f, -40, 0.15f);
    a.Rotate(start + 0.46f, 20, 0.15f);
}

// Also for use inside a program. The times are fixed, from 0.61 to 2.41 s, so steps before it
// should finish scaling by 0.61 s.
void EffectShapes::Throb(SkillAnimation& a, float large, float small) {
    a.Scale(0.61f, large, 0.35f);
    a.Scale(0.96f, small, 0.55f);
    a.Scale(1.51f, large, 0.35f);
    a.Scale(1.86f, small, 0.55f);
}

// The turns of -20, 40 and -20 bring the sprite upright again by 0.95 s, just before it starts to
// fade.
AnimationSequence EffectShapes::SwayProgram(SkillAnimation& a) {
    return [&a] {
        a.Scale(0, 1.1f, 0.35f);
        a.Fade(0, 1, 0.35f);
        a.Fade(1, 0, 1);
        a.Rotate(0.5f, -20, 0.15f);
        a.Rotate(0.65f, 40, 0.15f);
        a.Rotate(0.8f, -20, 0.15f);
        a.Kill(2.5f);
    };
}

// The sprite starts at alpha 0, so it stays unseen until its program fades it in; the long death
// timer keeps it alive while the program runs.
void EffectShapes::ScreenFlash(EffectScript& e, float time) {
    e.Sprite("SPRITES/WHITE", 0, 0, 20).At(time).Alpha(0).DeathTimer(99999).Z(500).Program(FlashProgram(e.a));
}

// The chain yields a reference to a temporary, so the handle is moved out into the result. The
// caller can go on setting properties of the same scheduled sprite.
SpriteSpec EffectShapes::RisingIcon(EffectScript& e, const std::string& folder) {
    return std::move(e.Sprite(folder, 120, 80, 1).Alpha(0.3f).Keep().Program(RisingIconProgram(e.a)));
}

SpriteSpec EffectShapes::SinkingIcon(EffectScript& e, const std::string& folder) {
    return std::move(e.Sprite(folder, 120, 160, 1).Alpha(0.3f).Keep().Program(SinkingIconProgram(e.a)));
}

// Only the starting angle is random; no program is attached here to turn the sprite.
SpriteSpec EffectShapes::SpinningImpact(EffectScript& e, float time, float x, float y, float scale) {
    SpriteSpec impact = e.Sprite("ANIMATIONS/IMPACT", x, y, scale);
    impact.At(time).Alpha(0.8f).Rotation(static_cast<float>(EffectScript::RandInt(0, 359)));
    return impact;
}

SpriteSpec EffectShapes::ScatteredImpact(EffectScript& e, float time, float scale, float yTo) {
    // The draws are separate statements because C++ leaves the order of argument evaluation open;
    // this way x is always drawn before y, and both before the angle.
    const float x = EffectScript::Rand(-200, 200);
    const float y = EffectScript::Rand(-150, yTo);
    return SpinningImpact(e, time, x, y, scale);
}

// The back light has a fixed scale of 1.7 and is mirrored; frontScale affects the front one only.
void EffectShapes::LightPair(EffectScript& e, const std::string& folder, float frontTime, float frontScale,
                             float backTime, bool reversed, float speed) {
    SpriteSpec front = e.Sprite(folder, 0, 65, frontScale).At(frontTime).Speed(speed);
    SpriteSpec back = e.Sprite(folder, 0, 65, 1.7f).At(backTime).FlipX().Behind().Speed(speed);
    // Both handles share their sprites with the player, so properties set after scheduling still
    // take effect.
    if (reversed) {
        front.Reverse();
        back.Reverse();
    }
}

void EffectShapes::HealPair(EffectScript& e, const std::string& folder, HealLights lights) {
    const int x1 = EffectScript::RandInt(lights.xFrom, lights.xTo);
    const int y1 = EffectScript::RandInt(0, 99);
    e.Sprite(folder, x1, y1, lights.firstScale).At(lights.firstTime);
    const int x2 = EffectScript::RandInt(lights.xFrom, lights.xTo);
    const int y2 = EffectScript::RandInt(0, 99);
    e.Sprite(folder, x2, y2, lights.secondScale).At(lights.secondTime).FlipX(lights.mirrored).Behind();
}

void EffectShapes::SporeTrio(EffectScript& e, engine::Color firstTint, engine::Color otherTint) {
    // Each row holds start time, x and y.
    const float places[][3] = {{0, -10, 100}, {0.07f, 40, 30}, {0, -10, 30}};
    for (int i = 0; i < 3; ++i) {
        const engine::Color tint = i == 0 ? firstTint : otherTint;
        // The program captures the player itself, not the script object e, which need not exist
        // when the program runs.
        e.Sprite("ANIMATIONS/BLOOMING_SPORES", places[i][1], places[i][2], 1.3f)
            .At(places[i][0])
            .Alpha(0.8f)
            .Tint(tint.r, tint.g, tint.b)
            .Program([&a = e.a] { a.Scale(0, 1.8f, 0.4f); });
    }
}

void EffectShapes::Currents(EffectScript& e, int count, float scale, int times) {
    for (int i = 0; i < count; ++i) {
        const int x = EffectScript::RandInt(-100, 119);
        const int y = EffectScript::RandInt(0, 99);
        e.Sprite("ANIMATIONS/SWIFT_CURRENT", x, y, scale).At(0.35f * i).Times(times);
    }
}

void EffectShapes::BackCurrents(EffectScript& e) {
    for (int i = 0; i < 5; ++i) {
        const int x = EffectScript::RandInt(-100, 119);
        const int y = EffectScript::RandInt(0, 99);
        e.Sprite("ANIMATIONS/SWIFT_CURRENT", x, y, 2.8f).At(0.4f).FlipX().Behind().Times(2);
    }
}

void EffectShapes::Screech(EffectScript& e, bool sideAlly) {
    if (sideAlly) {
        e.Sprite("ANIMATIONS/SCREECH", -280, 110, 1.5f).Speed(0.035f).Times(2).Rotation(337);
    } else {
        e.Sprite("ANIMATIONS/SCREECH", 300, -60, 1.5f).Speed(0.035f).Times(2).Rotation(130);
    }
}

void EffectShapes::LeapingRocks(EffectScript& e, float time, const float (&xs)[3], float y, const float (&scales)[3],
                                float firstJumpY) {
    // Each row holds jump x, jump y and power; firstJumpY changes only the first rock's landing
    // height.
    const float jumps[3][3] = {{120, firstJumpY, 200}, {-120, -100, 250}, {220, -130, 250}};
    for (int i = 0; i < 3; ++i) {
        e.Sprite("SPRITES/ROCK", xs[i], y, scales[i])
            .At(time)
            .Alpha(0.5f)
            .DeathTimer(99999)
            .Z(4 + i)
            .Program(LeapingRockProgram(e.a, jumps[i][0], jumps[i][1], jumps[i][2]));
    }
}

// Count takes rows from the top and must not exceed 6. Rows are not in time order: the first three
// form the front, the rest stand behind.
void EffectShapes::FlameColumns(EffectScript& e, int count, float lead) {
    const float columns[6][4] = {{0.4f, 0, 70, 1.48f},    {0, -110, 70, 1.48f},  {0.8f, 110, 70, 1.48f},
                                 {1.6f, -50, 110, 1.38f}, {2, -160, 110, 1.38f}, {1.2f, 50, 110, 1.38f}};
    for (int i = 0; i < count; ++i) {
        SpriteSpec column = e.Sprite("ANIMATIONS/FLAME_COLUMN", columns[i][1], columns[i][2], columns[i][3]);
        // Lead brings columns forward but not below zero: with 0.5, a start of 0.8 becomes 0.3 and
        // one of 0.4 becomes 0.
        column.At(std::max(0.0f, columns[i][0] - lead));
        if (i >= 3) {
            column.Behind();
        }
    }
}

// Two copies share one place and time, one of them mirrored, so together they form a symmetrical
// pulse.
void EffectShapes::PulsePair(EffectScript& e, const std::string& folder, float time, float x, float y, bool reversed,
                             bool dark) {
    for (bool mirrored : {false, true}) {
        SpriteSpec pulse = e.Sprite(folder, x, y, 1.95f);
        pulse.At(time).FlipX(mirrored);
        if (reversed) {
            pulse.Reverse();
        }
        if (dark) {
            pulse.Tint(0.1f, 0.1f, 0.1f);
        }
    }
}

void EffectShapes::CrossedPulses(EffectScript& e, const std::string& folder, float y) {
    e.Sprite(folder, -190, y, 1.7f).At(1.5f).Reverse().Times(3);
    e.Sprite(folder, -190, y, 1.7f).At(0.5f).FlipX().Reverse();
    e.Sprite(folder, 190, y, 1.7f).At(1.5f).FlipX().Reverse().Times(3);
    e.Sprite(folder, 190, y, 1.7f).At(0.5f).Reverse();
}

void EffectShapes::Jaws(EffectScript& e, const std::string& prefix, float scale) {
    // Each row holds starting y, vertical move and z. The halves travel 121 towards each other and
    // close at 0.52 s; the shake waits until 0.65 s so that it does not compete with the move for
    // the position.
    const float halves[2][3] = {{-80, 121, 1}, {185, -121, 2}};
    const char* names[2] = {"_DOWN", "_UP"};
    for (int i = 0; i < 2; ++i) {
        const float move = halves[i][1];
        e.Sprite(prefix + names[i], 10, halves[i][0], scale)
            .Alpha(0.5f)
            .DeathTimer(999)
            .Z(static_cast<int>(halves[i][2]))
            .Program([&a = e.a, move] {
                a.Fade(0, 1, 0.4f);
                a.MoveY(0.4f, move, 0.12f);
                a.Shake(0.65f, 55, 20, 0.35f);
                a.Kill(1.5f);
            });
    }
}

// The picture waits while fading in, drops 151 in a tenth of a second, and shakes only once the
// drop has ended at 0.45 s.
void EffectShapes::Drop(EffectScript& e, const std::string& folder) {
    e.Sprite(folder, 0, 160, 1.23f).Alpha(0.5f).Keep().Rotation(-90).Program([&a = e.a] {
        a.Fade(0, 1, 0.35f);
        a.MoveY(0.35f, -151, 0.1f);
        a.Shake(0.47f, 70, 20, 0.25f);
        a.Kill(0.83f);
    });
}

void EffectShapes::Notes(EffectScript& e, const std::string& prefix) {
    for (int i = 0; i < 4; ++i) {
        // Folder names are numbered from 1, so the prefix needs pictures 1 to 4.
        e.Sprite(prefix + std::to_string(i + 1), -80, 90, 1.3f)
            .At(0.35f * i)
            .Alpha(0.5f)
            .Keep()
            .Program(NoteProgram(e.a));
    }
}

void EffectShapes::ShardRain(EffectScript& e, const Shards& shards) {
    for (int i = 0; i < shards.count; ++i) {
        const float x = EffectScript::Rand(shards.xFrom, 30);
        const int y = EffectScript::RandInt(shards.yFrom, shards.yTo);
        // Equal bounds skip the draw, so a fixed scale uses up no random number.
        const float scale = shards.scaleFrom == shards.scaleTo ? shards.scaleFrom
                                                               : EffectScript::Rand(shards.scaleFrom, shards.scaleTo);
        e.Sprite(shards.folder, x, y, scale)
            .At(0.1f * i)
            .Alpha(shards.alpha)
            .DeathTimer(999999)
            .Rotation(shards.rotation)
            .Program(FallProgram(e.a, shards.fall));
        const float impactX = EffectScript::Rand(-150, 150);
        // The impact appears 0.35 s after its own shard starts, for example at 0.65 s for the
        // shard of 0.3 s. Its x is drawn afresh and does not follow the shard's.
        SpinningImpact(e, 0.35f + 0.1f * i, impactX, -50);
    }
}

void EffectShapes::Scratches(EffectScript& e, float time) {
    e.Sprite("ANIMATIONS/SCRATCH", 150, 70, 2.4f).At(time);
    e.Sprite("ANIMATIONS/SCRATCH", -100, 70, 2.4f).At(time + 0.3f).FlipX();
}

void EffectShapes::FivePunches(EffectScript& e, bool red) {
    // Each row holds time, x, y and the scale given to the blow. Sprites start at 2.4, so each
    // fist shrinks towards its target as it lands.
    const float punches[5][4] = {{0, 0, 70, 0.8f},
                                 {0.15f, 100, 170, 1},
                                 {0.3f, -100, -30, 0.75f},
                                 {0.45f, -80, 170, 1.2f},
                                 {0.6f, 80, -50, 0.8f}};
    for (const auto& [time, x, y, scale] : punches) {
        SpriteSpec punch = e.Sprite("SPRITES/PUNCH", x, y, 2.4f);
        punch.At(time).Alpha(0.5f);
        if (red) {
            punch.Tint(0.6f, 0, 0);
        }
        punch.Keep().Program(BlowProgram(e.a, Blow{scale}));
    }
}

// Front and back get the same place, speed and repeat count, so the two halves stay in step. A
// frontZ of 0 leaves the front's default depth.
void EffectShapes::Bind(EffectScript& e, const std::string& suffix, float time, float x, float y, float scale,
                        float speed, engine::Color tint, int frontZ) {
    SpriteSpec front = e.Sprite("ANIMATIONS/BIND_FRONT" + suffix, x, y, scale);
    front.At(time).Tint(tint.r, tint.g, tint.b).Speed(speed).Times(3);
    if (frontZ != 0) {
        front.Z(frontZ);
    }
    e.Sprite("ANIMATIONS/BIND_BACK" + suffix, x, y, scale)
        .At(time)
        .Behind()
        .Tint(tint.r, tint.g, tint.b)
        .Speed(speed)
        .Times(3);
}

void EffectShapes::Barrage(EffectScript& e, int count, const std::function<std::string()>& folder, float scaleFrom,
                           float scaleTo, bool keep, float growTo) {
    for (int i = 0; i < count; ++i) {
        // Folder is called once for each stone, before its position is drawn, so it may pick a
        // different picture every time.
        const std::string name = folder();
        const int x = EffectScript::RandInt(-279, -220);
        const int y = EffectScript::RandInt(-120, 199);
        const float scale = EffectScript::Rand(scaleFrom, scaleTo);
        SpriteSpec stone = e.Sprite(name, x, y, scale);
        stone.At(0.1f * i).Alpha(0.5f).Program(BarrageProgram(e.a, growTo));
        if (keep) {
            stone.Keep();
        }
        // The impact follows 0.3 s after its stone starts, but at a random place of its own.
        ScatteredImpact(e, 0.3f + 0.1f * i);
    }
}

void EffectShapes::DriftingBubbles(EffectScript& e, const Bubbles& bubbles) {
    for (int i = 0; i < bubbles.count; ++i) {
        const float x = EffectScript::Rand(-10, 10);
        const float y = EffectScript::Rand(bubbles.yFrom, bubbles.yTo);
        e.Sprite(bubbles.folder, x, y, bubbles.scale)
            .At(bubbles.start + bubbles.spacing * i)
            .Alpha(0.35f)
            .Tint(bubbles.tint.r, bubbles.tint.g, bubbles.tint.b)
            .DeathTimer(999999)
            .Program(DriftingBubbleProgram(e.a, bubbles.firstScale, bubbles.secondScale));
    }
}

// Ten bubbles start 0.1 s apart, from 0.35 to 1.25 s, all with the default Rise settings.
void EffectShapes::RisingBubbles(EffectScript& e, engine::Color tint) {
    for (int i = 0; i < 10; ++i) {
        const float x = EffectScript::Rand(-160, 180);
        e.Sprite("SPRITES/BUBBLE_BLUE", x, -40, 0.25f)
            .At(0.35f + 0.1f * i)
            .Alpha(0.35f)
            .Tint(tint.r, tint.g, tint.b)
            .DeathTimer(999999)
            .Program(RiseProgram(e.a, Rise{}));
    }
}

// The sign must go to both the starting scale and the program, or the barrier would flip during
// its first pulse.
SpriteSpec EffectShapes::PulsingBarrier(EffectScript& e, const std::string& folder, float sign) {
    SpriteSpec barrier = e.Sprite(folder, -10, 60, 1.5f * sign);
    barrier.Alpha(0.5f).Speed(0.045f).Times(2).Program(PulsingBarrierProgram(e.a, sign));
    return barrier;
}
