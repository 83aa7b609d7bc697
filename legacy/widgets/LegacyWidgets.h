// Building blocks of the legacy templates: panels, sprite widgets, labels and widget buttons, and the
// legacy pictures ("LEGACY/" + name) they show.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetPanel.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <string>

namespace LegacyWidgets {

// Panel depths of the legacy screens: prompts and boxes sit above the screens that open them.
inline constexpr int kScreenDepth = 100;
inline constexpr int kPromptDepth = 200;
// Prompts also sort above everything the older battle draws (its layers go up to 950), so their text and
// YES/NO show and take taps over the pickers that open them.
inline constexpr int kPromptOrder = 960;
// The camera layer of the legacy screens that bring their own camera.
inline constexpr int kLayer = 9;

// The picture "LEGACY/" + name, pivot at its centre; none when it is missing.
std::shared_ptr<engine::Sprite> Picture(const std::string& name);
// A sprite resource by full path with the given pivot; none (quietly) when it is missing.
std::shared_ptr<engine::Sprite> SpriteAt(const std::string& path, engine::Vector2 pivot = {0.5f, 0.5f});

engine::WidgetPanel& Panel(engine::GameObject& object, int depth);
// A sprite widget of `size` (the picture's own size when a side is 0).
engine::WidgetSprite& Sprite(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                             engine::Vector2 size, int depth, std::shared_ptr<engine::Sprite> sprite);
engine::WidgetLabel& Label(const std::string& name, engine::Transform& parent, engine::Vector3 at, engine::Vector2 size,
                           int fontSize, int depth, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A sprite widget with a touch area and a widget button showing `sprite`.
engine::WidgetButton& Button(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                             engine::Vector2 size, int depth, std::shared_ptr<engine::Sprite> sprite);
// The widget label on `object` or its first child that has one; null when none.
engine::WidgetLabel* LabelOf(engine::GameObject* object);

} // namespace LegacyWidgets
