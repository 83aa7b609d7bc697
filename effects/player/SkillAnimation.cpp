/*
 * Runs an effect from its id to its removal. Execute finds the script for the id and lets it fill
 * scheduledSprites and start its sound timelines; Update then advances the object's clock and
 * hands each due entry to PerformSpriteSpawn. Past kLifetime, End drops what is still waiting and
 * destroys the sprite holders and the object.
 */
#include "effects/player/SkillAnimation.h"

#include "effects/scripts/EffectScripts.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "services/music/MusicPlayer.h"

#include <algorithm>

SpriteMaterialRef SkillAnimation::whiteMaterial;

void SkillAnimation::Execute(int animationID, bool sideAlly) {
    _sideAlly = sideAlly;
    // With the switch on, id 5 looks up 1005, while 0 and 25 stay as they are.
    const int id = testingOtherEffects && animationID >= 1 && animationID <= 24 ? animationID + 1000 : animationID;
    if (const EffectScripts::Script* script = EffectScripts::Find(id)) {
        (*script)(*this, sideAlly);
    }
}

std::shared_ptr<AnimationSprite> SkillAnimation::ScheduleSprite() {
    auto sprite = std::make_shared<AnimationSprite>();
    scheduledSprites.push_back(sprite);
    return sprite;
}

void SkillAnimation::ScheduleSound(float time, const std::string& clip, int channel) {
    engine::Tweens::NewSequence()->InsertCallback(time, [clip, channel] {
        // Checked when the cue fires rather than when it is scheduled, since the music player may
        // be gone by then.
        if (MusicPlayer::instance) {
            MusicPlayer::instance->PlaySoundEffect(clip, channel);
        }
    });
}

void SkillAnimation::Start() {
    if (!whiteMaterial) {
        whiteMaterial = SpriteMaterial::Load(kWhiteMaterial);
        if (!whiteMaterial) {
            engine::Log::Warning("[SkillAnimation] The material " + std::string(kWhiteMaterial) + " is missing");
        }
    }
}

void SkillAnimation::Update() {
    animationTimer += engine::Time::deltaTime();
    bool spawned = false;
    // Sprites due in the same frame spawn in schedule order; that order decides what an overlay attaches to.
    for (std::size_t i = 0; i < scheduledSprites.size(); ++i) {
        if (scheduledSprites[i] && scheduledSprites[i]->properties.scheduleFor <= animationTimer) {
            // Moving the entry out leaves a null slot, which is erased after the loop, while `due`
            // keeps the sprite alive through its spawn.
            const std::shared_ptr<AnimationSprite> due = std::move(scheduledSprites[i]);
            PerformSpriteSpawn(due->properties);
            spawned = true;
        }
    }
    if (spawned) {
        std::erase(scheduledSprites, nullptr);
    }
    if (animationTimer > kLifetime) {
        End();
    }
}

void SkillAnimation::End() {
    scheduledSprites.clear();
    for (const auto& holder : objectsToDestroy) {
        if (holder) {
            engine::GameObject::Destroy(holder.get());
        }
    }
    // Emptied so that OnDestroy, which walks the same list, finds nothing left to destroy after a
    // normal end.
    objectsToDestroy.clear();
    engine::GameObject::Destroy(&gameObject());
}

void SkillAnimation::OnDestroy() {
    // Destroyed from outside before its end: sprites moved into the behind layer are not inside this
    // object, so they would stay on screen for good.
    for (const auto& holder : objectsToDestroy) {
        if (holder) {
            engine::GameObject::Destroy(holder.get());
        }
    }
    objectsToDestroy.clear();
}
