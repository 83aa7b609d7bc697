// The templates "InteriorContainer" and "InteriorHealingContainer": a room picture over the field, the
// speaker's portrait at the left, the message box at the bottom and, for the healing centre, its three
// choice buttons.
#pragma once

class InteriorTemplates {
public:
    InteriorTemplates() = delete;
    static void Register();
};
