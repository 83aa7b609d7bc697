// The scene "VelkGameOver" and its tablet twin: the defeated character, the stars, the two choices and the
// black cover, with VelkGameOver on the canvas.
#pragma once

class VelkGameOverScene {
public:
    VelkGameOverScene() = delete;

    static void Build(bool tablet);
};
