/*
 * Wraps the general UI builder with the settings the battle's templates repeat: raycast flags,
 * pivots, colours and starting visibility. Group and Picture are the base that Prompt and
 * StandingPicture extend. Each function returns the node or component its caller goes on to fill,
 * move or keep a reference to.
 */
#include "battle/BattleWidgets.h"

namespace BattleWidgets {

using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

engine::GameObject& Group(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                          engine::Vector2 size) {
    return Node(name, parent, position, size).gameObject();
}

engine::GameObject& Anchored(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 offset, engine::Vector2 size) {
    engine::RectTransform& rect = Node(name, parent, {}, size);
    rect.SetAnchor(anchor);
    // The offset counts from the anchor, so it is set after it: anchor (1, 1) with offset (-20,
    // -20) lies 20 in from the parent's top right corner on both axes.
    rect.SetAnchoredPosition(offset);
    return rect.gameObject();
}

engine::Image& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                       engine::Vector2 size) {
    engine::Image& image = Panel(name, parent, position, size, engine::Color::White());
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& StandingPicture(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                               engine::Vector2 size) {
    engine::Image& image = Picture(name, parent, position, size);
    engine::RectTransform* rect = image.GetComponent<engine::RectTransform>();
    rect->SetPivot({0.5f, 0});
    // Placed again after the pivot change, so the position means the feet: at y -85 with height
    // 112 the picture reaches from -85 to 27.
    rect->SetAnchoredPosition(position);
    return image;
}

engine::Text& Caption(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                      engine::Vector2 size, const std::string& text, int fontSize, engine::Color color,
                      engine::TextAnchor alignment) {
    return engine::UiBuilder::Label(name, parent, position, size, text, fontSize, color, alignment);
}

engine::GameObject& HealthBar(engine::Transform& parent, engine::Vector2 position, float width) {
    // The back is 6 larger than the bar each way, which leaves a border of 3: width 200 gives a
    // 206 by 18 back around a 200 by 12 bar.
    engine::Image& back = Panel("HPBarBack", parent, position, {width + 6, 18}, kBarBack);
    back.SetRaycastTarget(false);
    engine::RectTransform& bar = Node("HPBar", back.transform(), {-width / 2, 0}, {width, 12});
    // With the pivot on the left edge, a smaller x scale shortens the bar from the right. At width
    // 200 the bar runs from -100 to 100, and at scale 0.5 from -100 to 0.
    bar.SetPivot({0, 0.5f});
    bar.SetAnchoredPosition({-width / 2, 0});
    auto* image = bar.gameObject().AddComponent<engine::Image>();
    image->SetColor({0, 1, 0, 1});
    image->SetRaycastTarget(false);
    // The inner bar is returned, not the back, because BattleScreens::FillHealthBar scales and
    // colours the object it is given; scaling the back would shrink the frame too.
    return bar.gameObject();
}

engine::GameObject& Prompt(const std::string& name, engine::Transform& root, engine::Vector2 size) {
    engine::GameObject& screen = Group(name, root, {}, {kWidth, kCover});
    // The dim layer's raycast target is left alone while the window's is switched off, so a press
    // on the window falls through to the dim layer.
    Panel("Dim", screen.transform(), {}, {kWidth, kCover}, engine::Color{0, 0, 0, 0.5f});
    Panel("Window", screen.transform(), {}, size, kPanelLight).SetRaycastTarget(false);
    // Hidden from the start, yet callers can still add captions and buttons below it; these appear
    // together with the prompt.
    screen.SetActive(false);
    return screen;
}

} // namespace BattleWidgets
