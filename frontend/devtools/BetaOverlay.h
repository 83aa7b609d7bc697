// The version label of developer builds, above every scene, with a button that empties the resource cache.
#pragma once

#ifdef VELK_DEVELOPER_BUILD

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class BetaOverlay : public engine::Behaviour<BetaOverlay> {
public:
    static constexpr const char* kTemplate = "BetaOverlay";
    static constexpr const char* kVersion = "BETA 1.0 (12)";
    static constexpr const char* kCleared = "--- cache cleared ---";
    static inline engine::Ref<BetaOverlay> instance;

    engine::Ref<engine::Text> label;
    float time = 0;

    static void Register();
    void Awake() override;
    void Start() override;
    void Update() override;
    void RefreshLabel();
    // Empties the cache and shows that it did for 3 s.
    void ButtonPressed();
};

#endif
