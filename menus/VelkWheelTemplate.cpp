// The prize-box screen's template: the selection view with both boxes, the wallet, the bottom panel and the
// exit; the opening view's open button and owned count; the purchase confirmation; the result window with
// the placement choice, the swap page and OK; the cover over everything.
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiBuilder.h"
#include "menus/ItemScreenUi.h"
#include "menus/VelkWheel.h"
#include "menus/VlekDiamondIconUI.h"
#include "services/cache/VelkCache.h"
#include "services/text/GameStrings.h"

#include <string>

namespace {

using engine::Color;
using engine::UiBuilder::Label;
using engine::UiBuilder::Node;
using engine::UiBuilder::Panel;
using ItemScreenUi::CaptionButton;
using ItemScreenUi::Display;
using ItemScreenUi::RefTo;

// Captions come from two string tables: this one for the screen's own lines, and the capture table
// for the placement choice and the swap page. An index means nothing without its table: 11 is OK
// here but the page's prompt in the other.
constexpr const char* kTexts = "ui/wheel";
constexpr const char* kCapture = "ui/capture";

// The wheel keeps most parts as game object handles, so this turns an image, text, button or
// rectangle into one. Parts it must draw on or write to are kept through RefTo instead.
VelkWheel::Object ObjectOf(engine::Component& part) {
    return VelkWheel::Object(&part.gameObject());
}

// The handler type is left open so that any of the wheel's member functions can be passed as it
// stands. The wheel must already exist, which is why Build adds it before making any button.
template <class Handler> engine::Button& Bound(engine::Button& button, VelkWheel& wheel, Handler handler) {
    button.onClick().AddListener(wheel, handler);
    return button;
}

// Makes an animated diamond and returns its object, so that a box can hand it to the wheel while
// the wallet simply leaves it in place. The frames are copied from the cache into the component.
engine::GameObject& DiamondIcon(engine::Transform& parent, engine::Vector2 position) {
    engine::Image& icon = Display("Diamond", parent, position, {40, 40});
    auto* animation = icon.gameObject().AddComponent<VlekDiamondIconUI>();
    if (auto frames = VelkCache::GetGFXSprites("DIAMOND_ICON")) {
        animation->frames = *frames;
    }
    animation->display = RefTo(icon);
    // The cache may have no frames, and front() on an empty vector is undefined. With frames
    // present, the first one is set here so that the icon has a picture from the moment it is
    // built.
    if (!animation->frames.empty()) {
        icon.SetSprite(animation->frames.front());
    }
    return icon.gameObject();
}

// One box: body, lid and title, with the price or owned count and its diamond below.
void BuildBox(VelkWheel& wheel, engine::Transform& parent, bool golden) {
    // The kind is the prefix of the picture names, so the golden box asks for GOLD_ZARNBOX_BODY
    // and GOLD_ZARNBOX_LID. A new kind of box would need pictures named the same way.
    const std::string kind = golden ? "GOLD" : "SILVER";
    engine::Image& box = Display(golden ? "GoldBox" : "SilverBox", parent, {golden ? 200.0f : -200.0f, 30}, {260, 260});
    // The box's own image is its shadow on the floor and its touch area; the reset after an opening shows
    // it white again, as here.
    box.SetSprite(VelkCache::GetPictureSprite("ZARNBOX_PEDESTAL"));
    box.SetRaycastTarget(true);
    // The body is made before the lid so that the lid is drawn over it. The body spans -105 to 45
    // in height and the lid -15 to 75, so they overlap by 60 units and the closed box shows no
    // gap.
    engine::Image& bottom = Display("Bottom", box.transform(), {0, -30}, {220, 150});
    engine::Image& top = Display("Top", box.transform(), {0, 30}, {240, 90});
    bottom.SetSprite(VelkCache::GetPictureSprite(kind + "_ZARNBOX_BODY"));
    top.SetSprite(VelkCache::GetPictureSprite(kind + "_ZARNBOX_LID"));
    engine::Text& title = Label("Title", box.transform(), {0, 170}, {360, 50}, GameStrings::Get(kTexts, golden ? 1 : 2),
                                32, golden ? ItemScreenUi::kGold : Color::FromBytes(210, 220, 235));
    // Left empty because the text changes between a price and an owned count; the wheel writes it
    // through the stored reference. The diamond shares the label's height, 70 units to its left.
    engine::Text& label = Label("Label", box.transform(), {10, -170}, {300, 44}, "", 30);
    engine::GameObject& diamond = DiamondIcon(box.transform(), {-60, -170});
    auto* press = box.gameObject().AddComponent<engine::Button>();
    press->SetTargetGraphic(&box);
    // Both branches fill a matching set of fields, so a part added to one box normally needs its
    // twin in the other. The sparkle is the exception, since only the golden box has one.
    if (golden) {
        Bound(*press, wheel, &VelkWheel::PressedGoldenButton);
        wheel.goldBox = ObjectOf(box);
        wheel.goldTop = ObjectOf(top);
        wheel.goldBottom = RefTo(bottom);
        wheel.goldTitleLabel = RefTo(title);
        wheel.goldLabel = RefTo(label);
        wheel.goldDiamond = VelkWheel::Object(&diamond);
        // The golden box's sparkle, a transparent frame sequence over the box.
        engine::Image& animated = Display("AnimatedBox", box.transform(), {0, 0}, {240, 240});
        wheel.animatedGoldBoxDisplay = RefTo(animated);
    } else {
        Bound(*press, wheel, &VelkWheel::PressedSilverButton);
        wheel.silverBox = ObjectOf(box);
        wheel.silverTop = ObjectOf(top);
        wheel.silverBottom = RefTo(bottom);
        wheel.silverTitleLabel = RefTo(title);
        wheel.silverLabel = RefTo(label);
        wheel.silverDiamond = VelkWheel::Object(&diamond);
    }
}

// The dimming panel is the parent of the window, so switching the one screen object shows or hides
// the question with its buttons. The label starts empty and is filled through the stored
// reference.
void BuildConfirmation(VelkWheel& wheel, engine::Transform& canvas, float half) {
    engine::Image& screen = Panel("Confirmation", canvas, {}, {1334, half * 2}, Color{0, 0, 0, 0.6f});
    engine::Image& window = ItemScreenUi::Box("BlackWindow", screen.transform(), {0, 0}, {760, 330});
    engine::Text& text = Label("Label", window.transform(), {0, 60}, {680, 160}, "", 32);
    engine::Button& yes =
        CaptionButton("Yes", window.transform(), {-150, -100}, {220, 70}, ItemScreenUi::kGo, kTexts, 9);
    engine::Button& no =
        CaptionButton("No", window.transform(), {150, -100}, {220, 70}, ItemScreenUi::kStop, kTexts, 10);
    Bound(yes, wheel, &VelkWheel::BuyYesPressed);
    Bound(no, wheel, &VelkWheel::BuyNoPressed);
    wheel.confirmationScreen = ObjectOf(screen);
    wheel.confirmationWindow = ObjectOf(window);
    wheel.confirmationLabel = RefTo(text);
    wheel.yesButton = ObjectOf(yes);
    wheel.noButton = ObjectOf(no);
    // Hidden only after every part is made and stored, so the wheel holds valid handles to a
    // screen that has not been shown yet.
    screen.gameObject().SetActive(false);
}

// Builds six party slots in two columns, with the swap question over them. Only the slot objects
// are stored; no handle is kept for the pictures, labels and bar inside, so code filling a slot
// has to find them beneath it, and renaming or reordering them is risky.
void BuildPartyPage(VelkWheel& wheel, engine::Transform& canvas, float half) {
    engine::Image& page = Panel("PartyScreen", canvas, {}, {1334, half * 2}, Color{0.03f, 0.04f, 0.1f, 0.94f});
    engine::Text& prompt =
        Label("Prompt", page.transform(), {0, half - 60}, {1100, 60}, GameStrings::Get(kCapture, 11), 32);
    wheel.partyPromptBox = ObjectOf(prompt);
    for (int i = 0; i < 6; ++i) {
        // Even slots go left and odd ones right, and the integer division gives the row. Slot 3
        // has i / 2 = 1, so it stands at (300, 20); slot 5 is in row 2, at (300, -130).
        const engine::Vector2 at{(i % 2 == 0) ? -300.0f : 300.0f, 170.0f - 150.0f * (i / 2)};
        engine::Image& slot = ItemScreenUi::Box("Slot" + std::to_string(i), page.transform(), at, {560, 130});
        Display("MonsterDisplay", slot.transform(), {-210, 0}, {96, 96});
        Display("ElementDisplay", slot.transform(), {230, 35}, {40, 40});
        Label("Name", slot.transform(), {-20, 35}, {300, 40}, "", 28);
        Label("Level", slot.transform(), {160, -5}, {160, 36}, "", 24);
        Label("HPLabel", slot.transform(), {-60, -45}, {200, 30}, "", 22);
        Label("StaminaLabel", slot.transform(), {140, -45}, {200, 30}, "", 22);
        engine::Image& bar = Panel("HPBar", slot.transform(), {-110, -10}, {220, 14}, Color{0, 1, 0, 1});
        // With the pivot on the left edge, the bar runs from -110 to 110 when full, and a change
        // of width or horizontal scale moves only its right end.
        bar.GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
        bar.SetRaycastTarget(false);
        auto* press = slot.gameObject().AddComponent<engine::Button>();
        press->SetTargetGraphic(&slot);
        // The press has to carry the slot's number, which a plain member function cannot, so a
        // lambda holds a copy of it. It also holds a checked reference, so a press arriving after
        // the wheel is gone does nothing.
        press->onClick().AddListener([handle = RefTo(wheel), i] {
            if (handle) {
                handle->PartySlotPressed(i);
            }
        });
        wheel.partySlots[i] = ObjectOf(slot);
    }
    Bound(CaptionButton("Exit", page.transform(), {0, -half + 60}, {240, 64}, ItemScreenUi::kStop, kCapture, 12), wheel,
          &VelkWheel::PartyExitPressed);
    // Made after the slots and the exit so that it is drawn over them.
    engine::Image& swap = ItemScreenUi::Box("SwapBox", page.transform(), {}, {760, 300});
    engine::Text& question = Label("Label", swap.transform(), {0, 50}, {680, 140}, "", 30);
    Bound(CaptionButton("Yes", swap.transform(), {-150, -90}, {220, 70}, ItemScreenUi::kGo, kCapture, 7), wheel,
          &VelkWheel::PartySwapYesPressed);
    Bound(CaptionButton("No", swap.transform(), {150, -90}, {220, 70}, ItemScreenUi::kStop, kCapture, 8), wheel,
          &VelkWheel::PartySwapNoPressed);
    wheel.partySwapBox = ObjectOf(swap);
    wheel.partySwapBoxLabel = RefTo(question);
    wheel.partyScreen = ObjectOf(page);
    // The question is switched off on its own as well as with the page; otherwise showing the page
    // would bring up the question too.
    swap.gameObject().SetActive(false);
    page.gameObject().SetActive(false);
}

void BuildResult(VelkWheel& wheel, engine::Transform& canvas) {
    engine::Image& window = ItemScreenUi::Box("RewardWindow", canvas, {0, -250}, {900, 130});
    engine::Text& result = Label("ResultLabel", window.transform(), {}, {860, 110}, "", 32);
    wheel.rewardWindow = ObjectOf(window);
    wheel.resultLabel = RefTo(result);
    window.gameObject().SetActive(false);
    // The buttons stand between the result (its place at -250 is the opening's) and the screen's bottom
    // edge, which the phone's canvas has at -375.
    engine::RectTransform& choice = Node("PostActionScreen", canvas, {0, -343}, {900, 56});
    Bound(CaptionButton("ToParty", choice.transform(), {-160, 0}, {260, 56}, ItemScreenUi::kGo, kCapture, 4), wheel,
          &VelkWheel::ToPartyButtonPressed);
    Bound(CaptionButton("ToStorage", choice.transform(), {160, 0}, {260, 56}, ItemScreenUi::kPlain, kCapture, 5), wheel,
          &VelkWheel::ToStorageButtonPressed);
    wheel.postActionScreen = ObjectOf(choice);
    choice.gameObject().SetActive(false);
    // OK takes the same strip as the placement choice and overlaps both of its buttons: it spans
    // -120 to 120, while they cover -290 to -30 and 30 to 290. The two must therefore not be shown
    // together.
    engine::Button& ok = CaptionButton("OK", canvas, {0, -343}, {240, 56}, ItemScreenUi::kGo, kTexts, 11);
    Bound(ok, wheel, &VelkWheel::OKPressed);
    wheel.okButton = ObjectOf(ok);
    ok.gameObject().SetActive(false);
}

// Builds the whole screen for one canvas height; the width is 1334 on both layouts. Parts made
// later are drawn over earlier ones, so the order of the calls is the order of the layers.
void Build(engine::GameObject& root, bool tablet) {
    const float half = ItemScreenUi::HalfHeight(tablet);
    engine::Transform& canvas = ItemScreenUi::ScreenCanvas(root, 35, half, "ZARNBOX_BACKGROUND");
    // The extra 40 units of height let the backdrop reach 20 past the top and bottom edges. It
    // ignores touches, as it is only a background.
    Panel("Backdrop", canvas, {}, {1334, half * 2 + 40}, Color::FromBytes(44, 24, 60, 255)).SetRaycastTarget(false);
    auto* wheel = root.AddComponent<VelkWheel>();
    auto* clip = root.AddComponent<engine::AudioSource>();
    clip->SetClip(VelkCache::GetBGM("X-THEME-VICTORY"));
    wheel->victoryClip = RefTo(*clip);

    engine::Image& stars = Display("Stars", canvas, {}, {1500, half * 2});
    stars.SetColor({1, 1, 1, 0.06f});
    stars.SetSprite(VelkCache::GetPictureSprite("ZARNBOX_STARS"));
    wheel->stars = ObjectOf(stars);
    engine::Image& lines = Display("BgLines", canvas, {}, {1400, half * 2});
    lines.SetColor({1, 1, 1, 0.04f});
    lines.SetSprite(VelkCache::GetPictureSprite("ZARNBOX_LINES"));
    wheel->bgLines = ObjectOf(lines);
    wheel->leftLine = ObjectOf(Panel("LeftLine", canvas, {-420, 0}, {6, half * 2}, ItemScreenUi::kGold));
    wheel->rightLine = ObjectOf(Panel("RightLine", canvas, {420, 0}, {6, half * 2}, ItemScreenUi::kGold));

    // Centred on the golden box and made before it, so the glow lies behind. Zero alpha keeps it
    // invisible while the object stays active, and showing it takes a colour change, not
    // activation.
    engine::Image& glow = Display("GoldGlow", canvas, {200, 30}, {420, 420});
    glow.SetColor({1, 1, 1, 0});
    wheel->goldGlow = ObjectOf(glow);
    // The two glows are 540 and 620 units wide (460 + 80 and 460 + 160), so the second shows as a
    // ring around the first. They are centred between the boxes, where neither box stands.
    for (int i = 1; i <= 2; ++i) {
        engine::Image& reward =
            Display("RewardGlow" + std::to_string(i), canvas, {0, 40}, {460.0f + 80 * i, 460.0f + 80 * i});
        reward.SetColor({1, 1, 1, 0});
        (i == 1 ? wheel->rewardGlow1 : wheel->rewardGlow2) = ObjectOf(reward);
    }
    BuildBox(*wheel, canvas, true);
    BuildBox(*wheel, canvas, false);
    for (bool golden : {true, false}) {
        // Made after the boxes so that a burst covers them, and stored inactive.
        engine::Image& boom = Display(golden ? "GoldenBoom" : "SilverBoom", canvas, {0, 30}, {520, 520});
        boom.gameObject().SetActive(false);
        (golden ? wheel->boomTemplate : wheel->silverBoomTemplate) = ObjectOf(boom);
    }

    // The bottom bar across the frame, under the tap hint.
    engine::Image& black = Panel("BlackBox", canvas, {-567, -half}, {1134, 180}, ItemScreenUi::kPanel);
    // The pivot moves to the lower left corner, so the position names that corner: from -567 the
    // bar runs to 567, centred, and rises 180 from the bottom edge. On the phone its top is at
    // -195, which keeps the tap hint at -230 inside it.
    black.GetComponent<engine::RectTransform>()->SetPivot({0, 0});
    black.SetRaycastTarget(false);
    wheel->blackBox = ObjectOf(black);
    wheel->tapBG = ObjectOf(Label("TapHint", canvas, {0, -230}, {800, 44}, GameStrings::Get(kTexts, 3), 28));

    engine::Image& wallet = ItemScreenUi::Box("WalletButton", canvas, {667, half}, {260, 70});
    // Half the width is 667, so a pivot in the upper right corner puts the wallet flush with that
    // corner of the canvas at either height.
    wallet.GetComponent<engine::RectTransform>()->SetPivot({1, 1});
    DiamondIcon(wallet.transform(), {-90, 0});
    wheel->walletLabel = RefTo(Label("Label", wallet.transform(), {20, 0}, {180, 60}, "", 30));
    Bound(*wallet.gameObject().AddComponent<engine::Button>(), *wheel, &VelkWheel::WalletPressed);
    wheel->walletButton = ObjectOf(wallet);

    engine::Button& exit =
        CaptionButton("ExitButton", canvas, {667, -half}, {240, 74}, ItemScreenUi::kStop, "ui/menus", 5);
    // The same method holds the exit in the lower right corner.
    exit.GetComponent<engine::RectTransform>()->SetPivot({1, 0});
    Bound(exit, *wheel, &VelkWheel::ExitButtonPressed);
    wheel->exitButton = ObjectOf(exit);

    engine::Button& open = CaptionButton("OpenButton", canvas, {0, -295}, {280, 80}, ItemScreenUi::kGo, kTexts, 4, 34);
    Bound(open, *wheel, &VelkWheel::PressedOpenButton);
    wheel->openButton = ObjectOf(open);
    // The screen begins with the choice of a box, so the open button and the owned count wait
    // hidden for the opening view.
    open.gameObject().SetActive(false);
    engine::Text& remaining = Label("RemainingLabel", canvas, {283, -45}, {320, 44}, "", 28);
    wheel->remainingLabel = RefTo(remaining);
    remaining.gameObject().SetActive(false);

    // These come after the boxes and the fixed buttons so that the confirmation and the swap page
    // cover them when shown.
    BuildResult(*wheel, canvas);
    BuildConfirmation(*wheel, canvas, half);
    BuildPartyPage(*wheel, canvas, half);

    // Last of all, so it is drawn over every other part. It starts opaque and active, and lets
    // touches through so that it does not block the screen once it is faded. The wheel gets the
    // image itself because fading needs its colour.
    engine::Image& cover = Panel("SolidLayer", canvas, {}, {1334, half * 2 + 40}, Color::Black());
    cover.SetRaycastTarget(false);
    wheel->solidLayer = RefTo(cover);
}

} // namespace

void VelkWheel::Register() {
    // One builder serves both layouts, told apart only by its tablet flag, so a change to a fixed
    // position reaches phones and tablets alike.
    ItemScreenUi::RegisterTemplates(kTemplate, Build);
}
