// The battle screen template "Velk/ENGINE/VelkBattleContainer" and its tablet twin, built in code: the
// stage, the command boxes, the status boxes, the capture, victory and online panels, with every named
// child the battle looks up, and the VelkBattle component on the root with its fields bound.
#pragma once

namespace engine {
class GameObject;
}

class VelkBattleTemplate {
public:
    VelkBattleTemplate() = delete;

    static void Build(engine::GameObject& root, bool tablet);
};
