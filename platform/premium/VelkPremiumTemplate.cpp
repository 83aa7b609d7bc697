// The store's screen template "Velk/ENGINE/VelkPremium" and its tablet twin: the header, the five
// category buttons, the offer row with its slot template, the purchase screen, the purchase box and the
// completion window, bound to the component's fields.
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "platform/display/ChangeCanvasMatchingWhenSquareScreen.h"
#include "platform/premium/IAPBuyer.h"
#include "platform/premium/PremiumText.h"
#include "platform/premium/VelkPremium.h"
#include "services/cache/VelkCache.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;

constexpr int kSortingOrder = 40;
// The alpha of 200 out of 255 lets the store show dimly behind the purchase screen, the purchase
// box and the completion screen.
const Color kCover = Color::FromBytes(8, 6, 20, 200);
const Color kWindow = Color::FromBytes(36, 28, 70);
const Color kHeader = Color::FromBytes(60, 30, 110);
const Color kAccent = Color::FromBytes(120, 220, 255);
const Color kGold = Color::FromBytes(255, 214, 90);
const Color kRed = Color::FromBytes(200, 40, 50);

// Captions of the template's own buttons and notices.
constexpr int kTitleLine = 1;
constexpr int kExitLine = 7;
constexpr int kNoItemsLine = 10;
constexpr int kYesLine = 18;
constexpr int kNoLine = 26;
// Shared by the purchase box's dismiss button and the completion window's button, so a new text
// changes both.
constexpr int kOkLine = 28;
constexpr int kCompleteTitleLine = 41;
constexpr int kCompleteTextLine = 49;

// Callers write RefOf<Transform> where the field is a Ref<Transform>, so that T is fixed by the
// field and not deduced from the argument's own type.
template <class T> Ref<T> RefOf(T& object) {
    return Ref<T>(&object);
}

// Adds a new Button on each call, so use it once per image. Images from CaptionButton already
// carry one, which is why their callers fetch it with GetComponent before adding a listener.
engine::Button& ButtonOn(engine::Image& image) {
    return *image.gameObject().AddComponent<engine::Button>();
}

// The label takes the panel's full size. No listener is attached here: the caller gets the image
// back and must connect the press itself, or the button does nothing.
engine::Image& CaptionButton(const std::string& name, Transform& parent, Vector2 position, Vector2 size, Color color,
                             int line) {
    engine::Image& image = Panel(name, parent, position, size, color);
    ButtonOn(image);
    Label("Label", image.transform(), {}, size, PremiumText::Line(line), 28);
    return image;
}

// Larger than the 1334 wide canvas by 33 units on the left and right and by 50 at the top and
// bottom, so no uncovered edge shows around it.
engine::Image& Cover(const std::string& name, Transform& parent, float height) {
    return Panel(name, parent, {}, {1400, height + 100}, kCover);
}

// The icon, title, wallet and exit button are siblings of the bar, not its children, and share its
// centre height `top`. Each can therefore be moved separately, but moving the bar alone leaves the
// others behind.
void BuildHeader(VelkPremium& store, Transform& canvas, float top) {
    engine::Image& bg = Panel("HeaderBG", canvas, {0, top}, {1334, 100}, kHeader);
    store.headerBG = RefOf<Transform>(bg.transform());
    engine::Image& icon = Panel("HeaderIcon", canvas, {-610, top}, {80, 80}, Color::White());
    icon.SetSprite(VelkCache::GetUIPicture("premium/Diamonds-1"));
    store.headerIcon = RefOf<Transform>(icon.transform());
    engine::Text& title = Label("HeaderTitle", canvas, {-380, top}, {380, 80}, PremiumText::Line(kTitleLine), 40,
                                kAccent, engine::TextAnchor::MiddleLeft);
    store.headerTitle = RefOf<Transform>(title.transform());
    engine::Image& wallet = Panel("Wallet", canvas, {330, top}, {300, 70}, kWindow);
    ButtonOn(wallet).onClick().AddListener(store, &VelkPremium::WalletPressed);
    engine::Image& diamond = Panel("Diamond", wallet.transform(), {-115, 0}, {56, 56}, Color::White());
    diamond.SetSprite(VelkCache::GetUIPicture("premium/Diamonds-1"));
    store.walletLabel = RefOf(
        Label("WalletLabel", wallet.transform(), {30, 0}, {220, 60}, "0", 32, kGold, engine::TextAnchor::MiddleRight));
    store.wallet = RefOf<Transform>(wallet.transform());
    engine::Image& exit = CaptionButton("ExitButton", canvas, {580, top}, {150, 70}, kRed, kExitLine);
    exit.gameObject().GetComponent<engine::Button>()->onClick().AddListener(store, &VelkPremium::ExitButtonPressed);
    store.exitButton = RefOf<Transform>(exit.transform());
}

// Pictures, name lines and the index bound to each press all use the category number, so kPictures
// must stay in the order of the offer table. The buttons are pushed in the same order, which makes
// categoryButtons[i] the button of category i.
void BuildCategoryButtons(VelkPremium& store, Transform& canvas) {
    static constexpr const char* kPictures[VelkPremium::kCategoryCount] = {"premium/Diamonds-3", "premium/ZarnTrap-3",
                                                                           "premium/CategoryAvatars",
                                                                           "premium/CategoryPets", "premium/Other-1"};
    for (int i = 0; i < VelkPremium::kCategoryCount; ++i) {
        // Centres fall at -500, -250, 0, 250 and 500. With a width of 230, neighbours are 20 units
        // apart and the row spans -615 to 615.
        engine::Image& button = Panel("Category" + std::to_string(i), canvas,
                                      {-500.0f + 250.0f * static_cast<float>(i), -10}, {230, 320}, kWindow);
        ButtonOn(button).onClick().AddListener(store, &VelkPremium::CategoryPressed, i);
        engine::Image& picture = Panel("Picture", button.transform(), {0, 20}, {200, 240}, Color::White());
        picture.SetSprite(VelkCache::GetUIPicture(kPictures[i]));
        Label("Label", button.transform(), {0, -130}, {220, 50},
              PremiumText::Line(VelkPremium::categoryNameLines[static_cast<std::size_t>(i)]), 26, kGold);
        store.categoryButtons.push_back(RefOf(button.gameObject()));
    }
}

// One offer slot: its picture is the slot's own image; the store fills the named children.
engine::GameObject& BuildSlotTemplate(Transform& content) {
    // With its centre at 125 and a width of 230, the first slot begins 10 units in from the row's
    // left edge.
    engine::Image& slot = Panel("PremiumSlot", content, {125, 0}, {230, 320}, Color::White());
    // Anchored to the row's left edge, so that the row's width does not move it.
    slot.rectTransform()->SetAnchor({0, 0.5f});
    // The template slot stands for no offer, so its button has no listener here.
    ButtonOn(slot);
    Label("TitleLabel", slot.transform(), {0, 125}, {220, 40}, "", 22, Color::White());
    Label("SubTitleLabel", slot.transform(), {0, 92}, {220, 30}, "", 18, kAccent);
    Label("PriceLabel", slot.transform(), {0, -135}, {220, 40}, "", 28, kGold);
    // Takes the same place as PriceLabel, since an offer has either a diamond price or a real
    // price; showing both would overprint them.
    Label("RealPriceLabel", slot.transform(), {0, -135}, {220, 40}, "", 26, Color::White());
    // Straddles the slot's top edge: the tag spans 152 to 184 in height while the slot ends at
    // 160.
    engine::Image& tag = Panel("RedTag", slot.transform(), {70, 168}, {110, 32}, kRed);
    Label("Label", tag.transform(), {}, {110, 36}, "", 18);
    engine::Image& display = Panel("AvatarDisplay", slot.transform(), {0, -10}, {64, 64}, Color::White());
    display.gameObject().SetActive(false);
    // Kept inactive so that the pattern itself never appears in the row as a blank offer.
    slot.gameObject().SetActive(false);
    return slot.gameObject();
}

void BuildCategoryViewer(VelkPremium& store, Transform& canvas) {
    engine::GameObject& viewer = Node("CategoryViewer", canvas, {}, {1334, 750}).gameObject();
    store.categoryViewer = RefOf(viewer);
    engine::Image& list = Panel("ListBG", viewer.transform(), {0, 20}, {1300, 380}, kWindow);
    store.listBG = RefOf<Transform>(list.transform());
    engine::Image& black =
        Panel("CategoryBlackWindow", viewer.transform(), {-650, 0}, {620, 120}, Color::FromBytes(0, 0, 0, 220));
    // Moves the reference point to the lower left corner, so the position {-650, 0} is where that
    // corner lies and the window reaches right to -30.
    black.rectTransform()->SetPivot({0, 0});
    store.categoryBlackWindow = RefOf<Transform>(black.transform());
    store.categoryNameLabel = RefOf(Label("CategoryName", black.transform(), {0, 32}, {600, 40}, "", 30, kGold));
    store.blackWindowText = RefOf(Label("Description", black.transform(), {0, -18}, {600, 70}, "", 20));

    // With the pivot on its left edge, the viewport runs from -600 to 600, leaving 50 units of the
    // list background free on both sides. The mask cuts off slots scrolled beyond it.
    engine::RectTransform& viewport = Node("Viewport", viewer.transform(), {-600, 20}, {1200, 360});
    viewport.SetPivot({0, 0.5f});
    viewport.gameObject().AddComponent<engine::RectMask>();
    auto* scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetViewport(&viewport);
    // Starts with no width, as it holds no offers yet. Pivot and anchor both sit on the left edge,
    // so widening the row extends it to the right and leaves its start in place.
    engine::RectTransform& content = Node("Content", viewport.transform(), {0, 0}, {0, 340});
    content.SetPivot({0, 0.5f});
    content.SetAnchor({0, 0.5f});
    scroll->SetContent(&content);
    store.scrollContent = RefOf(content);
    store.premiumSlotTemplate = RefOf(BuildSlotTemplate(content.transform()));

    // The arrows hang on the viewer, not the viewport: centred at -635 and 635, they lie outside
    // the masked area and would be cut off inside it.
    store.leftMore = RefOf(Label("LeftMore", viewer.transform(), {-635, 20}, {40, 80}, "<", 48, kGold).gameObject());
    store.rightMore = RefOf(Label("RightMore", viewer.transform(), {635, 20}, {40, 80}, ">", 48, kGold).gameObject());
    store.noItems = RefOf(
        Label("NoItems", viewer.transform(), {0, 20}, {1000, 80}, PremiumText::Line(kNoItemsLine), 30).gameObject());
    store.leftMore->SetActive(false);
    store.rightMore->SetActive(false);
    store.noItems->SetActive(false);
    // The whole viewer starts hidden, because the store first shows the category buttons, which
    // occupy the same area.
    viewer.SetActive(false);
}

void BuildPurchaseScreen(VelkPremium& store, Transform& canvas, float height) {
    engine::Image& screen = Cover("PurchaseScreen", canvas, height);
    engine::Image& window = Panel("Window", screen.transform(), {}, {720, 320}, kWindow);
    // A child of the screen, not of the window, so a search by path must not go through Window.
    // Both are centred on the screen, so its position reads the same either way.
    Label("MainLabel", screen.transform(), {0, 50}, {660, 160}, "", 30);
    CaptionButton("YesButton", window.transform(), {-150, -100}, {220, 70}, Color::FromBytes(40, 150, 70), kYesLine)
        .gameObject()
        .GetComponent<engine::Button>()
        ->onClick()
        .AddListener(store, &VelkPremium::PurchaseScreenYesPressed);
    CaptionButton("NoButton", window.transform(), {150, -100}, {220, 70}, kRed, kNoLine)
        .gameObject()
        .GetComponent<engine::Button>()
        ->onClick()
        .AddListener(store, &VelkPremium::PurchaseScreenNoPressed);
    screen.gameObject().SetActive(false);
    store.purchaseScreen = RefOf(screen.gameObject());
}

void BuildPurchaseBox(VelkPremium& store, Transform& canvas, float height) {
    engine::Image& box = Cover("IAPBuyer", canvas, height);
    // The buyer component sits on the cover itself, the object that is hidden below and handed to
    // the store as iapBuyer. Its label and dismiss button must be bound here.
    auto* buyer = box.gameObject().AddComponent<IAPBuyer>();
    engine::Image& window = Panel("Window", box.transform(), {}, {760, 300}, kWindow);
    buyer->label = RefOf(Label("Label", window.transform(), {0, 40}, {700, 160}, "", 28));
    engine::Image& dismiss = CaptionButton("IAPDismissButton", window.transform(), {0, -95}, {220, 70}, kRed, kOkLine);
    // The dismiss press goes to the buyer, unlike the other buttons of this template, which call
    // the store directly.
    dismiss.gameObject().GetComponent<engine::Button>()->onClick().AddListener(*buyer,
                                                                               &IAPBuyer::IAPDismissButtonPressed);
    buyer->IAPDismissButton = RefOf(dismiss.gameObject());
    box.gameObject().SetActive(false);
    store.iapBuyer = RefOf(box.gameObject());
}

void BuildCompletion(VelkPremium& store, Transform& canvas, float height) {
    engine::Image& screen = Cover("CompleteScreen", canvas, height);
    engine::Image& window = Panel("CompleteWindow", screen.transform(), {}, {640, 320}, kWindow);
    Label("Title", window.transform(), {0, 100}, {600, 60}, PremiumText::Line(kCompleteTitleLine), 36, kGold);
    Label("Text", window.transform(), {0, 20}, {600, 90}, PremiumText::Line(kCompleteTextLine), 26);
    engine::Image& ok = CaptionButton("CompleteWindowOk", window.transform(), {0, -100}, {220, 70},
                                      Color::FromBytes(40, 150, 70), kOkLine);
    ok.gameObject().GetComponent<engine::Button>()->onClick().AddListener(store, &VelkPremium::CompleteWindowOK);
    screen.gameObject().SetActive(false);
    // These three fields are Transforms, while purchaseScreen and iapBuyer are GameObjects;
    // showing or hiding this screen therefore goes through gameObject().
    store.completeScreen = RefOf<Transform>(screen.transform());
    store.completeWindow = RefOf<Transform>(window.transform());
    store.completeWindowOk = RefOf<Transform>(ok.transform());
}

// Builds both layouts: the tablet differs only in its flag and in a height of 1000 instead of 750,
// with the same widths. Backgrounds come first and the three covers last, so that the covers lie
// over the header, buttons and offer row. Keep that order when adding parts.
void Build(engine::GameObject& root, bool tablet) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    root.AddComponent<ChangeCanvasMatchingWhenSquareScreen>();
    auto* store = root.AddComponent<VelkPremium>();
    store->tablet = tablet;
    const float height = tablet ? 1000.0f : 750.0f;
    engine::Transform& canvas = Node("Canvas", root.transform(), {}, {1334, height}).transform();
    canvas.gameObject().AddComponent<engine::CanvasGroup>();
    Panel("Backdrop", canvas, {}, {1400, height + 100}, Color::FromBytes(22, 16, 44));
    engine::Image& background = Panel("BGX", canvas, {0, -40}, {1900, 560}, Color::FromBytes(48, 34, 92));
    store->bgX = RefOf<Transform>(background.transform());
    // Puts the header's centre at 320 on the phone layout and 445 on the tablet, so the 100 high
    // bar ends 5 units below the canvas's top edge.
    BuildHeader(*store, canvas, height / 2 - 55);
    BuildCategoryButtons(*store, canvas);
    BuildCategoryViewer(*store, canvas);
    BuildPurchaseScreen(*store, canvas, height);
    BuildPurchaseBox(*store, canvas, height);
    BuildCompletion(*store, canvas, height);
    // Must stay last: it moves the header parts and hides the category buttons, so their fields
    // have to be bound by then.
    store->Prepare();
}

} // namespace

// Has to run before either screen is requested by name. The tablet twin is
// "Velk/ENGINE/VelkPremium-IPAD", and the std::string is needed because two character pointers
// cannot be joined with +.
void VelkPremium::Register() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) { Build(root, false); });
    engine::Templates::Register(std::string(kTemplate) + "-IPAD", [](engine::GameObject& root) { Build(root, true); });
}
