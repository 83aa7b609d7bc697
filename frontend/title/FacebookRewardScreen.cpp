/*
 * Builds two overlay templates, a plain dark cover and a reward page with a message box, both on
 * canvases of the same order. The page starts with only its dark panel showing; Load reveals the
 * box, and the button destroys the whole page.
 */
#include "frontend/title/FacebookRewardScreen.h"

#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "frontend/FrontendUi.h"

namespace {

constexpr engine::Vector2 kCover{1334.0f, 1100.0f};
constexpr int kOverlayOrder = 90;

// Each template root gets its own canvas here, and both builders hang their content under the one
// returned.
engine::Canvas& OverlayCanvas(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kOverlayOrder);
    return *canvas;
}

void BuildDarkBlock(engine::GameObject& root) {
    engine::Canvas& canvas = OverlayCanvas(root);
    // Catches every tap while the page opens.
    engine::UiBuilder::Panel("Dark", canvas.transform(), {}, kCover, engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
}

void BuildRewardScreen(engine::GameObject& root) {
    engine::Canvas& canvas = OverlayCanvas(root);
    // Added before the button is made, because the button's listener is bound to this component.
    auto* screen = root.AddComponent<FacebookRewardScreen>();
    engine::UiBuilder::Panel("Dark", canvas.transform(), {}, kCover, engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    engine::Image& box = FrontendUi::Window("LikeBox", canvas.transform(), {0, 0}, {640, 320});
    FrontendUi::TextLine("Message", box.transform(), {0, 50}, {580, 160}, FacebookRewardScreen::kText, 4, 30);
    FrontendUi::CaptionButton("CloseButton", box.transform(), {0, -100}, {220, 70}, FrontendUi::kGo,
                              FacebookRewardScreen::kText, 5)
        .onClick()
        .AddListener(*screen, &FacebookRewardScreen::OkButtonPressed);
    // Hidden until Load is called, which finds the box through the reference stored below.
    box.gameObject().SetActive(false);
    screen->likeBox = engine::Ref<engine::GameObject>(&box.gameObject());
}

} // namespace

// The argument is ignored: either value shows the box.
void FacebookRewardScreen::Load(bool) {
    if (likeBox) {
        likeBox->SetActive(true);
    }
}

void FacebookRewardScreen::OkButtonPressed() {
    // This component sits on the root, so the canvas, dark panel and box go with it.
    engine::GameObject::Destroy(&gameObject());
}

void FacebookRewardScreen::Register() {
    engine::Templates::Register(kTemplate, BuildRewardScreen);
    engine::Templates::Register(kDarkBlockTemplate, BuildDarkBlock);
}
