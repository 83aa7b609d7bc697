#include "effects/scripts/EffectShapes.h"

AnimationSequence EffectShapes::FlashProgram(SkillAnimation& a) {
    return [&a] {
        a.Fade(0, 1, 0.05f);
        a.Fade(0.1f, 0, 1.3f);
    };
}

void EffectShapes::ScreenFlash(EffectScript& e, float time) {
    e.Sprite("SPRITES/WHITE", 0, 0, 20).At(time).Alpha(0).DeathTimer(99999).Z(500).Program(FlashProgram(e.a));
}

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

SpriteSpec EffectShapes::RisingIcon(EffectScript& e, const std::string& folder) {
    return std::move(e.Sprite(folder, 120, 80, 1).Alpha(0.3f).Keep().Program(RisingIconProgram(e.a)));
}

SpriteSpec EffectShapes::SinkingIcon(EffectScript& e, const std::string& folder) {
    return std::move(e.Sprite(folder, 120, 160, 1).Alpha(0.3f).Keep().Program(SinkingIconProgram(e.a)));
}

AnimationSequence EffectShapes::PulsingBarrierProgram(SkillAnimation& a, float sign) {
    return [&a, sign] {
        a.Scale(0.1f, 1.3f * sign, 0.35f);
        a.Scale(0.46f, 1.8f * sign, 0.35f);
        a.Scale(0.81f, 1.3f * sign, 0.35f);
        a.Fade(0, 0.7f, 0.4f);
    };
}

void EffectShapes::LightPair(EffectScript& e, const std::string& folder, float frontTime, float frontScale,
                             float backTime, bool reversed) {
    SpriteSpec front = e.Sprite(folder, 0, 65, frontScale).At(frontTime).Speed(0.028f);
    SpriteSpec back = e.Sprite(folder, 0, 65, 1.7f).At(backTime).FlipX().Behind().Speed(0.028f);
    if (reversed) {
        front.Reverse();
        back.Reverse();
    }
}

AnimationSequence EffectShapes::DriftingBubbleProgram(SkillAnimation& a, float firstScale, float secondScale) {
    return [&a, firstScale, secondScale] {
        a.MoveY(0.15f, 300, 1);
        a.MoveX(0.25f, EffectScript::Rand(-100, 100), 0.25f);
        a.MoveX(0.5f, EffectScript::Rand(-100, 100), 0.25f);
        a.Scale(0.25f, firstScale, 0.25f);
        a.Scale(0.5f, secondScale, 0.25f);
        a.Fade(0, 0.95f, 0.35f);
        a.Fade(0.6f, 0.3f, 0.35f);
        a.Kill(1);
    };
}
