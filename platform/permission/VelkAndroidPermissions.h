// Asks the user once, on the component's first frame, for the storage-reading permission unless it is
// granted already; a refusal is not asked about again while the component lives.
#pragma once

#include "engine/core/Behaviour.h"

class VelkAndroidPermissions : public engine::Behaviour<VelkAndroidPermissions> {
public:
    static constexpr const char* kReadInternal = "android.permission.READ_INTERNAL_STORAGE";

    bool blocking = false;
    bool asked_read_internal = false;

    // Sets `blocking` (nothing reads it).
    void Execute() { blocking = true; }
    void Update() override;
};
