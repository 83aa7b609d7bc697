/*
 * Builds the counter panel from code and runs its short life. Register ties Build to the template
 * name; Build creates the canvas, box, icon and empty label and stores the box and label in the
 * component. Start depends on those two references: it fills in the count, plays the slide in and
 * out, and schedules the removal of the whole object.
 */
#include "menus/ZarnmitePopup.h"

#include "core/model/Inventory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "services/cache/VelkCache.h"

#include <string>

namespace {

constexpr int kSortingOrder = 70;

void Build(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* popup = root.AddComponent<ZarnmitePopup>();
    engine::Image& box = engine::UiBuilder::Panel("Box", root.transform(), {}, {300, 84}, engine::Color::White());
    box.SetSprite(VelkCache::GetPictureSprite("ZarnPad/ZarnmiteBox"));
    box.SetRaycastTarget(false);
    auto* rect = box.GetComponent<engine::RectTransform>();
    // Anchored to the top right corner, so the offset below is measured from there whatever the
    // canvas size.
    rect->SetAnchor({1, 1});
    rect->SetAnchoredPosition({-170, -180});
    engine::Image& icon =
        engine::UiBuilder::Panel("Icon", box.transform(), {-100, 0}, {56, 56}, engine::Color::White());
    icon.SetSprite(VelkCache::GetItemIconSprite("ZARNMITE"));
    icon.SetRaycastTarget(false);
    popup->box = engine::Ref<engine::Transform>(&box.transform());
    popup->label =
        engine::Ref<engine::Text>(&engine::UiBuilder::Label("Label", box.transform(), {40, 0}, {200, 70}, "", 34));
}

} // namespace

void ZarnmitePopup::Register() {
    engine::Templates::Register(kTemplate, Build);
}

void ZarnmitePopup::Start() {
    const InventoryEntry* entry = Inventory::Get("ZARNMITE");
    // No inventory entry counts as none owned, giving "0 / 41".
    const int owned = entry ? entry->amount() : 0;
    if (label) {
        label->SetText(std::to_string(owned) + " / " + std::to_string(kTotal));
    }
    if (box) {
        // Moved 600 to the right first, so that the relative slide of -600 ends exactly where
        // Build placed the box.
        box->SetLocalPosition(box->localPosition() + engine::Vector3{kSlide, 0, 0});
        auto slide = engine::Tweens::NewSequence();
        slide->SetTarget(*box);
        slide->Insert(0, engine::TransformTweens::LocalMoveX(*box, -kSlide, 0.6f, true)->SetRelative());
        // This slide ends at 4.6 s, so kLifetime must stay above that or the box vanishes in
        // mid-move.
        slide->Insert(4, engine::TransformTweens::LocalMoveX(*box, kSlide, 0.6f, true)->SetRelative());
    }
    engine::GameObject::Destroy(&gameObject(), kLifetime);
}
