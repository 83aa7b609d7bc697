// The program steps of the effect player, recorded instead of played: this test binary defines the step
// methods of SkillAnimation itself (so the library's own definitions are not linked in), and each call
// appends its name and arguments here. Running a scheduled sprite's program then lists its steps.
#pragma once

#include <string>
#include <vector>

// The vibrato of a Shake step that names none.
constexpr int kShakeVibrato = 10;

struct RecordedStep {
    std::string name;
    // In the order of the step's signature; a colour as r, g, b, a; a Shake always with its vibrato.
    std::vector<float> args;
};

std::vector<RecordedStep>& RecordedSteps();
