// The building blocks the battle's screen templates share: plain nodes, anchored nodes, pictures, captions,
// buttons bound to a screen's handlers, health bars and modal prompts, in the battle's colours.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

#include <string>

namespace BattleWidgets {

constexpr float kWidth = 1334;
// Taller than any screen's height, so full-screen layers cover tablets too.
constexpr float kCover = 1100;
inline const engine::Color kPanel = engine::Color::FromBytes(22, 26, 44, 235);
inline const engine::Color kPanelLight = engine::Color::FromBytes(44, 52, 86, 245);
inline const engine::Color kButton = engine::Color::FromBytes(58, 84, 150);
inline const engine::Color kYes = engine::Color::FromBytes(46, 132, 78);
inline const engine::Color kNo = engine::Color::FromBytes(150, 52, 52);
inline const engine::Color kGold = engine::Color::FromBytes(255, 192, 0);
inline const engine::Color kBarBack = engine::Color::FromBytes(20, 20, 20, 220);

engine::GameObject& Group(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size);
// A node anchored to a point of its parent's rectangle (0..1 on each axis) rather than its centre.
engine::GameObject& Anchored(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 offset, engine::Vector2 size);
// A white image that lets the pointer through.
engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size);
// The same, pivoted at its bottom centre (monster pictures stand on their feet).
engine::Image& StandingPicture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                               engine::Vector2 size);
engine::Text& Caption(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                      engine::Vector2 size, const std::string& text, int fontSize,
                      engine::Color color = engine::Color::White(),
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A health bar: a dark back with the coloured bar "HPBar" inside, scaled along x from its left edge.
engine::GameObject& HealthBar(engine::Transform& parent, engine::Vector2 position, float width);
// A hidden full-screen layer that dims what is behind and holds a window of `size`.
engine::GameObject& Prompt(const std::string& name, engine::Transform& root, engine::Vector2 size);

// A coloured button with a caption, calling `method` of `screen` with the bound arguments.
template <class Screen, class... Bound>
engine::Button& Press(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                      engine::Vector2 size, engine::Color color, const std::string& caption, Screen& screen,
                      void (Screen::*method)(Bound...), Bound... bound) {
    engine::Image& face = engine::UiBuilder::Panel(name, parent, position, size, color);
    auto* button = face.gameObject().AddComponent<engine::Button>();
    button->onClick().AddListener(screen, method, bound...);
    if (!caption.empty()) {
        Caption("Label", face.transform(), {}, size, caption, 28);
    }
    return *button;
}

} // namespace BattleWidgets
