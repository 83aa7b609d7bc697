// A component kept on the save screens' objects for patches of stored games; it has none to apply, so its
// start and per-frame steps do nothing.
#pragma once

#include "engine/core/Component.h"

class SaveDataPatches : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
