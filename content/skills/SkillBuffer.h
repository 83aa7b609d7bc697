// One buffer a skill hands out: the five values a unit copies when the skill grants it.
#pragma once

#include <cstdint>
#include <string>

struct SkillBuffer {
    std::string type;     // "TYPE": a buffer name such as "ATTACK_UP" or "BLOCK"
    int32_t duration = 0; // "DURATION": turns left on the holder
    bool onHit = false;   // "ON_HIT": granted only when the damaging skill hit
    std::string target;   // "TARGET": "SELF" for the user, anything else for the opponent
    float percentage = 0; // "PERCENTAGE": size of the change

    bool operator==(const SkillBuffer&) const = default;
};
