// The evolution screen template "Velk/ENGINE/EvolutionContainer" and its tablet twin: light pillars, floor
// lines, aurora bands, the two monster pictures with their masks and the silhouette, the swirl and particle
// anchors, the congratulation and result boxes, the cancel button with its confirmation, the exit button,
// the solid layer and the two music sources, with VelkEvolution on the root.
#pragma once

namespace engine {
class GameObject;
}

class EvolutionTemplate {
public:
    EvolutionTemplate() = delete;

    static void Build(engine::GameObject& root, bool tablet);
};
