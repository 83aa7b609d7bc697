// The written form of an effect script's sprites and cues (the notation of effect-scripts.tsv), read into
// templates, and the check of one scheduled sprite against its template. A value is a sum of constants,
// multiples of the pass number i and at most one draw; a drawn value is checked to lie in its range (and to be
// whole for a whole-number draw), and the values seen per drawn cell are kept so that a caller can check
// that many plays reach both ends.
#pragma once

#include "effects/player/AnimationSprite.h"
#include "tests/effects/scripts/RecordedSteps.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct WrittenValue {
    double constant = 0.0;
    double perPass = 0.0; // times i
    enum class Draw { None, Real, Whole } draw = Draw::None;
    double from = 0.0, to = 0.0;
    std::string text;
};

struct WrittenStep {
    std::string name;
    std::vector<WrittenValue> args;
};

struct WrittenSprite {
    std::string folderStart, folderEnd;       // around the number in braces, if any
    std::optional<WrittenValue> folderNumber; // "{i+1}" or "{rand int 1 to 2}"
    // Every property by field name, with the defaults for those not written; a flag is 0 or 1 (flipX=either
    // is a whole-number draw from 0 to 1), the tint and the pivot are tint.r to tint.a, pivotX and pivotY.
    std::map<std::string, WrittenValue> fields;
    bool hasProgram = false;
    std::vector<WrittenStep> program;
    std::string text; // as written
};

// One sprite the script schedules: its template and the pass of its loop (0 outside loops).
struct WrittenEntry {
    int templateIndex = 0;
    int pass = 0;
};

struct WrittenScript {
    std::vector<WrittenSprite> templates;
    std::vector<WrittenEntry> sprites; // in schedule order
};

struct WrittenCue {
    float time = 0.0f;
    std::string clip;
    int channel = 3;
};

// Reads the sprites cell; throws std::runtime_error with the place of a writing it cannot read.
WrittenScript ReadSprites(const std::string& cell);
std::vector<WrittenCue> ReadCues(const std::string& cell);

// The range of values seen for one drawn cell over many plays.
struct DrawSpan {
    WrittenValue value;
    double least = 1e300, most = -1e300;
};

// What the game scheduled for one sprite, in the notation (properties that differ from the defaults).
std::string DescribeSprite(const AnimationSpriteProperties& p, const std::vector<RecordedStep>& program);

// The first difference between a scheduled sprite and its written template in `pass`, or empty. Drawn cells
// that match add their value to `spans` under `key` + the cell's name.
std::string CompareSprite(const WrittenSprite& written, int pass, const AnimationSpriteProperties& p,
                          const std::vector<RecordedStep>& program, const std::string& key,
                          std::map<std::string, DrawSpan>& spans);
