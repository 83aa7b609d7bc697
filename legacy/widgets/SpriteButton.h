// A legacy button: a sprite renderer with a touch area whose press dims the picture and whose release over
// it reports once to its handler. With a linked sprite widget, that widget is the picture the player sees
// (and dims), and the renderer is kept invisible.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerHandler.h"
#include "engine/widgets/WidgetSprite.h"

class SpriteButton;

class SpriteButtonHandler {
public:
    virtual ~SpriteButtonHandler() = default;
    virtual void spriteButtonPressed(SpriteButton& button) = 0;
};

class SpriteButton : public engine::Behaviour<SpriteButton>, public engine::PointerHandler {
public:
    // Receiver of presses; may be none. It must outlive the button or be cleared first.
    SpriteButtonHandler* handler = nullptr;
    engine::Ref<engine::WidgetSprite> linkedWidgetSprite;
    engine::Ref<engine::SpriteRenderer> myRenderer;
    bool down = false;
    bool inside = false;

    void Awake() override;
    void Update() override;

    void OnPointerEnter(const engine::PointerEvent& event) override { inside = true; }
    void OnPointerExit(const engine::PointerEvent& event) override { inside = false; }
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    // The alpha of the picture that dims: the linked sprite's when there is one, else the renderer's.
    void SetPictureAlpha(float alpha);
};
