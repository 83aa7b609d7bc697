/*
 * Creates canvas objects and returns the component that the caller will go on to adjust. Panel and
 * Label both build on Node, so the rectangle is in place before the image or text is added. The
 * references belong to the new object's components and must not be used after these are destroyed.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"

namespace engine::UiBuilder {

RectTransform& Node(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

Image& Panel(const std::string& name, Transform& parent, Vector2 position, Vector2 size, Color color) {
    auto* image = Node(name, parent, position, size).gameObject().AddComponent<Image>();
    image->SetColor(color);
    return *image;
}

Text& Label(const std::string& name, Transform& parent, Vector2 position, Vector2 size, const std::string& text,
            int fontSize, Color color, TextAnchor alignment) {
    auto* label = Node(name, parent, position, size).gameObject().AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Lets the pointer reach a control that the label lies over.
    label->SetRaycastTarget(false);
    return *label;
}

} // namespace engine::UiBuilder
