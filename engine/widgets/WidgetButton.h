// A sprite-widget button: its target sprite shows the normal, hover, pressed or disabled picture (a
// missing one falls back to the normal picture), and a click on its object's touch area runs the
// listeners while it is enabled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>

namespace engine {

class WidgetButton : public Behaviour<WidgetButton>, public PointerHandler {
public:
    void SetSprites(std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> hover, std::shared_ptr<Sprite> pressed,
                    std::shared_ptr<Sprite> disabled);
    const std::shared_ptr<Sprite>& normalSprite() const { return normal_; }
    const std::shared_ptr<Sprite>& disabledSprite() const { return disabled_; }
    void SetNormalSprite(std::shared_ptr<Sprite> sprite) { normal_ = std::move(sprite); }
    void SetDisabledSprite(std::shared_ptr<Sprite> sprite) { disabled_ = std::move(sprite); }
    // The sprite widget that shows the state; the one on the button's object unless set.
    void SetTarget(WidgetSprite* target) { target_ = Ref<WidgetSprite>(target); }
    WidgetSprite* target() const { return target_.get(); }

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool enabled) { isEnabled_ = enabled; }

    UiEvent<>& onClick() { return onClick_; }

    void OnPointerEnter(const PointerEvent& event) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent& event) override { hovered_ = false; }
    void OnPointerDown(const PointerEvent& event) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent& event) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent& event) override;

    void Awake() override;
    void LateUpdate() override;
    void RemapAfterCopy(const CloneMap& map) override;

private:
    std::shared_ptr<Sprite> normal_;
    std::shared_ptr<Sprite> hover_;
    std::shared_ptr<Sprite> pressedSprite_;
    std::shared_ptr<Sprite> disabled_;
    Ref<WidgetSprite> target_;
    bool isEnabled_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    UiEvent<> onClick_;
};

} // namespace engine
