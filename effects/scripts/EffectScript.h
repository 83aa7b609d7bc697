// What the catalogue's scripts are written with: a fluent handle on a scheduled sprite's properties,
// sound cues, and the random draws of the scripts (both ends included).
#pragma once

#include "effects/player/AnimationSprite.h"
#include "effects/player/SkillAnimation.h"
#include "engine/random/Random.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// The properties of one scheduled sprite, set in the catalogue's order of writing.
class SpriteSpec {
public:
    explicit SpriteSpec(std::shared_ptr<AnimationSprite> sprite) : sprite_(std::move(sprite)) {}

    SpriteSpec& At(float scheduleFor) { return Set(&AnimationSpriteProperties::scheduleFor, scheduleFor); }
    SpriteSpec& Alpha(float alpha) { return Set(&AnimationSpriteProperties::alpha, alpha); }
    SpriteSpec& Tint(float r, float g, float b) {
        return Set(&AnimationSpriteProperties::tint, engine::Color{r, g, b, 1.0f});
    }
    SpriteSpec& Speed(float speed) { return Set(&AnimationSpriteProperties::speed, speed); }
    SpriteSpec& Times(int times) { return Set(&AnimationSpriteProperties::times, times); }
    SpriteSpec& FramesLimit(int limit) { return Set(&AnimationSpriteProperties::framesLimit, limit); }
    SpriteSpec& DeathTimer(float seconds) { return Set(&AnimationSpriteProperties::deathTimer, seconds); }
    // Holds the last frame until the effect ends.
    SpriteSpec& Keep() { return DeathTimer(1e10f); }
    SpriteSpec& Rotation(float degrees) { return Set(&AnimationSpriteProperties::rotation, degrees); }
    SpriteSpec& Z(int z) { return Set(&AnimationSpriteProperties::z, z); }
    SpriteSpec& FlipX(bool flip = true) { return Set(&AnimationSpriteProperties::flipX, flip); }
    SpriteSpec& Behind() { return Set(&AnimationSpriteProperties::behind, true); }
    SpriteSpec& Reverse() { return Set(&AnimationSpriteProperties::reverse, true); }
    SpriteSpec& Pivot(float x, float y) {
        sprite_->properties.pivotX = x;
        sprite_->properties.pivotY = y;
        return *this;
    }
    SpriteSpec& Program(AnimationSequence program) {
        return Set(&AnimationSpriteProperties::sequence, std::move(program));
    }

    AnimationSpriteProperties& properties() { return sprite_->properties; }

private:
    template <class T, class V> SpriteSpec& Set(T AnimationSpriteProperties::*field, V&& value) {
        sprite_->properties.*field = std::forward<V>(value);
        return *this;
    }

    std::shared_ptr<AnimationSprite> sprite_;
};

class EffectScript {
public:
    explicit EffectScript(SkillAnimation& player) : a(player) {}

    // Schedules a sprite of `folder` at offset (x, y) with scale `scale`.
    SpriteSpec Sprite(std::string folder, float x, float y, float scale) {
        SpriteSpec spec(a.ScheduleSprite());
        spec.properties().folderName = std::move(folder);
        spec.properties().x = x;
        spec.properties().y = y;
        spec.properties().scale = scale;
        return spec;
    }
    // A sound cue `time` seconds after Execute, on channel 3 unless told.
    static void Cue(float time, const std::string& clip, int channel = SkillAnimation::kCueChannel) {
        SkillAnimation::ScheduleSound(time, clip, channel);
    }
    static void Cue4(float time, const std::string& clip) { Cue(time, clip, SkillAnimation::kSecondCueChannel); }
    // Cues of one clip at `times`, alternating between channels 4 and 3 from the first (or 3 and 4).
    static void AlternatingCues(const std::string& clip, std::initializer_list<float> times, bool startOnFour = true) {
        AlternatingCues(clip, clip, times, startOnFour);
    }
    // The same with two clips taking turns, `first` on the first cue's channel.
    static void AlternatingCues(const std::string& first, const std::string& second, std::initializer_list<float> times,
                                bool startOnFour = true) {
        bool four = startOnFour;
        bool firstClip = true;
        for (const float time : times) {
            Cue(time, firstClip ? first : second,
                four ? SkillAnimation::kSecondCueChannel : SkillAnimation::kCueChannel);
            four = !four;
            firstClip = !firstClip;
        }
    }

    // "rand a to b": a real number, both ends possible.
    static float Rand(float from, float to) { return engine::Random::Range(from, to); }
    // "rand int a to b": a whole number, both ends possible.
    static int RandInt(int from, int to) { return engine::Random::Range(from, to + 1); }

    // The player the programs call their steps on.
    SkillAnimation& a;
};
