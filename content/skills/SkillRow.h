// The built-in form of one skill, its values in the order of the skill table's row keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct SkillRow {
    struct Buffer {
        std::string_view type;
        int32_t duration;
        bool onHit;
        std::string_view target;
        float percentage;
    };

    int32_t id;                          // "ID"
    float power;                         // "POWER"
    int32_t cost;                        // "COST"
    std::string_view element;            // "ELEMENT": upper-cased and trimmed into the record
    bool jump;                           // "JUMP"
    bool hurtUser;                       // "HURT_USER"
    bool hurtOther;                      // "HURT_OTHER"
    float hurtOtherAccuracy;             // "HURT_OTHER_ACCURACY"
    int32_t healConstant;                // "HEAL_CONSTANT"
    float healPercentage;                // "HEAL_PERCENTAGE"
    std::string_view statusEffect;       // "STATUS_EFFECT": empty for none
    float statusEffectAccuracy;          // "STATUS_EFFECT_ACCURACY"
    int32_t statusEffectDurationMin;     // "STATUS_EFFECT_DURATION_MIN"
    int32_t statusEffectDurationMax;     // "STATUS_EFFECT_DURATION_MAX"
    bool statusEffectDependsOnTargetHit; // "STATUS_EFFECT_DEPENDS_ON_TARGET_HIT"
    std::optional<Buffer> buffer;        // "BUFFERS": at most one buffer row
    bool darkScreen;                     // "DARK_SCREEN"
    float darkScreenExtraDuration;       // "DARK_SCREEN_EXTRA_DURATION"
    float damageDelay;                   // "DAMAGE_DELAY"
    bool ignoreLastImpactAnimation;      // "IGNORE_LAST_IMPACT_ANIMATION"
    bool mirror;                         // "MIRROR"
    bool appearOnUser;                   // "APPEAR_ON_USER"
    float extraDuration;                 // "EXTRA_DURATION"
};
