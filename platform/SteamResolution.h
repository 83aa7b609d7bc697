// Keeps the desktop window at 16:9: one second after the window's size last changed, the width is set
// from the height. Also stores the full-screen state in the preferences once a second. Acts only while
// the desktop edition runs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SteamResolution : public engine::Behaviour<SteamResolution> {
public:
    static inline engine::Ref<SteamResolution> instance;
    // The wait the full-screen toggle sets, so that the keeper acts 2.5 s after it instead of 1 s.
    static constexpr float kToggleWait = -1.5f;

    int lastWidth = 0;
    int lastHeight = 0;
    int appliedWidth = 0;
    int appliedHeight = 0;
    float timeSinceLastChange = -0.5f;
    float updatePrefsTimer = 0;

    void Start() override;
    void Update() override;
    // Makes the running keeper wait before it acts or stores the preference again.
    static void DelayForToggle();

private:
    void KeepSixteenByNine();
};
