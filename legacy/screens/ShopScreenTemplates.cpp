// The templates of the older shop: "ShopContainer" (phone), "ShopContainer-IPAD" (taller screen) and
// "ShopSlot", one row of the list.
#include "engine/audio/AudioClip.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/widgets/TouchArea.h"
#include "engine/widgets/WidgetGrid.h"
#include "engine/widgets/WidgetScrollPanel.h"
#include "legacy/screens/ShopScreenController.h"
#include "legacy/state/Core.h"
#include "legacy/widgets/HandCursor.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "overworld/interface/ShopOpener.h"

#include <string>

namespace {

using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using LegacyWidgets::Label;
using LegacyWidgets::Picture;

// Both layouts are 1334 units wide and differ in height alone, so horizontal positions serve phone
// and tablet alike.
constexpr float kWidth = 1334.0f;
constexpr float kSlotWidth = 1100.0f;
constexpr float kSlotHeight = 90.0f;
// Five units more than a slot's height, which leaves a thin gap between neighbouring rows.
constexpr float kRowHeight = 95.0f;
// The three panel depths must keep this order: the list at 110, the purchase prompt at 150 above
// it, and the notice at 160 above both.
constexpr int kScrollDepth = 110;
constexpr int kPromptDepth = 150;
constexpr int kNoticeDepth = 160;
constexpr float kCameraDepth = 50.0f;

// A touch area that takes presses so that nothing under it does.
void BlockTouches(engine::GameObject& object, Vector2 size) {
    object.AddComponent<engine::TouchArea>()->SetBox({}, size);
}

// Wraps the shared button helper and binds the press to a method of `shop`. The returned reference
// lets callers hang a label under the button or recolour it.
template <class Method>
engine::WidgetButton& Button(const std::string& name, engine::Transform& parent, Vector3 at, Vector2 size,
                             const char* picture, ShopScreenController& shop, Method method) {
    engine::WidgetButton& button = LegacyWidgets::Button(name, parent, at, size, 2, Picture(picture));
    button.onClick().AddListener(shop, method);
    return button;
}

// Builds one empty row; its texts and icon are for the shop to fill in, so the child names are
// what other code can look them up by. Boxes are centred on their positions: the name covers x
// -330 to 170 and the price 260 to 520, inside the row's half width of 550.
void BuildSlot(engine::GameObject& root) {
    engine::Transform& at = root.transform();
    auto* back = root.AddComponent<engine::WidgetSprite>();
    back->SetSize(static_cast<int>(kSlotWidth), static_cast<int>(kSlotHeight));
    back->SetSprite(Picture("SHOP/SLOT-ODD"));
    root.AddComponent<engine::TouchArea>();
    auto* button = root.AddComponent<engine::WidgetButton>();
    // The button drives the row's own background, so a change of the button's sprite recolours the
    // whole row.
    button->SetTarget(back);
    LegacyWidgets::Sprite("ICON", at, {-390, 0, 0}, {64, 64}, 1, nullptr);
    Label("NAME", at, {-80, 18, 0}, {500, 36}, 28, 1, TextAnchor::MiddleLeft);
    Label("DESCRIPTION", at, {-80, -20, 0}, {500, 34}, 18, 1, TextAnchor::MiddleLeft);
    Label("OWNED", at, {390, 18, 0}, {260, 36}, 22, 1, TextAnchor::MiddleRight);
    Label("PRICE", at, {390, -20, 0}, {260, 36}, 24, 1, TextAnchor::MiddleRight);
}

// Builds the purchase prompt and stores its labels in the shop. `bottom` is the screen's lower
// edge: on the phone -375 + 150 puts the centre at -225, and the 250-high box then covers -350 to
// -100, which leaves 25 units below it.
void BuildPrompt(ShopScreenController& shop, engine::Transform& parent, float bottom) {
    engine::GameObject* prompt = engine::GameObject::Create("Prompt", &parent);
    LegacyWidgets::Panel(*prompt, kPromptDepth);
    prompt->transform().SetLocalPosition({0, bottom + 150, 0});
    engine::Transform& at = prompt->transform();
    // The touch area has the size of the box, so it covers the rows behind the prompt and leaves
    // those outside it uncovered.
    BlockTouches(LegacyWidgets::Sprite("Box", at, {}, {1160, 250}, 0, Picture("PROMPT")).gameObject(), {1160, 250});
    shop.promptTitleLabel = &Label("Title", at, {0, 85, 0}, {1080, 44}, 30, 1);
    Button("MinusButton", at, {-110, 15, 0}, {80, 70}, "MINUS", shop, &ShopScreenController::MinusButtonPressed);
    shop.promptAmountLabel = &Label("Amount", at, {0, 15, 0}, {120, 60}, 40, 1);
    Button("PlusButton", at, {110, 15, 0}, {80, 70}, "PLUS", shop, &ShopScreenController::PlusButtonPressed);
    shop.promptPriceLabel = &Label("Price", at, {0, -60, 0}, {600, 44}, 30, 1);
    engine::WidgetButton& cancel = Button("CancelButton", at, {-400, -20, 0}, {240, 84}, "BUTTON", shop,
                                          &ShopScreenController::PromptCancelButtonPressed);
    shop.promptCancelLabel = &Label("Label", cancel.transform(), {}, {230, 80}, 30, 3);
    engine::WidgetButton& buy = Button("BuyButton", at, {400, -20, 0}, {240, 84}, "BUTTON-BUY", shop,
                                       &ShopScreenController::PromptBuyButtonPressed);
    shop.promptBuyLabel = &Label("Label", buy.transform(), {}, {230, 80}, 30, 3);
    shop.promptRoot = prompt;
    // Hidden last, once its labels are stored, so the shop can fill and show it later without
    // building anything.
    prompt->SetActive(false);
}

// Builds the notice on its own panel. The backdrop takes the full screen size, while the box and
// label get no touch area here, so a tap on them counts as a tap on the backdrop.
void BuildNotice(ShopScreenController& shop, engine::Transform& parent, float height) {
    engine::GameObject* notice = engine::GameObject::Create("NotEnoughGold", &parent);
    LegacyWidgets::Panel(*notice, kNoticeDepth);
    engine::Transform& at = notice->transform();
    // A tap anywhere closes the notice.
    engine::WidgetButton& backdrop =
        Button("Backdrop", at, {}, {kWidth, height}, "", shop, &ShopScreenController::NotEnoughGoldPromptButtonPressed);
    backdrop.GetComponent<engine::WidgetSprite>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    LegacyWidgets::Sprite("Box", at, {}, {860, 200}, 1, Picture("NOTICE"));
    shop.notEnoughGoldPromptLabel = &Label("Label", at, {}, {800, 160}, 30, 2);
    shop.notEnoughGoldPromptRoot = notice;
    notice->SetActive(false);
}

// Builds either layout from one height. `top` is half of it, 375 on the phone and 500 on the
// tablet, and header, list, help line and prompt are placed from that edge, so a new height moves
// them together.
void Build(engine::GameObject& root, bool tablet) {
    const float height = tablet ? 1000.0f : 750.0f;
    const float top = height / 2.0f;
    auto* shop = root.AddComponent<ShopScreenController>();

    auto* camera = engine::GameObject::Create("ShopCamera", &root.transform())->AddComponent<engine::Camera>();
    // An orthographic size is half the visible height, so the view spans exactly the layout's 750
    // or 1000 units.
    camera->SetOrthographicSize(top);
    // The mask holds the single bit of the older widgets' layer, so this camera draws no other
    // layer.
    camera->SetCullingMask(1u << LegacyWidgets::kLayer);
    camera->SetDepth(kCameraDepth);
    camera->SetBackgroundColor(engine::Color::FromBytes(34, 24, 18));

    engine::GameObject* ui = engine::GameObject::Create("UI Root", &root.transform());
    LegacyWidgets::Panel(*ui, LegacyWidgets::kScreenDepth);
    engine::Transform& at = ui->transform();
    LegacyWidgets::Sprite("Background", at, {}, {kWidth, height}, 0, Picture("SHOP/BACKGROUND"));
    LegacyWidgets::Sprite("Header", at, {0, top - 45, 0}, {kWidth, 90}, 1, Picture("SHOP/HEADER"));
    Button("ExitButton", at, {kWidth / 2 - 70, top - 45, 0}, {90, 70}, "EXIT", *shop,
           &ShopScreenController::ExitShopButtonPressed);
    // The player's coins, right of the three coins the header's picture shows at its left end.
    shop->coinsLabel = &Label("CoinsLabel", at, {-300, top - 45, 0}, {340, 50}, 34, 2, TextAnchor::MiddleLeft);

    // The list between the header and the help line.
    const float listTop = top - 100.0f;
    // On the phone the list runs from 275 down to -295: 570 units, exactly six rows of 95. On the
    // tablet it runs from 400 to -420: 820 units, eight whole rows and part of a ninth.
    const float listBottom = -top + 80.0f;
    const float listHeight = listTop - listBottom;
    engine::GameObject* panel = engine::GameObject::Create("ScrollPanel", &at);
    panel->transform().SetLocalPosition({0, (listTop + listBottom) / 2.0f, 0});
    // The clip is 40 units wider than a slot, so row edges are not cut, and its 12 units of
    // softness are vertical, where rows scroll out of view.
    LegacyWidgets::Panel(*panel, kScrollDepth).SetClipRegion({}, {kSlotWidth + 40.0f, listHeight}, {0.0f, 12.0f});
    panel->GetComponent<engine::WidgetPanel>()->SetClipping(engine::PanelClipping::SoftClip);
    panel->AddComponent<engine::WidgetScrollPanel>()->SetMovement(engine::ScrollMovement::Vertical);
    engine::GameObject* grid = engine::GameObject::Create("Grid", &panel->transform());
    // Starts the grid half a row below the panel's top edge, as a row is centred on its cell. On
    // the phone 285 - 47.5 gives 237.5, so the first row's top meets the edge of the clip.
    grid->transform().SetLocalPosition({0, listHeight / 2.0f - kRowHeight / 2.0f, 0});
    auto* layout = grid->AddComponent<engine::WidgetGrid>();
    layout->SetCellSize(kSlotWidth, kRowHeight);
    layout->SetMaxPerLine(1);
    shop->scrollPanel = panel;
    shop->scrollGrid = grid;

    // The arrows stand at x 600, outside the list's clip, which ends at 570, and belong to the
    // fixed screen panel, so they do not scroll.
    shop->upArrow = &LegacyWidgets::Sprite("UpArrow", at, {kSlotWidth / 2 + 50, listTop - 30, 0}, {}, 3, Picture("UP"));
    shop->downArrow =
        &LegacyWidgets::Sprite("DownArrow", at, {kSlotWidth / 2 + 50, listBottom + 30, 0}, {}, 3, Picture("DOWN"));
    shop->bottomLabel = &Label("BottomLabel", at, {0, -top + 40, 0}, {1200, 50}, 26, 2);

    engine::WidgetSprite& hand = LegacyWidgets::Sprite("HandCursor", at, {}, {}, 4, Picture("HAND"));
    hand.gameObject().AddComponent<HandCursor>();
    hand.gameObject().SetActive(false);
    shop->handCursor = &hand;

    shop->normalSlotSprite = Picture("SHOP/SLOT-ODD");
    shop->normalSlotSpriteExtra = Picture("SHOP/SLOT-EVEN");
    shop->selectedSlotSprite = Picture("SHOP/SLOT-SELECTED");

    auto* tick = root.AddComponent<engine::AudioSource>();
    tick->SetClip(engine::AudioClip::Load("Velk/PROJECT/resources/audio/sfx/OLD-CURSOR"));
    shop->cursorAudioSource = tick;

    // Prompt and notice hang from the root rather than the screen panel, each with its own panel
    // depth.
    BuildPrompt(*shop, root.transform(), -top);
    BuildNotice(*shop, root.transform(), height);
}

// Opens the shop over the live map, on the older screen stack.
class LegacyShopOpener final : public ShopOpener {
public:
    // Picks the template by name, "ShopContainer" or "ShopContainer-IPAD". If it cannot be made,
    // false is returned and the screen stack is left untouched.
    bool Open(bool tablet) override {
        const std::string path = std::string(ShopScreenController::kTemplate) + (tablet ? "-IPAD" : "");
        engine::GameObject* shop = engine::Templates::Instantiate(path);
        if (!shop) {
            return false;
        }
        Core::PushContainer(shop);
        return true;
    }
};

} // namespace

// Must run before a shop is opened, as it installs the opener and registers the names that the
// opener asks for. The opener is static so that its address stays valid after this method returns.
void ShopScreenController::Register() {
    static LegacyShopOpener opener;
    ShopOpener::Install(&opener);
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", [](engine::GameObject& root) { Build(root, true); });
    engine::Templates::Register(kSlotTemplate, BuildSlot);
}
