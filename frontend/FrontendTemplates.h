// Registers the front-end's scenes and templates: the start-up scene, the title with its post-game backdrop,
// the starter choice, the credits, the disclaimer and, in developer builds, the test scenes. The start-up
// registry calls it once.
#pragma once

class FrontendTemplates {
public:
    FrontendTemplates() = delete;

    static void Register();
};
