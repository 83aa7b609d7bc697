// The template "Velk/ENGINE/VelkWildTransition" and its tablet twin: two halves of a picture, the joined
// picture, the zooming group and the full-screen cover, with VelcWildTransition on the root.
#pragma once

namespace engine {
class GameObject;
}

class WildTransitionTemplate {
public:
    WildTransitionTemplate() = delete;

    static void Build(engine::GameObject& root, bool tablet);
};
