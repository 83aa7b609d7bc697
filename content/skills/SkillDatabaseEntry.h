// One skill record: combat values the battle resolves a move with, and staging values its presentation reads.
#pragma once

#include "content/skills/SkillBuffer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SkillDatabaseEntry {
    int32_t id = 0;
    float power = 0;
    std::string element;
    int32_t cost = 0;
    bool appearOnUser = false;
    bool jump = false;
    bool mirror = false;
    bool hurtUser = false;
    bool hurtOther = false;
    float hurtOtherAccuracy = 0;
    int32_t healConstant = 0;
    float healPercentage = 0;
    std::string statusEffect;
    float statusEffectAccuracy = 0;
    int32_t statusEffectDurationMin = 0;
    int32_t statusEffectDurationMax = 0;
    bool statusEffectDependsOnTargetHit = false;
    bool useDarkScreen = false;
    float darkScreenExtra = 0;
    float damageDelay = 0;
    bool ignoreHitAnim = false;
    float extraDuration = 0;
    std::vector<SkillBuffer> buffers;

    // Name and description in the current language, looked up again on every call.
    std::string getName() const;
    std::string getDescription() const;
    // The picture "Skills/" + id, decoded on every call (the resource bytes stay cached); none when that
    // resource is missing or is not a picture.
    std::shared_ptr<engine::Sprite> iconSprite() const;
};
