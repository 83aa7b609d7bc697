// Registers the effect object, the three frame-player holders and the white material at start-up.
#pragma once

class EffectTemplates {
public:
    EffectTemplates() = delete;

    static void Register();
};
