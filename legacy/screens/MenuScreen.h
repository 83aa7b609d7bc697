// What every older menu screen shares: the close callback its opener sets, and the small text and number
// rules of their slots and panels.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/widgets/WidgetLabel.h"

#include <functional>
#include <string>

class MenuScreen {
public:
    // The tints of a toolkit button that takes touches and of one that does not.
    static constexpr engine::Color kDefaultColor = engine::Color::White();
    static constexpr engine::Color kDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    // The generated monster frames are a third of the size the older screens were laid out for; their
    // pictures are drawn this many times their texture's size (the given scales stay).
    static constexpr float kMonsterPictureSize = 3.0f;

    virtual ~MenuScreen() = default;

    // Run by the screen's exit; empty when the opener set nothing.
    std::function<void()> closeDelegate;

    // The menu screen among the object's components, or null.
    static MenuScreen* On(engine::GameObject& object);

    // value / maximum as a bar's fill, (1 / maximum) x value in single precision; 0 when the maximum is 0 or
    // less, so that no bar is ever filled from an infinity.
    static float Fraction(float value, float maximum);
    // "value / maximum", as slots and panels write hp and mp.
    static std::string OutOf(int value, int maximum);
    // At least three digits, with leading zeros: 1 -> "001", 100 -> "100".
    static std::string ThreeDigits(int number);

    static void SetText(const engine::Ref<engine::WidgetLabel>& label, std::string text);
    // Switches the touch area of `object` on or off, when it has one.
    static void SetTouch(engine::GameObject* object, bool on);
    // Touch on or off and the tint to match.
    static void SetButtonOn(engine::GameObject* object, bool on);

protected:
    // Runs closeDelegate when it is set; false when it is not.
    bool RunCloseDelegate() const;
};
