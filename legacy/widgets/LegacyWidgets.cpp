/*
 * Creates the widgets from which the legacy screens are put together. The sprite, label and button
 * builders each make a child object under the given parent, place it, add its components and
 * return the main one, so the caller can go on setting it up. Button builds on Sprite, and a
 * missing picture is passed along as null and does not stop the build.
 */
#include "legacy/widgets/LegacyWidgets.h"

#include "engine/render/Texture.h"
#include "engine/widgets/TouchArea.h"

namespace LegacyWidgets {

std::shared_ptr<engine::Sprite> SpriteAt(const std::string& path, engine::Vector2 pivot) {
    auto texture = engine::Texture::Load(path, engine::FilterMode::Bilinear);
    return texture ? engine::Sprite::Create(std::move(texture), pivot) : nullptr;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return SpriteAt("LEGACY/" + name);
}

engine::WidgetPanel& Panel(engine::GameObject& object, int depth) {
    auto* panel = object.AddComponent<engine::WidgetPanel>();
    panel->SetDepth(depth);
    panel->SetLayer(kLayer);
    return *panel;
}

engine::WidgetSprite& Sprite(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                             engine::Vector2 size, int depth, std::shared_ptr<engine::Sprite> sprite) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    auto* widget = object->AddComponent<engine::WidgetSprite>();
    // Read before the sprite is moved into the widget below; after the move this pointer would be
    // empty.
    const engine::Vector2 own = sprite ? sprite->Size() : engine::Vector2{};
    // Each side is chosen by itself: a size of {300, 0} with a picture of 200 by 80 gives 300 by
    // 80, so the proportions may change.
    widget->SetSize(static_cast<int>(size.x > 0 ? size.x : own.x), static_cast<int>(size.y > 0 ? size.y : own.y));
    widget->SetDepth(depth);
    widget->SetSprite(std::move(sprite));
    return *widget;
}

// No text is set here; the caller sets it on the returned label.
engine::WidgetLabel& Label(const std::string& name, engine::Transform& parent, engine::Vector3 at, engine::Vector2 size,
                           int fontSize, int depth, engine::TextAnchor alignment) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    auto* label = object->AddComponent<engine::WidgetLabel>();
    label->SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    label->SetFontSize(fontSize);
    label->SetDepth(depth);
    label->SetAlignment(alignment);
    return *label;
}

engine::WidgetButton& Button(const std::string& name, engine::Transform& parent, engine::Vector3 at,
                             engine::Vector2 size, int depth, std::shared_ptr<engine::Sprite> sprite) {
    // The sprite is copied into this call and not moved, because the button needs it again below.
    engine::WidgetSprite& widget = Sprite(name, parent, at, size, depth, sprite);
    // Taps depend on a component of their own, so code can switch them off without changing the
    // picture, as ProfileBox::SetButtons does.
    widget.gameObject().AddComponent<engine::TouchArea>();
    auto* button = widget.gameObject().AddComponent<engine::WidgetButton>();
    // All four slots get the same sprite, so the button keeps one look.
    button->SetSprites(sprite, sprite, sprite, sprite);
    return *button;
}

// Accepts null, so the result of a failed lookup can be passed straight in.
engine::WidgetLabel* LabelOf(engine::GameObject* object) {
    return object ? object->GetComponentInChildren<engine::WidgetLabel>(true) : nullptr;
}

} // namespace LegacyWidgets
