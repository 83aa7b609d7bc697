/*
 * Helpers shared by the older menu screens: finding the screen on an object, running its close
 * callback, and formatting or switching its labels and buttons. The setters do nothing when the
 * object, component or label is missing, so callers need no checks of their own.
 */
#include "legacy/screens/MenuScreen.h"

#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetSprite.h"

#include <cstdio>

MenuScreen* MenuScreen::On(engine::GameObject& object) {
    // The cast matches any class derived from MenuScreen; with two on one object the first wins.
    for (const auto& component : object.components()) {
        if (auto* screen = dynamic_cast<MenuScreen*>(component.get())) {
            return screen;
        }
    }
    return nullptr;
}

float MenuScreen::Fraction(float value, float maximum) {
    // Negated so that a NaN maximum also gives 0. The result is not clamped: 30 of 20 gives about
    // 1.5.
    if (!(maximum > 0.0f)) {
        return 0.0f;
    }
    return (1.0f / maximum) * value;
}

std::string MenuScreen::ThreeDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

bool MenuScreen::RunCloseDelegate() const {
    if (!closeDelegate) {
        return false;
    }
    // The callback may destroy this screen; it is copied first so that it outlives the call.
    const std::function<void()> close = closeDelegate;
    close();
    return true;
}

void MenuScreen::SetTouch(engine::GameObject* object, bool on) {
    if (auto* area = object ? object->GetComponent<engine::TouchArea>() : nullptr) {
        area->SetEnabled(on);
    }
}

void MenuScreen::SetButtonOn(engine::GameObject* object, bool on) {
    SetTouch(object, on);
    if (auto* widget = object ? object->GetComponent<engine::WidgetSprite>() : nullptr) {
        widget->SetColor(on ? kDefaultColor : kDisabledColor);
    }
}

void MenuScreen::SetText(const engine::Ref<engine::WidgetLabel>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

std::string MenuScreen::OutOf(int value, int maximum) {
    return std::to_string(value) + " / " + std::to_string(maximum);
}
