/*
 * Builds the shared skeleton of a menu screen under a given root object. The stretched canvas
 * holds a backdrop and a fixed-size content area, which in turn carries the title and the exit
 * button. Build hands back plain pointers to the parts, and no click listener is attached here.
 */
#include "menus/MenuScreenFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "services/text/GameStrings.h"

MenuScreenFrame MenuScreenFrame::Build(engine::GameObject& root, int sortingOrder, engine::Color backdrop, int title,
                                       int exitLabel) {
    using engine::UiBuilder::Label;
    using engine::UiBuilder::Node;
    using engine::UiBuilder::Panel;
    MenuScreenFrame frame;
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    engine::RectTransform& canvas = Node("Canvas", root.transform(), {}, {});
    // Corner-to-corner anchors with a zero size delta make the rectangle follow its parent's size.
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    canvas.gameObject().AddComponent<engine::CanvasGroup>();
    frame.canvas = &canvas.gameObject();
    engine::Image& back = Panel("Backdrop", canvas.transform(), {}, {}, backdrop);
    back.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    back.GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
    frame.backdrop = &back;
    // Unlike the backdrop, this area keeps its own size, so the title and the exit button stay 590
    // units apart.
    frame.content = &Node("Content", canvas.transform(), {}, {1334, 750}).transform();
    Label("Title", *frame.content, {0, 290}, {1000, 70}, GameStrings::Get(kTexts, title), 44);
    engine::Image& exit =
        Panel("ExitButton", *frame.content, {0, -300}, {260, 74}, engine::Color::FromBytes(150, 52, 52));
    frame.exit = exit.gameObject().AddComponent<engine::Button>();
    frame.exit->SetTargetGraphic(&exit);
    Label("Label", exit.transform(), {}, {260, 74}, GameStrings::Get(kTexts, exitLabel), 30);
    return frame;
}
