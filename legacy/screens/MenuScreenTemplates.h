// Registers the templates of the older menu device and its screens: "PLinkerContainer" and "PLinkerMenu",
// "BackpackMenu" with "BackpackSlot", "PartyContainer", "HatcheryContainer" with "HatcherySlot",
// "DatabaseContainer" with "DatabaseSlot", "ProfileContainer", "SkillTreeContainer" with "SkillLock", and
// the grid pieces "DatabaseSprite", "DatabaseSelector" and "DatabaseHandCursor".
#pragma once

class MenuScreenTemplates {
public:
    MenuScreenTemplates() = delete;
    static void Register();
    // The camera layer the device and the screens it opens are drawn on: the field's interface layer.
    static int Layer();
};
