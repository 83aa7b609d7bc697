/*
 * Picks the picture a button's target sprite shows and passes clicks to the listeners. Pointer
 * events only set the hover and press flags, and LateUpdate turns the current flags into a
 * picture, so a changed sprite or enabled state shows at the next LateUpdate.
 */
#include "engine/widgets/WidgetButton.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace engine {

void WidgetButton::SetSprites(std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> hover,
                              std::shared_ptr<Sprite> pressed, std::shared_ptr<Sprite> disabled) {
    normal_ = std::move(normal);
    hover_ = std::move(hover);
    pressedSprite_ = std::move(pressed);
    disabled_ = std::move(disabled);
}

void WidgetButton::OnPointerClick(const PointerEvent& event) {
    if (isEnabled_) {
        onClick_.Invoke();
    }
}

void WidgetButton::Awake() {
    // A target set before Awake is kept.
    if (!target_) {
        target_ = Ref<WidgetSprite>(GetComponent<WidgetSprite>());
    }
}

void WidgetButton::LateUpdate() {
    WidgetSprite* target = target_.get();
    // A button given no pictures of its own keeps the one its sprite shows.
    if (!target || (!normal_ && !hover_ && !pressedSprite_ && !disabled_)) {
        return;
    }
    const std::shared_ptr<Sprite>* shown = &normal_;
    // The order is the priority: disabled hides a press, and a press hides the hover that usually
    // comes with it.
    if (!isEnabled_) {
        shown = &disabled_;
    } else if (pressed_) {
        shown = &pressedSprite_;
    } else if (hovered_) {
        shown = &hover_;
    }
    target->SetSprite(*shown ? *shown : normal_);
}

void WidgetButton::RemapAfterCopy(const CloneMap& map) {
    // The target and the listeners may refer to objects copied along with the button, so both go
    // through the map.
    map.Remap(target_);
    onClick_.Remap(map);
}

} // namespace engine
