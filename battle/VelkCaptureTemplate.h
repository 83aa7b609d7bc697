// The capture screen template "Velk/ENGINE/VelkCapture" and its tablet twin: the new unit on a stage, the
// message window, the party and storage choices, the full party list with its swap question and the black
// cover, with VelkCapture on the root.
#pragma once

namespace engine {
class GameObject;
}

class VelkCaptureTemplate {
public:
    VelkCaptureTemplate() = delete;

    static void Build(engine::GameObject& root, bool tablet);
};
