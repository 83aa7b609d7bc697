// Registers the battle's screen templates and scenes: the battle container and its tablet twin, the wild
// transition, and the game-over scene. The start-up registry calls Register once.
#pragma once

class BattleTemplates {
public:
    BattleTemplates() = delete;

    static void Register();
};
