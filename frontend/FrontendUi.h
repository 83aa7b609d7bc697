// Building blocks of the front-end's screen layouts on the reference canvas: pictures, localised labels
// and buttons bound to a screen's operation.
#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

#include <string>

namespace FrontendUi {

inline const engine::Color kPanel = engine::Color::FromBytes(18, 24, 48, 235);
inline const engine::Color kPanelEdge = engine::Color::FromBytes(120, 150, 220);
inline const engine::Color kGo = engine::Color::FromBytes(46, 132, 78);
inline const engine::Color kStop = engine::Color::FromBytes(160, 52, 52);
inline const engine::Color kPlain = engine::Color::FromBytes(58, 84, 150);
inline const engine::Color kGold = engine::Color::FromBytes(255, 192, 0);

// The rectangle of a canvas element.
engine::RectTransform& RectOf(engine::Component& element);
// A picture of the resource folder "pictures" (none when missing: a white rectangle), not catching the
// pointer.
engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& picture);
// A panel with a lighter frame around it, for boxes and windows.
engine::Image& Window(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                      engine::Vector2 size);
// A label showing line `line` of the text `id`, again after every language change.
engine::Text& TextLine(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size, const std::string& id, int line, int fontSize,
                       engine::Color color = engine::Color::White(),
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A coloured button with a localised caption (line 0: none).
engine::Button& CaptionButton(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                              engine::Vector2 size, engine::Color color, const std::string& id, int line,
                              int fontSize = 30);

} // namespace FrontendUi
