// The catalogue of effect scripts, one builder per animation id. A builder only schedules: it creates
// its sprites on the effect player, fills in their properties and programs and starts its sound cues.
#pragma once

#include <functional>
#include <vector>

class SkillAnimation;

class EffectScripts {
public:
    using Script = std::function<void(SkillAnimation& player, bool sideAlly)>;

    EffectScripts() = delete;

    // The script of `id`; none for an id without one.
    static const Script* Find(int id);
    // Every id with a script, in ascending order.
    static std::vector<int> Ids();
    // Adds the script of `id` (called by the catalogue files once, before the first lookup).
    static void Add(int id, Script script);
};
