// The refresh pattern shared by the components that apply a display profile: apply once, then again on
// every frame in which the profile's change code has moved since the last application.
#pragma once

#include "engine/core/Behaviour.h"
#include "platform/display/ResolutionProfile.h"

template <class T> class ProfileApplier : public engine::Behaviour<T> {
public:
    int updateCode = 0;

    void Update() override {
        if (ResolutionProfile::NeedsRefresh(updateCode)) {
            Refresh();
        }
    }

protected:
    void Refresh() {
        updateCode = ResolutionProfile::UpdateCode;
        static_cast<T*>(this)->Apply();
    }
};

// Applies when the component starts (its opener has set its fields by then).
template <class T> class StartProfileApplier : public ProfileApplier<T> {
public:
    void Start() override { this->Refresh(); }
};
