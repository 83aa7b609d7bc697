// Registers the front-end's scenes and templates; the start-up registry calls it once.
#pragma once

class FrontendTemplates {
public:
    FrontendTemplates() = delete;
    static void Register();
};
