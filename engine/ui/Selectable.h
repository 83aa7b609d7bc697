// Base of the canvas controls that react to the pointer (buttons, sliders, fields): whether they can
// be used, and the colour their target graphic takes in each state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Tints laid over the target graphic's own colour.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag, and no canvas group above it with interactable off.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = Ref<Graphic>(graphic); }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }

    void OnPointerEnter(const PointerEvent& event) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent& event) override { hovered_ = false; }
    void OnPointerDown(const PointerEvent& event) override { pressed_ = IsInteractable(); }
    void OnPointerUp(const PointerEvent& event) override { pressed_ = false; }

    // A target graphic is the object's own graphic unless one is set.
    void Awake() override;
    // Shows the state on the target graphic.
    void LateUpdate() override;
    void OnDisable() override;
    void RemapAfterCopy(const CloneMap& map) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) = default;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool hovered_ = false;
    bool pressed_ = false;
};

} // namespace engine
