// How each weather emitter starts and moves its particles: one row per emitter kind, read by
// ParticleEmitter. Ranges are inclusive; a range whose ends are equal is a fixed value and draws nothing.
#pragma once

class ParticleRecipe {
public:
    struct Whole {
        int low;
        int high;
    };
    struct Real {
        float low;
        float high;
    };
    enum class Fade {
        None,         // the particle stays fully visible
        Timed,        // from fadeStart, over fadeLength; a length of 0 hides it at once
        WithMovement, // from the start, as long as the movement
    };
    enum class Kind {
        MapSnow,
        RisingFlames,
        StormParticles,
        WardenParticles,
        LeavesGenerator,
        LeavesGeneratorIntense,
        Snowy
    };

    Kind kind;
    int wave;        // particles of each start wave
    int desktopWave; // the same in the desktop edition
    int waves;       // 1 or 2
    // Seconds between the two waves; the start sequence lasts one more gap after the last wave.
    float waveGap;
    // The waves come from a start sequence (false: the first wave spawns at once, without one).
    bool startSequence;
    const char* startSequenceId; // or null
    Whole firstX, firstY;        // start area of the waves
    Whole respawnX, respawnY;    // start area of each replacement
    Real scale;
    // The movement relative to the start; StormParticles moves by its `displacement` instead.
    Whole dx, dy;
    bool movesByDisplacement;
    Real duration;
    Fade fade;
    Real fadeStart, fadeLength;
    bool linear;            // movement without the default easing
    bool turns;             // turns to a whole angle of -360..359 degrees over the movement
    bool flips;             // flutters by flipping its x scale
    const char* particleId; // id of every particle's tween, or null
    int cap;                // most live particles; 0: no cap

    // The row of `kind`.
    static const ParticleRecipe& Of(Kind kind);
};
