/*
 * Maps an element id to one field of the profile and scales the rectangle by it, at start and
 * after each profile change.
 */
#include "platform/display/ModifyLayoutBasedOnResolutionProfile.h"

#include "engine/core/GameObject.h"

void ModifyLayoutBasedOnResolutionProfile::Attach(engine::GameObject& object, const std::string& id) {
    object.AddComponent<ModifyLayoutBasedOnResolutionProfile>()->elementID = id;
}

void ModifyLayoutBasedOnResolutionProfile::Start() {
    // Apply() does nothing without `rt`, so the reference is taken before the first refresh.
    rt = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    Refresh();
}

void ModifyLayoutBasedOnResolutionProfile::Apply() {
    if (elementID.empty() || !rt) {
        return;
    }
    float ResolutionProfile::Entry::*value = nullptr;
    if (elementID == "battle_zarnpad") {
        value = &ResolutionProfile::Entry::battleZarnpadScale;
    } else if (elementID == "post_capture_background") {
        value = &ResolutionProfile::Entry::captureBackgroundScale;
    } else {
        return;
    }
    ResolutionProfile::Entry entry;
    // An unset -1 leaves the current scale alone: at ratio 1.5 nothing changes, at 2.05
    // "battle_zarnpad" becomes 0.86.
    if (ResolutionProfile::GetProfile(entry) && entry.*value > 0) {
        rt->transform().SetLocalScale({entry.*value, entry.*value, 1});
    }
}
