/*
 * Builds the map's top menu in code and stores each control in a field of the map. `Build` makes
 * two canvases, one for the cover and one for the menu, and the small helpers create the buttons,
 * counters, key hints and arrows on them. The placing methods work later through those same map
 * fields, so `Build` has to run first for them to have anything to move. A `Home` carries both a
 * position and the coordinate system it is meant in, and `Place` is where the two systems are told
 * apart.
 */
#include "overworld/menus/TopMenuLayout.h"

#include "core/save/VelkSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "overworld/VelkMap.h"
#include "overworld/menus/VelkPLinkerButtonAnimation.h"
#include "platform/ByEdition.h"
#include "platform/SwapSprite.h"
#include "platform/display/Letterbox.h"
#include "platform/display/ResolutionProfile.h"
#include "services/cache/VelkCache.h"

#include <optional>
#include <string>

namespace {

using engine::Color;
using engine::Ref;
using engine::Vector2;

// One above the cover's order, so the menu's buttons are drawn over the cover even while it is
// opaque.
constexpr int kTopMenuSortingOrder = 10;
constexpr int kCoverSortingOrder = 9;
// Anchors are fractions of the parent with y pointing up, so offsets from these top corners need a
// negative y to go down into the picture.
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
// The tall-phone layout sits 57 pixels further left; that query answers no in every build.
constexpr float kTallPhoneShift = -57;

// A button with its picture, anchored at `anchor` with the pivot `pivot`.
engine::Button& MenuButton(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 pivot,
                           Vector2 at, Vector2 size, const std::string& picture, VelkMap& map,
                           void (VelkMap::*action)()) {
    // The pivot decides which point of the button `at` places. With a top-left pivot, {5, -5} is
    // the button's corner; with a centred one, x -347 and width 190 cover -442 to -252 from the
    // right edge.
    auto* rect = engine::GameObject::Create(name, &parent)->AddComponent<engine::RectTransform>();
    rect->SetAnchor(anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetSprite(VelkCache::GetPictureSprite(picture));
    auto* button = rect->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->onClick().AddListener(map, action);
    return *button;
}

// The device button's screen lights up and dims again, endlessly.
void AnimateZarnPadButton(engine::Button& button) {
    auto* animation = button.gameObject().AddComponent<VelkPLinkerButtonAnimation>();
    // This is the same image that carries the button's still picture, so the animation replaces
    // that picture instead of drawing over it.
    animation->display = Ref<engine::Image>(button.GetComponent<engine::Image>());
    constexpr int kFrames = 6;
    for (int frame = 1; frame <= kFrames; ++frame) {
        // A frame without a picture is left out, not stored as null. The list may therefore hold
        // fewer than six entries, and the animation takes its last index from the list's size.
        if (auto sprite = VelkCache::GetPictureSprite("TopMenu/ZarnPadFrames/" + std::to_string(frame))) {
            animation->frames.push_back(std::move(sprite));
        }
    }
}

// The label is a child of the button and so moves and scales with it. Right alignment keeps the
// last digit in place as the number grows.
engine::Text& Counter(engine::Button& button, Vector2 at) {
    engine::Text& label = engine::UiBuilder::Label("Label", button.transform(), at, {110, 50}, "0", 30, Color::White(),
                                                   engine::TextAnchor::MiddleRight);
    return label;
}

engine::GameObject& KeyHint(const std::string& name, engine::Transform& parent, Vector2 at,
                            const std::string& picture) {
    auto* rect = engine::GameObject::Create(name, &parent)->AddComponent<engine::RectTransform>();
    rect->SetAnchor(kTopLeft);
    rect->SetSizeDelta({48, 48});
    rect->SetAnchoredPosition(at);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetSprite(VelkCache::GetPictureSprite(picture));
    // The hint lies over a button, so it must let presses through to it.
    image->SetRaycastTarget(false);
    // The glyph follows the controller in use: the keyboard's key, or the pad's button.
    auto* swap = rect->gameObject().AddComponent<SwapSprite>();
    // The base picture doubles as the keyboard glyph. The pad glyphs are found by suffix:
    // "TopMenu/KeyHintMenu" leads to "TopMenu/KeyHintMenu-PS" and "TopMenu/KeyHintMenu-XBOX".
    swap->keyboardSprite = image->sprite();
    swap->playstationSprite = VelkCache::GetPictureSprite(picture + "-PS");
    swap->xboxSprite = VelkCache::GetPictureSprite(picture + "-XBOX");
    return rect->gameObject();
}

engine::RectTransform& Arrow(const std::string& name, engine::Transform& parent, Vector2 at) {
    auto* rect = engine::GameObject::Create(name, &parent)->AddComponent<engine::RectTransform>();
    // Measured from the middle of the parent's bottom edge, so a positive y goes up.
    rect->SetAnchor({0.5f, 0});
    rect->SetSizeDelta({64, 84});
    rect->SetAnchoredPosition(at);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetSprite(VelkCache::GetPictureSprite("TopMenu/TutorialArrow"));
    image->SetRaycastTarget(false);
    // Arrows start hidden; whoever needs one activates it through the map's field.
    rect->gameObject().SetActive(false);
    return *rect;
}

void BuildCover(VelkMap& map, engine::GameObject& root) {
    engine::Canvas& canvas = engine::Canvas::Create("SolidCoverCanvas", &root.transform());
    canvas.SetSortingOrder(kCoverSortingOrder);
    auto* rect = engine::GameObject::Create("SolidCover", &canvas.transform())->AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with no extra size make the cover follow the canvas at every
    // resolution.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* cover = rect->gameObject().AddComponent<engine::Image>();
    // Starts fully transparent and takes no presses, so it has no effect until its colour is
    // changed through `solidCover`.
    cover->SetColor(Color{0, 0, 0, 0});
    cover->SetRaycastTarget(false);
    map.solidCover = Ref<engine::Image>(cover);
}

} // namespace

void TopMenuLayout::Build(VelkMap& map, engine::GameObject& root) {
    BuildCover(map, root);
    engine::Canvas& canvas = engine::Canvas::Create("TopMenuCanvas", &root.transform());
    canvas.SetSortingOrder(kTopMenuSortingOrder);
    canvas.gameObject().AddComponent<Letterboxer>();
    canvas.gameObject().AddComponent<engine::CanvasGroup>();
    map.topMenuCanvas = Ref<engine::GameObject>(&canvas.gameObject());
    // The buttons and counters stand in a view over the whole canvas, or over the middle between the
    // letterbox's bars where it applies, so the corner ones stay in the picture.
    auto* view = engine::GameObject::Create("View", &canvas.transform())->AddComponent<engine::RectTransform>();
    // The full stretch is set before the letterbox fit, as the rectangle to keep where no
    // letterbox applies.
    view->SetAnchors({0, 0}, {1, 1});
    view->SetSizeDelta({0, 0});
    Letterbox::FitToView(*view);
    engine::Transform& top = view->transform();
    // On a tablet the two left buttons rest 15 pixels lower, where their close calls bring them back.
    const float row = VelkSaveData::RunningIPad() ? -20.0f : -5.0f;

    // The three left buttons stand in a row with gaps of 15: this one covers x 5 to 245, the
    // backpack 260 to 460 and the wardens button 475 to 585.
    map.ZarnPadButton = Ref<engine::Button>(&MenuButton("ZarnPadButton", top, kTopLeft, kTopLeft, {5, row}, {240, 110},
                                                        "TopMenu/ZarnPad", map, &VelkMap::ZarnPadButtonPressed));
    // Needs the finished button, because it looks up the image that `MenuButton` added.
    AnimateZarnPadButton(*map.ZarnPadButton);
    map.BackpackButton =
        Ref<engine::Button>(&MenuButton("BackpackButton", top, kTopLeft, kTopLeft, {260, row - 5}, {200, 100},
                                        "TopMenu/Backpack", map, &VelkMap::BackpackButtonPressed));
    map.WardensButton =
        Ref<engine::Button>(&MenuButton("WardensButton", top, kTopLeft, kTopLeft, {475, row - 5}, {110, 100},
                                        "TopMenu/Wardens", map, &VelkMap::WardensMenuButtonPressed));
    map.WardensButton->gameObject().SetActive(false);
    const Vector2 centre{0.5f, 0.5f};
    // The two right buttons are built from the same constants that `RestoreButtons` uses, so a
    // change to either constant moves both the built and the restored place.
    map.PremiumButton =
        Ref<engine::Button>(&MenuButton("PremiumButton", top, kTopRight, centre, kPremiumHome, {190, 90},
                                        "TopMenu/Premium", map, &VelkMap::PremiumButtonPressed));
    map.WheelButton = Ref<engine::Button>(&MenuButton("WheelButton", top, kTopRight, centre, kWheelHome, {190, 90},
                                                      "TopMenu/Wheel", map, &VelkMap::WheelButtonPressed));
    map.premiumLabel = Ref<engine::Text>(&Counter(*map.PremiumButton, {30, 0}));
    map.wheelLabel = Ref<engine::Text>(&Counter(*map.WheelButton, {30, 0}));
    engine::Image& box =
        engine::UiBuilder::Panel("TopBox", map.WheelButton->transform(), {-97, -42}, {56, 56}, Color::White());
    box.SetSprite(VelkCache::GetPictureSprite("TopMenu/PrizeBox"));
    // The box hangs below the button's own rectangle; a tap on it presses the prize-box button too.
    box.SetRaycastTarget(true);
    map.wheelTopBoxImage = Ref<engine::Image>(&box);

    // The hints are children of the view, not of the buttons, so hiding, moving or scaling a
    // button leaves its hint as it was. Their y is -85 for a row of -5, inside the lower part of
    // the 110 high button.
    map.steamZarnpadButton =
        Ref<engine::GameObject>(&KeyHint("SteamZarnpadButton", top, {200, row - 80}, "TopMenu/KeyHintMenu"));
    map.steamInventoryButton =
        Ref<engine::GameObject>(&KeyHint("SteamInventoryButton", top, {420, row - 80}, "TopMenu/KeyHintBackpack"));
    map.steamWardensButton =
        Ref<engine::GameObject>(&KeyHint("SteamWardensButton", top, {560, row - 80}, "TopMenu/KeyHintWardens"));

    // The arrows stand under the buttons they point at, measured from the middle of the menu's upper half.
    auto* arrows = engine::GameObject::Create("TutorialArrows", &top)->AddComponent<engine::RectTransform>();
    // In this 1334 wide box, x 530 lies 667 - 530 = 137 from the right edge, the distance in
    // `kWheelHome`; x 320 gives 347, as in `kPremiumHome`. On a wider view the buttons follow the
    // edge while the arrows keep to the middle, so the arrows then need another x.
    arrows->SetAnchor({0.5f, 1});
    arrows->SetPivot({0.5f, 1});
    arrows->SetSizeDelta({1334, 375});
    arrows->SetAnchoredPosition({0, 0});
    map.ronTutorialArrowWheel =
        Ref<engine::RectTransform>(&Arrow("RonTutorialArrowWheel", arrows->transform(), {530, 170}));
    map.ronTutorialArrowPremium =
        Ref<engine::RectTransform>(&Arrow("RonTutorialArrowPremium", arrows->transform(), {320, 170}));
}

TopMenuLayout::Home TopMenuLayout::ZarnPadHome(const VelkMap& map) {
    if (map.IsRunningIPAD) {
        return {false, {-662, 480}};
    }
    // A button with a rectangle goes back to the anchored place that `Build` gives it for a row of
    // -5.
    if (map.ZarnPadButton && map.ZarnPadButton->GetComponent<engine::RectTransform>()) {
        return {true, {5, -5}};
    }
    // Local coordinates count from the parent's origin, not from the corner. The tall-phone shift
    // makes x -662 - 57 = -719.
    return {false, {map.IsRunningIPhoneX ? -662 + kTallPhoneShift : -662, 370}};
}

bool TopMenuLayout::BackpackHome(const VelkMap& map, Home& home) {
    // The desktop edition's smaller buttons stand closer together.
    const auto desktop = ByEdition<std::optional<Home>>(Home{false, {-457, 365}}, std::nullopt);
    // The tablet is tested before the edition, so its place wins when both apply.
    if (map.IsRunningIPAD) {
        home = {false, {-407, 480}};
    } else if (desktop) {
        home = *desktop;
    } else if (ResolutionProfile::IsMobilePlatform()) {
        if (!map.BackpackButton || !map.BackpackButton->GetComponent<engine::RectTransform>()) {
            // `home` is left unwritten here, so callers must check the result before using it.
            return false;
        }
        // Equals the place from `Build`, {260, row - 5} with a row of -5.
        home = {true, {260, -10}};
    } else {
        home = {false, {map.IsRunningIPhoneX ? -407 + kTallPhoneShift : -407, 365}};
    }
    return true;
}

float TopMenuLayout::RestingScale() {
    // At 0.75 the 240 by 110 menu-device button appears as 180 by 82.5.
    return ByEdition(0.75f, 1.0f);
}

void TopMenuLayout::Place(engine::Button& button, Home home) {
    if (home.anchored) {
        // An anchored home has no meaning without a rectangle, so such a button stays where it is.
        if (auto* rect = button.GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(home.position);
        }
    } else {
        button.transform().SetLocalPosition({home.position.x, home.position.y, 0});
    }
}

void TopMenuLayout::RestoreButtons(VelkMap& map) {
    const float scale = RestingScale();
    // Returns whether the button exists, which lets the callers below dereference the field only
    // after a true result.
    const auto rest = [scale](engine::Button* button) {
        if (!button) {
            return false;
        }
        button->transform().SetLocalScale({scale, scale, 1});
        button->transform().SetLocalRotationZ(0);
        if (auto* image = button->GetComponent<engine::Image>()) {
            // Only the alpha is reset; a tint on the image survives.
            Color color = image->color();
            color.a = 1;
            image->SetColor(color);
        }
        button->SetInteractable(true);
        return true;
    };
    if (rest(map.ZarnPadButton.get())) {
        Place(*map.ZarnPadButton, ZarnPadHome(map));
    }
    Home backpack;
    // `rest` runs first, so the backpack button becomes upright, opaque and interactable even when
    // it has no home to go to.
    if (rest(map.BackpackButton.get()) && BackpackHome(map, backpack)) {
        Place(*map.BackpackButton, backpack);
    }
    // The two store buttons keep the scale the layout gives them.
    for (auto [button, home] :
         {std::pair{map.PremiumButton.get(), kPremiumHome}, std::pair{map.WheelButton.get(), kWheelHome}}) {
        if (button) {
            button->SetInteractable(true);
            Place(*button, {true, home});
        }
    }
}
