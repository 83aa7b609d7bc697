// On a canvas rectangle named by `elementID`: scales it by the profile's value for that element.
// "battle_zarnpad" takes the battle command panel's scale, "post_capture_background" the capture screen's
// background scale; any other id changes nothing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "platform/display/ProfileApplier.h"

#include <string>

class ModifyLayoutBasedOnResolutionProfile : public ProfileApplier<ModifyLayoutBasedOnResolutionProfile> {
public:
    std::string elementID;
    engine::Ref<engine::RectTransform> rt;

    void Start() override;
    void Apply();
};
