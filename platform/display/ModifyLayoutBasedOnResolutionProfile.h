// On a canvas rectangle named by `elementID`: scales it by the profile's value for that element.
// "battle_zarnpad" takes the battle command panel's scale, "post_capture_background" the capture screen's
// background scale; any other id changes nothing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "platform/display/ProfileApplier.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

class ModifyLayoutBasedOnResolutionProfile : public ProfileApplier<ModifyLayoutBasedOnResolutionProfile> {
public:
    std::string elementID;
    engine::Ref<engine::RectTransform> rt;

    // Puts the component on `object` for the element `id`.
    static void Attach(engine::GameObject& object, const std::string& id);

    void Start() override;
    void Apply();
};
