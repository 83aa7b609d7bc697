// Plays one named battle effect on its object and then removes the object: the effect's builder fills a
// timeline of frame animations and one of sounds, and each frame step starts whatever is due.
#pragma once

#include "effects/named/NamedEffectCatalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

#include <functional>
#include <string>
#include <vector>

// Nothing in the game adds this component.
class AnimationEngine : public engine::Behaviour<AnimationEngine> {
public:
    // Runs on a freshly spawned frame animation's object and attaches its tweens.
    using AnimationDelegate = std::function<void(engine::GameObject&)>;

    struct FrameAnimationSchedule {
        std::string name;
        float x = 0.0f, y = 0.0f, sx = 1.0f, sy = 1.0f, px = 0.5f, py = 0.5f;
        float delay = 0.0f;
        float lifeTimer = 0.0f;
        engine::Color color = {0.0f, 0.0f, 0.0f, 0.0f};
        bool flipX = false, flipY = false;
        int zOrder = 200;
        float rotation = 0.0f;
        float speed = 0.045f;
        AnimationDelegate animDelegate;
    };
    struct SoundSchedule {
        std::string name;
        float delay = 0.0f;
    };

    static constexpr const char* kSoundFolder = "GeneralSounds/";

    std::string name;
    // Stored and never read: every effect looks the same for both sides.
    bool left = false;
    std::vector<FrameAnimationSchedule> frameAnimationSchedules;
    std::vector<SoundSchedule> soundShcedules;
    float timer = 0.0f;
    float totalDuration = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    int nextZOrder = 200;
    float nextSpeed = 0.045f;
    float nextRotation = 0.0f;

    // Upper-cases and trims `name`, then runs the builder the name selects; an unknown name schedules
    // nothing, so the engine removes itself at its first step.
    void Load(const std::string& name, bool left, engine::Ref<engine::AudioSource> audioSource);
    // Runs the builder RUN_<builder> of the catalogue; false when there is none.
    bool RunBuilder(const std::string& builder);
    // The trial routine: one frame animation chosen by a skill name, compared exactly.
    void TEST(const std::string& name);

    void ScheduleFrameAnimation(float delay, const std::string& name, float x, float y, float sx, float sy, float px,
                                float py, AnimationDelegate del, float lifeTimer, engine::Color color, bool flipX,
                                bool flipY);
    void ScheduleSound(float delay, const std::string& name);
    void UpdateFrameAnimations();
    // Null when the frame player's template is missing or the folder has no frames.
    engine::GameObject* SpawnFrameAnimation(const std::string& name, float x, float y, float sx, float sy, float px,
                                            float py, float lifeTimer, engine::Color color, bool flipX, bool flipY,
                                            int zOrder, float rotation, float speed);
    void PlaySound(const std::string& name);

    void Update() override;
};
