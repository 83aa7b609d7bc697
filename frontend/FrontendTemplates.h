// Registers the front-end's scenes and templates: the start-up scene, the title with its post-game backdrop,
// the starter choice, the disclaimer and, in developer builds, the test scenes.
#pragma once

class FrontendTemplates {
public:
    FrontendTemplates() = delete;

    static void Register();
};
