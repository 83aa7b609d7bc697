// A canvas button: a click (press and release over it without dragging) or a programmatic press runs
// its listeners once, while it is interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<>& onClick() { return onClick_; }

    // Presses the button from code: the listeners run when it is active and interactable.
    void Press();

    void OnPointerClick(const PointerEvent& event) override { Press(); }
    void RemapAfterCopy(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

private:
    UiEvent<> onClick_;
};

} // namespace engine
