/*
 * Stands in for the step methods of SkillAnimation, so that a sprite's program can be read as data
 * without tweening anything. Each named step passes its arguments through Record into the one list
 * that RecordedSteps returns. The caller clears that list before it runs a program and copies it
 * afterwards, or the steps of two sprites would run together.
 */
#include "tests/effects/scripts/RecordedSteps.h"

#include "effects/player/SkillAnimation.h"

#include <initializer_list>

std::vector<RecordedStep>& RecordedSteps() {
    static std::vector<RecordedStep> steps;
    return steps;
}

namespace {

void Record(const char* name, std::initializer_list<float> args) {
    RecordedSteps().push_back({name, args});
}

} // namespace

// Takes the place of the player's general step: the function given here is dropped and leaves no
// entry in the list.
void SkillAnimation::InsertStep(float, std::function<void(engine::Transform&)>) {}

void SkillAnimation::MoveX(float insertion, float value, float duration) {
    Record("MoveX", {insertion, value, duration});
}
void SkillAnimation::MoveY(float insertion, float value, float duration) {
    Record("MoveY", {insertion, value, duration});
}
void SkillAnimation::ScaleX(float insertion, float value, float duration) {
    Record("ScaleX", {insertion, value, duration});
}
void SkillAnimation::ScaleY(float insertion, float value, float duration) {
    Record("ScaleY", {insertion, value, duration});
}
void SkillAnimation::Scale(float insertion, float value, float duration) {
    Record("Scale", {insertion, value, duration});
}
void SkillAnimation::Rotate(float insertion, float value, float duration) {
    Record("Rotate", {insertion, value, duration});
}
void SkillAnimation::RotateTo(float insertion, float value, float duration) {
    Record("RotateTo", {insertion, value, duration});
}
void SkillAnimation::Fade(float insertion, float value, float duration) {
    Record("Fade", {insertion, value, duration});
}
void SkillAnimation::Jump(float insertion, float x, float y, float power, int numberOfJumps, float duration) {
    Record("Jump", {insertion, x, y, power, static_cast<float>(numberOfJumps), duration});
}
void SkillAnimation::Shake(float insertion, float strength, float duration) {
    // The default vibrato is written out in third place, so both forms of Shake record four
    // arguments and compare alike.
    Record("Shake", {insertion, strength, static_cast<float>(kShakeVibrato), duration});
}
void SkillAnimation::Shake(float insertion, float strength, int vibrato, float duration) {
    Record("Shake", {insertion, strength, static_cast<float>(vibrato), duration});
}
void SkillAnimation::Kill(float insertion) {
    Record("Kill", {insertion});
}
void SkillAnimation::Solid(float insertion, engine::Color color) {
    Record("Solid", {insertion, color.r, color.g, color.b, color.a});
}
void SkillAnimation::Unsolid(float insertion, engine::Color color) {
    Record("Unsolid", {insertion, color.r, color.g, color.b, color.a});
}
// Recorded with one argument against five for the form with a colour, so a row must use the same
// form as the script.
void SkillAnimation::Unsolid(float insertion) {
    Record("Unsolid", {insertion});
}
