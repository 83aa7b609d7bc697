// The effect player: plays the scripted effect of one animation id (a skill, a status, a summon, a map
// effect) on its own object. Execute only schedules; every frame the sprites that are due spawn, each
// playing its frames through a frame player, and once more than 5 seconds have passed the object
// removes every sprite it made and then itself.
//
// Callers make the object from the template "SkillAnimation", place it, choose the back-end (useCanvas
// with behindTransform for the battle, useWidgets with overrideDepth for the map, neither for sprite
// renderers) and call Execute; the object may be scaled or mirrored right after, since nothing spawns
// before its first frame step.
#pragma once

#include "effects/player/AnimationSprite.h"
#include "effects/player/SpriteMaterial.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/tween/Sequence.h"

#include <memory>
#include <string>
#include <vector>

class SkillAnimation : public engine::Behaviour<SkillAnimation> {
public:
    static constexpr const char* kTemplate = "SkillAnimation";
    static constexpr const char* kWhiteMaterial = "WHITEMATERIAL";
    // The effect object ends in the first frame step past this many seconds.
    static constexpr float kLifetime = 5.0f;
    // Sound channels the cues use.
    static constexpr int kCueChannel = 3;
    static constexpr int kSecondCueChannel = 4;

    // Ids 1 to 24 play the scripts of 1001 to 1024 instead (a tuning switch nothing in the game sets).
    bool testingOtherEffects = false;
    bool _sideAlly = false;
    bool useCanvas = false;
    // Used when useCanvas is false; with both false the sprites are sprite renderers.
    bool useWidgets = false;
    std::vector<std::shared_ptr<AnimationSprite>> scheduledSprites;
    // Shared by all effect players; loaded when the first effect object starts.
    static SpriteMaterialRef whiteMaterial;
    // The material the most recently spawned sprite had before `solid`; Unsolid restores it.
    SpriteMaterialRef defaultSpriteMaterial;
    // Widget back-end: when not 0, every sprite's depth.
    int overrideDepth = 0;
    // Canvas back-end: the layer sprites marked `behind` move into.
    engine::Ref<engine::Transform> behindTransform;
    // The holder of every spawned sprite, destroyed at the end.
    std::vector<engine::Ref<engine::GameObject>> objectsToDestroy;
    // The program timeline and the sprite of the spawn in progress; set only while its program runs.
    std::shared_ptr<engine::Sequence> currentSequence;
    engine::Ref<engine::Transform> currentTransform;
    engine::Ref<engine::Transform> lastSpriteTransformCreated;
    // The object's clock: the sum of its frame steps' time.
    float animationTimer = 0.0f;

    // Runs the script of `animationID` for one side; ids without a script play nothing.
    void Execute(int animationID, bool sideAlly);
    // A new sprite with default properties at the end of the schedule, for the script to fill in.
    std::shared_ptr<AnimationSprite> ScheduleSprite();
    // A sound cue `time` seconds from now, on a timeline of its own: it sounds even after the object is gone.
    static void ScheduleSound(float time, const std::string& clip, int channel = kCueChannel);

    // Program steps: each acts on the sprite being spawned, starting `insertion` seconds after its spawn
    // and running for `duration` seconds.
    void MoveX(float insertion, float value, float duration);
    void MoveY(float insertion, float value, float duration);
    void ScaleX(float insertion, float value, float duration);
    void ScaleY(float insertion, float value, float duration);
    void Scale(float insertion, float value, float duration);
    void Rotate(float insertion, float value, float duration);
    void RotateTo(float insertion, float value, float duration);
    void Fade(float insertion, float value, float duration);
    void Jump(float insertion, float x, float y, float power, int numberOfJumps, float duration);
    void Shake(float insertion, float strength, float duration);
    void Shake(float insertion, float strength, int vibrato, float duration);
    void Kill(float insertion);
    // Nothing in the game calls these three.
    void Solid(float insertion, engine::Color color);
    void Unsolid(float insertion, engine::Color color);
    void Unsolid(float insertion);

    // The extra scale fraction of a frame folder (0 for folders outside the table and every still).
    static float IncreaseAnimationSpriteScaleByPercentage(const std::string& folderName);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PerformSpriteSpawn(const AnimationSpriteProperties& p);
    // Places `action` at `insertion` on the program timeline, bound to the sprite being spawned.
    void InsertStep(float insertion, std::function<void(engine::Transform&)> action);
    void End();
};
