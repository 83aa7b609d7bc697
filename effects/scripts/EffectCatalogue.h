// The files of the effect catalogue, each adding the scripts of one range of ids.
#pragma once

class EffectCatalogue {
public:
    EffectCatalogue() = delete;

    static void AddAll() {
        AddSkills1To46();
        AddSkills47To93();
        AddSkills94To139();
        AddSummonStatusAndMapEffects();
    }

    static void AddSkills1To46();
    static void AddSkills47To93();
    static void AddSkills94To139();
    static void AddSummonStatusAndMapEffects();
};
