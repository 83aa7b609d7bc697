// Small helpers that screen templates use to lay out canvas nodes by anchored position and size.
#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine::UiBuilder {

// A child of `parent` with a rect transform of the given anchored position and size.
RectTransform& Node(const std::string& name, Transform& parent, Vector2 position, Vector2 size);
// A node with a plain coloured image.
Image& Panel(const std::string& name, Transform& parent, Vector2 position, Vector2 size, Color color);
// A node with a text that does not catch the pointer.
Text& Label(const std::string& name, Transform& parent, Vector2 position, Vector2 size, const std::string& text,
            int fontSize, Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter);

} // namespace engine::UiBuilder
