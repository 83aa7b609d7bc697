// The layouts of the two totem selectors. The totem screen: a sky over the whole screen, the strip of the
// twelve totems in a horizontal scroll view with its two hints, four clouds that cover the screen until they
// part, the back button, the confirmation pop-up and the black layer of the fades. On the taller tablet
// screen the sky and the clouds fill the height and the strip sits a little lower. The plain selector: the twelve
// totems in two rows over the sky.
#include "effects/decorations/ElasticUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "overworld/totems/TotemNavigation.h"
#include "overworld/totems/VelkTotem.h"
#include "overworld/totems/VelkTotemUI.h"
#include "services/cache/VelkCache.h"

#include <string>

namespace {

using engine::Color;
using engine::Ref;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;

constexpr int kSortingOrder = 45;
constexpr int kTotems = 12;
// Totem places along the strip, from its left edge.
constexpr float kFirstTotemX = 110;
constexpr float kTotemSpacing = 160;
constexpr float kStripWidth = 1980;

engine::RectTransform& Stretched(const std::string& name, engine::Transform& parent) {
    engine::RectTransform& rect = Node(name, parent, {}, {});
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

engine::Image& Picture(engine::RectTransform& rect, const std::string& picture) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->SetSprite(VelkCache::GetPictureSprite(picture));
    return *image;
}

engine::Image& Picture(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size,
                       const std::string& picture) {
    return Picture(Node(name, parent, at, size), picture);
}

template <class Screen> engine::Button& Pressable(engine::Image& image, Screen& screen, void (Screen::*action)()) {
    auto* button = image.gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(&image);
    button->onClick().AddListener(screen, action);
    return *button;
}

// A cloud over one half of the screen, from the top to the bottom edge; the left ones end right of the
// middle and the right ones start left of it, so together they cover everything.
engine::RectTransform& Cloud(const std::string& name, engine::Transform& parent, bool left, float overlap,
                             const std::string& picture) {
    engine::RectTransform& cloud = Node(name, parent, {}, {});
    cloud.SetAnchors({0.5f, 0}, {0.5f, 1});
    cloud.SetPivot({left ? 1.0f : 0.0f, 0.5f});
    cloud.SetSizeDelta({800, 0});
    cloud.SetAnchoredPosition({left ? overlap : -overlap, 0});
    Picture(cloud, picture).SetRaycastTarget(false);
    return cloud;
}

// One part of the confirmation pop-up, popped by its elastic animator.
engine::Image& PopUpPart(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size,
                         const std::string& picture) {
    engine::Image& image = Picture(name, parent, at, size, picture);
    image.gameObject().AddComponent<ElasticUI>();
    return image;
}

void BuildTotemScreen(engine::GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* screen = root.AddComponent<VelkTotem>();
    screen->activeTotem = VelkCache::GetPictureSprite("TotemUI/TotemEnabled");
    screen->inactiveTotem = VelkCache::GetPictureSprite("TotemUI/TotemDisabled");

    Picture(Stretched("Background", root.transform()), "TotemUI/BG").SetRaycastTarget(false);
    // The sun keeps its round shape on every screen: it is not part of the stretched sky.
    engine::RectTransform& sun = Node("Sun", root.transform(), {}, {120, 120});
    sun.SetAnchor({1, 1});
    sun.SetAnchoredPosition({-194, -120});
    Picture(sun, "TotemUI/Sun").SetRaycastTarget(false);

    engine::RectTransform& view = Node("ScrollView", root.transform(), {0, tablet ? -40.0f : -20.0f}, {1334, 380});
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    engine::RectTransform& viewport = Stretched("Viewport", view.transform());
    viewport.SetPivot({0, 0.5f});
    viewport.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& content = Node("Content", viewport.transform(), {}, {kStripWidth, 380});
    content.SetAnchor({0, 0.5f});
    content.SetPivot({0, 0.5f});
    content.SetAnchoredPosition({0, 0});
    // The buttons stand on a strip inside the content, so their local x is their place along it.
    engine::RectTransform& strip = Node("Strip", content.transform(), {}, {kStripWidth, 380});
    strip.SetAnchor({0, 0.5f});
    strip.SetPivot({0, 0.5f});
    strip.SetAnchoredPosition({0, 0});
    scroll->SetViewport(&viewport);
    scroll->SetContent(&content);
    screen->scrollContent = Ref<engine::RectTransform>(&content);

    for (int i = 0; i < kTotems; ++i) {
        engine::RectTransform& slot = Node("Totem" + std::to_string(i), strip.transform(), {}, {120, 180});
        slot.SetAnchor({0, 0.5f});
        slot.SetAnchoredPosition({kFirstTotemX + kTotemSpacing * static_cast<float>(i), 30});
        engine::Image& image = Picture(slot, "TotemUI/TotemDisabled");
        slot.gameObject().AddComponent<engine::Button>()->SetTargetGraphic(&image);
        slot.gameObject().AddComponent<TotemNavigation>();
        Label("Text", slot.transform(), {0, -122}, {156, 44}, "", 20, Color::White());
        screen->totemButtons.push_back(Ref<engine::Image>(&image));
    }
    // The strip is one row: left and right lead to the neighbours, up and down nowhere.
    for (int i = 0; i < kTotems; ++i) {
        auto* navigation = screen->totemButtons[static_cast<std::size_t>(i)]->GetComponent<TotemNavigation>();
        if (i > 0) {
            navigation->left = screen->totemButtons[static_cast<std::size_t>(i - 1)];
        }
        if (i + 1 < kTotems) {
            navigation->right = screen->totemButtons[static_cast<std::size_t>(i + 1)];
        }
    }

    engine::Image& leftHint = Picture("LeftArrow", root.transform(), {-625, -20}, {56, 96}, "TotemUI/ArrowLeft");
    engine::Image& rightHint = Picture("RightArrow", root.transform(), {625, -20}, {56, 96}, "TotemUI/ArrowRight");
    leftHint.SetRaycastTarget(false);
    rightHint.SetRaycastTarget(false);
    screen->leftArrow = Ref<engine::GameObject>(&leftHint.gameObject());
    screen->rightArrow = Ref<engine::GameObject>(&rightHint.gameObject());

    screen->cloudLeft2 =
        Ref<engine::RectTransform>(&Cloud("CloudLeft2", root.transform(), true, 90, "TotemUI/CloudBack"));
    screen->cloudRight2 =
        Ref<engine::RectTransform>(&Cloud("CloudRight2", root.transform(), false, 90, "TotemUI/CloudBack"));
    screen->cloudLeft1 =
        Ref<engine::RectTransform>(&Cloud("CloudLeft1", root.transform(), true, 20, "TotemUI/CloudFront"));
    screen->cloudRight1 =
        Ref<engine::RectTransform>(&Cloud("CloudRight1", root.transform(), false, 20, "TotemUI/CloudFront"));

    engine::RectTransform& back = Node("BackButton", root.transform(), {24, -24}, {128, 84});
    back.SetAnchor({0, 1});
    back.SetPivot({0, 1});
    back.SetAnchoredPosition({24, -24});
    Pressable(Picture(back, "TotemUI/Back"), *screen, &VelkTotem::BackButtonPressed);

    engine::RectTransform& confirmation = Stretched("ConfirmationScreen", root.transform());
    confirmation.gameObject().AddComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0.55f});
    engine::Transform& popUp = confirmation.transform();
    screen->confirmBox =
        Ref<engine::Transform>(&PopUpPart("ConfirmBox", popUp, {0, -30}, {520, 300}, "TotemUI/ConfirmBox").transform());
    screen->confirmTotem = Ref<engine::Transform>(
        &PopUpPart("ConfirmTotem", popUp, {0, 150}, {120, 180}, "TotemUI/TotemEnabled").transform());
    engine::Image& yes = PopUpPart("ConfirmYes", popUp, {-120, -110}, {150, 90}, "TotemUI/Yes");
    Pressable(yes, *screen, &VelkTotem::ConfirmYesPressed);
    engine::Image& no = PopUpPart("ConfirmNo", popUp, {120, -110}, {150, 90}, "TotemUI/No");
    Pressable(no, *screen, &VelkTotem::ConfirmNoPressed);
    screen->confirmYes = Ref<engine::Transform>(&yes.transform());
    screen->confirmNo = Ref<engine::Transform>(&no.transform());
    confirmation.gameObject().SetActive(false);
    screen->confirmationScreen = Ref<engine::GameObject>(&confirmation.gameObject());

    engine::RectTransform& solid = Stretched("SolidLayer", root.transform());
    auto* black = solid.gameObject().AddComponent<engine::Image>();
    black->SetColor(Color::Black());
    black->SetRaycastTarget(false);
    screen->solidLayer = Ref<engine::Image>(black);
}

void BuildPlainSelector(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* selector = root.AddComponent<VelkTotemUI>();
    engine::RectTransform& back = Node("Background", root.transform(), {}, {1334, 750});
    selector->background = Ref<engine::Image>(back.gameObject().AddComponent<engine::Image>());
    selector->background->SetRaycastTarget(false);
    for (int i = 0; i < kTotems; ++i) {
        const Vector2 at{-500.0f + 200.0f * static_cast<float>(i % 6), i < 6 ? 130.0f : -170.0f};
        engine::RectTransform& slot = Node("Totem" + std::to_string(i), root.transform(), at, {120, 180});
        auto* image = slot.gameObject().AddComponent<engine::Image>();
        auto* button = slot.gameObject().AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        button->onClick().AddListener([selector = Ref<VelkTotemUI>(selector), i] {
            if (selector) {
                selector->TotemPressed(i);
            }
        });
        engine::Image& labelBack = Picture("LabelBG", slot.transform(), {0, -118}, {180, 44}, "TotemUI/LabelBG");
        labelBack.SetRaycastTarget(false);
        Label("Label", labelBack.transform(), {}, {176, 40}, "", 20, Color::White());
        selector->totemButtons.push_back(Ref<engine::Image>(image));
    }
    engine::Image& leave = Picture("BackButton", root.transform(), {-580, 310}, {128, 84}, "TotemUI/Back");
    Pressable(leave, *selector, &VelkTotemUI::BackButtonPressed);
}

} // namespace

void VelkTotem::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { BuildTotemScreen(root, false); });
    engine::Templates::Register(std::string(kTemplate) + "-IPAD",
                                [](engine::GameObject& root) { BuildTotemScreen(root, true); });
}

void VelkTotemUI::Register() {
    engine::Templates::Register(kTemplate, BuildPlainSelector);
}
