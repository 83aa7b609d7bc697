// On the map object: scales it uniformly by the profile's map scale (when the profile sets one).
#pragma once

#include "platform/display/ProfileApplier.h"

class ScaleMapBasedOnResolutionProfile : public StartProfileApplier<ScaleMapBasedOnResolutionProfile> {
public:
    void Apply();
};
