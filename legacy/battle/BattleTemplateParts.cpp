/*
 * Builds the older battle's templates from small parts that rest on each other. Node makes a named
 * child at a local position, Picture puts a sprite renderer on such a node, and Button adds touch
 * handling to such a picture. Text and Panel hand their work to LegacyWidgets instead. The sorting
 * orders passed in decide what covers what.
 */
#include "legacy/battle/BattleTemplateParts.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/widgets/TouchArea.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "legacy/widgets/SpriteButton.h"

namespace BattleTemplateParts {

// At an aspect of 16:9 this gives 375 * 1.778, about 667, which is also the fallback when the
// aspect is zero or negative.
float HalfWidth() {
    const double aspect = engine::Screen::aspectRatio();
    return aspect > 0 ? static_cast<float>(kHalfHeight * aspect) : 667.0f;
}

std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return LegacyWidgets::Picture("BATTLE/" + name);
}

GameObject& Node(const std::string& name, engine::Transform& parent, Vector3 at) {
    GameObject* object = GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(at);
    return *object;
}

engine::SpriteRenderer& Picture(const std::string& name, engine::Transform& parent, Vector3 at,
                                std::shared_ptr<engine::Sprite> sprite, int order) {
    auto* renderer = Node(name, parent, at).AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return *renderer;
}

// A sprite button: a picture with a touch area the size of the picture.
GameObject& Button(const std::string& name, engine::Transform& parent, Vector3 at, const std::string& picture,
                   int order) {
    engine::SpriteRenderer& renderer = Picture(name, parent, at, Picture(picture), order);
    renderer.gameObject().AddComponent<engine::TouchArea>();
    renderer.gameObject().AddComponent<SpriteButton>();
    return renderer.gameObject();
}

engine::WidgetLabel& Text(const std::string& name, engine::Transform& parent, Vector3 at, Vector2 size, int font,
                          engine::TextAnchor alignment) {
    return LegacyWidgets::Label(name, parent, at, size, font, 1, alignment);
}

engine::WidgetPanel& Panel(GameObject& object, int order) {
    engine::WidgetPanel& panel = LegacyWidgets::Panel(object, LegacyWidgets::kScreenDepth);
    panel.SetSortingOrder(order);
    return panel;
}

engine::Ref<GameObject> RefOf(GameObject& object) {
    return engine::Ref<GameObject>(&object);
}

void PickerBackdrop(GameObject& root) {
    // The panel takes the higher order, 880 against the backdrop's 850, so that its labels draw
    // over the dark picture.
    Panel(root, kPickerLabelsOrder);
    engine::SpriteRenderer& back = Picture("Backdrop", root.transform(), {}, Picture("DARK"), kPickerOrder);
    // The scale counts the picture as 16 units a side and adds one more to overlap the edges: a
    // half width of 667 gives 84.375, which is 1350 units for a screen of 1334.
    back.gameObject().transform().SetLocalScale({HalfWidth() * 2 / 16 + 1, kHalfHeight * 2 / 16 + 1, 1});
    back.SetColor({0, 0, 0, 0.75f});
    // Presses on the backdrop go nowhere else.
    back.gameObject().AddComponent<engine::TouchArea>();
}

void ScreenCamera(const std::string& name, GameObject& container) {
    auto* camera = Node(name, container.transform()).AddComponent<engine::Camera>();
    camera->SetOrthographicSize(kHalfHeight);
    // Draws layer 0 and the legacy widgets' layer and leaves the other layers out.
    camera->SetCullingMask((1u << 0) | (1u << LegacyWidgets::kLayer));
    camera->SetDepth(kCameraDepth);
    camera->SetBackgroundColor(engine::Color::Black());
}

} // namespace BattleTemplateParts
