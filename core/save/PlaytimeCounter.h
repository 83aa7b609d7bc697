// Counts the play time of the live save in whole seconds; one counter survives scene loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlaytimeCounter : public engine::Component {
public:
    // The one registered counter; a second counter destroys itself when it starts.
    static engine::Ref<PlaytimeCounter> instance;

    // Seconds counted towards the next whole second.
    float timer = 0.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
