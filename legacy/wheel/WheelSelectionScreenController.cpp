/*
 * Lets the player choose between golden and silver eggs, and sells them for diamonds when none are
 * held. A press leads to one of three places: the wheel if an egg is there, the box offering the
 * store if not even one is affordable, or the amount box. Buying there sends a request and opens
 * the connection box, which waits for ResponseReceived to write the outcome. The new counts go
 * into Core, and the static flag shouldUpdateDisplay makes the next Update redraw both buttons;
 * the wheel raises the same flag.
 */
#include "legacy/wheel/WheelSelectionScreenController.h"

#include "engine/codec/Utf8.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/widgets/WidgetButton.h"
#include "legacy/net/Server.h"
#include "legacy/state/Core.h"
#include "legacy/title/FrontScreens.h"
#include "legacy/wheel/WheelAnswer.h"
#include "legacy/widgets/LegacyWidgets.h"
#include "legacy/world/ProfileBox.h"
#include "legacy/world/WholeNumber.h"

#include <string>

namespace {

constexpr const char* kTable = "WHEELSELECTION";

std::string Line(int index, const std::vector<std::string>& parameters = {}) {
    return Core::getLine(kTable, index, parameters);
}

// Skips labels that are not set, so the callers need no checks of their own.
void SetText(const engine::Ref<engine::WidgetLabel>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// Finds the label on a button made with an empty caption, so that its text can be filled in when
// the box opens.
engine::Ref<engine::WidgetLabel> Caption(engine::GameObject& button) {
    return engine::Ref<engine::WidgetLabel>(LegacyWidgets::LabelOf(&button));
}

// The boxes' pictures, their lines and their buttons drawn over them.
constexpr int kBoxDepth = 20;
constexpr int kBoxButtonDepth = kBoxDepth + 2;

// A box with a message line and its buttons, hidden.
engine::GameObject& Box(const char* name, engine::Transform& parent) {
    engine::WidgetSprite& box =
        LegacyWidgets::Sprite(name, parent, {0, 0, 0}, {820, 380}, kBoxDepth, LegacyWidgets::Picture("PROMPT"));
    box.gameObject().SetActive(false);
    return box.gameObject();
}

// A captioned button on a box, drawn over it.
template <class Method>
engine::GameObject& BoxButton(const char* name, engine::GameObject& box, engine::Vector3 at, const char* caption,
                              WheelSelectionScreenController& screen, Method method) {
    engine::GameObject& button = FrontScreens::BoundButton(name, box.transform(), at, caption, screen, method);
    // Lifts the button to depth 22, over the box's picture at 20 and its lines at 21.
    FrontScreens::RaiseTo(button, kBoxButtonDepth);
    return button;
}

// Wraps long text within 760, which leaves 30 free on each side of the 820 wide box.
engine::Ref<engine::WidgetLabel> BoxLine(engine::GameObject& box, const char* name, float y) {
    engine::WidgetLabel& label = LegacyWidgets::Label(name, box.transform(), {0, y, 0}, {760, 90}, 30, kBoxDepth + 1);
    label.SetWrap(true);
    return engine::Ref<engine::WidgetLabel>(&label);
}

// Builds the two egg buttons and three hidden boxes and stores in the controller what it has to
// change later. Captions taken from the line table are left empty here and set by the methods that
// open the boxes.
void Build(engine::GameObject& root) {
    FrontScreens::StackScreen(root);
    engine::Transform& at = root.transform();
    auto* screen = root.AddComponent<WheelSelectionScreenController>();
    LegacyWidgets::Sprite("Background", at, {}, {1334, 750}, 0, LegacyWidgets::Picture("SHOP/BACKGROUND"));
    screen->useSprite = LegacyWidgets::Picture("WHEEL/USE");
    screen->buySprite = LegacyWidgets::Picture("WHEEL/BUY");
    // Both buttons start with the use picture; RefreshButtons, called from Start, puts in the one
    // that fits the eggs held. The returned pointer gives access to the button's sprite and serves
    // as parent for its label.
    const auto eggButton = [&](const char* name, float x, const char* egg,
                               void (WheelSelectionScreenController::*method)()) {
        engine::WidgetButton& button = LegacyWidgets::Button(name, at, {x, -40, 0}, {300, 120}, 2, screen->useSprite);
        button.onClick().AddListener(*screen, method);
        LegacyWidgets::Sprite("Egg", at, {x, 140, 0}, {}, 2, LegacyWidgets::Picture(egg));
        return &button;
    };
    engine::WidgetButton* golden =
        eggButton("GoldenButton", -250, "WHEEL/EGG-GOLDEN", &WheelSelectionScreenController::PressedGoldenButton);
    engine::WidgetButton* silver =
        eggButton("SilverButton", 250, "WHEEL/EGG-SILVER", &WheelSelectionScreenController::PressedSilverButton);
    screen->goldenSubButton = golden->gameObject().GetComponent<engine::WidgetSprite>();
    screen->silverSubButton = silver->gameObject().GetComponent<engine::WidgetSprite>();
    screen->goldenEggsLabel = &LegacyWidgets::Label("Amount", golden->transform(), {}, {280, 60}, 36, 3);
    screen->silverEggsLabel = &LegacyWidgets::Label("Amount", silver->transform(), {}, {280, 60}, 36, 3);
    // Inside the top-right corner: the button is 260 wide.
    FrontScreens::BoundButton("Exit", at, {520, 320, 0}, "X", *screen,
                              &WheelSelectionScreenController::PressedExitButton);

    engine::GameObject& noDiamonds = Box("NoDiamondsBox", at);
    screen->noDiamondsBox = &noDiamonds;
    screen->noDiamondsBoxLabel = BoxLine(noDiamonds, "Label", 70);
    screen->noDiamondsBoxYesBuyLabel = Caption(
        BoxButton("Yes", noDiamonds, {170, -110, 0}, "", *screen, &WheelSelectionScreenController::NoDiamondsBuyYes));
    screen->noDiamondsBoxNoBuyLabel = Caption(
        BoxButton("No", noDiamonds, {-170, -110, 0}, "", *screen, &WheelSelectionScreenController::NoDiamondsBuyNo));

    engine::GameObject& amount = Box("AmountBox", at);
    screen->amountBox = &amount;
    screen->amountTitleLabel = BoxLine(amount, "Title", 130);
    screen->amountNumberLabel = BoxLine(amount, "Number", 40);
    screen->amountPriceLabel = BoxLine(amount, "Price", -30);
    BoxButton("Minus", amount, {-200, 40, 0}, "-", *screen, &WheelSelectionScreenController::AmountMinusPressed);
    BoxButton("Plus", amount, {200, 40, 0}, "+", *screen, &WheelSelectionScreenController::AmountPlusPressed);
    screen->amountBuyLabel = Caption(
        BoxButton("Buy", amount, {170, -120, 0}, "", *screen, &WheelSelectionScreenController::AmountBuyPressed));
    screen->amountCancelLabel = Caption(BoxButton("Cancel", amount, {-170, -120, 0}, "", *screen,
                                                  &WheelSelectionScreenController::AmountCancelPressed));

    engine::GameObject& connection = Box("ConnectionBox", at);
    screen->connectionBox = &connection;
    screen->connectionBoxLabel = BoxLine(connection, "Label", 60);
    // Shares the lower part of the box with the OK button. Only one of them is meant to be seen:
    // the rotator while waiting, the button once an answer is there.
    screen->connectionBoxRotator = &LegacyWidgets::Sprite("Rotator", connection.transform(), {0, -80, 0}, {}, 22,
                                                          LegacyWidgets::Picture("WHEEL/SPINNER"))
                                        .gameObject();
    screen->connectionBoxOKButton = &BoxButton("OK", connection, {0, -120, 0}, "OK", *screen,
                                               &WheelSelectionScreenController::ConnectionOKButtonPressed);
}

} // namespace

void WheelSelectionScreenController::Register() {
    engine::Templates::Register(kTemplate, Build);
}

void WheelSelectionScreenController::Start() {
    RefreshButtons();
}

// The flag is cleared before the redraw and tested before Server::Update, so an answer handled in
// this frame shows on the egg buttons in the next one.
void WheelSelectionScreenController::Update() {
    if (shouldUpdateDisplay) {
        shouldUpdateDisplay = false;
        RefreshButtons();
    }
    Server::Update();
    if (connectionBoxRotator && connectionBoxRotator->activeInHierarchy()) {
        engine::Transform& spinner = connectionBoxRotator->transform();
        // Scaled by the frame time, so the rotator turns at the same speed at any frame rate.
        spinner.SetLocalRotationZ(spinner.localRotationZ() - 180.0f * engine::Time::deltaTime());
    }
}

void WheelSelectionScreenController::OnDestroy() {
    // The server keeps a plain pointer to its handler: an answer must never reach a screen that is gone.
    if (Server::serverHandler == this) {
        Server::ClearRequests();
    }
}

// Treats both kinds alike through a small table, whose references reach the member fields
// themselves. With three eggs held a button has the use picture and reads 3; with none it has the
// buy picture and reads the price, so the same label carries two meanings.
void WheelSelectionScreenController::RefreshButtons() {
    const struct {
        engine::Ref<engine::WidgetSprite>& button;
        engine::Ref<engine::WidgetLabel>& label;
        int held;
        int price;
    } kinds[] = {{goldenSubButton, goldenEggsLabel, Core::GetGoldenEggs(), Core::goldenEggPrice},
                 {silverSubButton, silverEggsLabel, Core::GetSilverEggs(), Core::silverEggPrice}};
    for (const auto& kind : kinds) {
        const bool none = kind.held <= 0;
        if (kind.button) {
            const std::shared_ptr<engine::Sprite>& picture = none ? buySprite : useSprite;
            kind.button->SetSprite(picture);
            // The button component is given the same picture as the sprite, so the two stay in
            // step.
            if (auto* button = kind.button->gameObject().GetComponent<engine::WidgetButton>()) {
                Core::ChangeWidgetButtonSprites(*button, picture);
            }
        }
        SetText(kind.label, std::to_string(none ? kind.price : kind.held));
    }
}

// Decides by the count held, then by the diamonds. With no egg, a price of 50 and 49 diamonds, the
// store is offered; with 50 the amount box opens.
void WheelSelectionScreenController::Pressed(bool golden) {
    if ((golden ? Core::GetGoldenEggs() : Core::GetSilverEggs()) > 0) {
        // Set before the wheel is instantiated, because the wheel copies it in Awake.
        choseGoldenEggs = golden;
        if (engine::GameObject* wheel = engine::Templates::Instantiate(kWheelTemplate)) {
            Core::PushContainer(wheel);
        }
        return;
    }
    if (Core::GetDiamonds() < (golden ? Core::goldenEggPrice : Core::silverEggPrice)) {
        ShowNoDiamonds();
        return;
    }
    // Has to be set before the box opens, as the title and Price depend on it. It is read again
    // when the answer comes, to tell which egg count to replace.
    buyingGoldenEggs = golden;
    ShowAmountBox();
}

void WheelSelectionScreenController::PressedGoldenButton() {
    Pressed(true);
}

void WheelSelectionScreenController::PressedSilverButton() {
    Pressed(false);
}

// Follows buyingGoldenEggs, the kind being bought, and not choseGoldenEggs, which belongs to the
// wheel.
int WheelSelectionScreenController::Price() const {
    return buyingGoldenEggs ? Core::goldenEggPrice : Core::silverEggPrice;
}

// Shows the total and not the price of one: three eggs at 50 read 150. It has to be called after
// every change of amountNumber, since nothing else updates these two labels.
void WheelSelectionScreenController::ShowAmount() {
    SetText(amountNumberLabel, std::to_string(amountNumber));
    SetText(amountPriceLabel, "[FFFF00]" + std::to_string(Price() * amountNumber) + "[-] " + Line(7));
}

void WheelSelectionScreenController::ShowAmountBox() {
    FrontScreens::SetShown(amountBox, true);
    amountNumber = 1;
    SetText(amountTitleLabel, Line(4, {"[FFFF00]" + Line(buyingGoldenEggs ? 5 : 6) + "[-]"}));
    ShowAmount();
    SetText(amountBuyLabel, Line(8));
    SetText(amountCancelLabel, Line(9));
}

void WheelSelectionScreenController::ShowNoDiamonds() {
    FrontScreens::SetShown(noDiamondsBox, true);
    SetText(noDiamondsBoxLabel, Line(0) + "\n" + Line(1));
    SetText(noDiamondsBoxYesBuyLabel, Line(2));
    SetText(noDiamondsBoxNoBuyLabel, Line(3));
}

// Tests the price of the next amount, not the present one. With 170 diamonds and a price of 50 the
// count stops at 3, since four would cost 200; kMaxAmount limits it in any case.
void WheelSelectionScreenController::AmountPlusPressed() {
    if (amountNumber >= kMaxAmount || Core::GetDiamonds() < Price() * (amountNumber + 1)) {
        return;
    }
    ++amountNumber;
    ShowAmount();
}

void WheelSelectionScreenController::AmountMinusPressed() {
    // Keeps the amount at one or more, so an empty order cannot be sent.
    if (amountNumber < 2) {
        return;
    }
    --amountNumber;
    ShowAmount();
}

void WheelSelectionScreenController::AmountBuyPressed() {
    FrontScreens::SetShown(amountBox, false);
    // Tested again at the moment of buying, as the diamonds may have changed since the amount was
    // chosen. If they no longer suffice, the box just closes and nothing is sent.
    if (Core::GetDiamonds() < Price() * amountNumber) {
        return;
    }
    if (buyingGoldenEggs) {
        // Passes this screen as the handler, which is how the answer reaches ResponseReceived. No
        // diamonds are taken off here; the count changes only with the totals in the answer.
        Server::TryToBuyGoldenEggs(this, amountNumber);
    } else {
        Server::TryToBuySilverEggs(this, amountNumber);
    }
    FrontScreens::SetShown(connectionBox, true);
    FrontScreens::SetShown(connectionBoxRotator, true);
    FrontScreens::SetShown(connectionBoxOKButton, false);
    SetText(connectionBoxLabel, Line(13));
}

void WheelSelectionScreenController::AmountCancelPressed() {
    FrontScreens::SetShown(amountBox, false);
}

void WheelSelectionScreenController::ShowError(const std::string& error) {
    SetText(connectionBoxLabel, Line(10) + " " + Line(11, {"[FFFF00]" + error + "[-]"}));
}

void WheelSelectionScreenController::ResponseReceived(const std::vector<std::string>& lines) {
    const std::string first = lines.empty() ? std::string() : WheelAnswerKey(lines[0]);
    if (lines.empty()) {
        ShowError("2088");
    } else if (first == "SUCCESS") {
        // Counts that are not whole numbers make the answer one that changes nothing.
        const auto diamonds = lines.size() >= 4 ? WholeNumber(lines[1]) : std::nullopt;
        const auto eggs = lines.size() >= 4 ? WholeNumber(lines[2]) : std::nullopt;
        // The password is looked at only after both counts have been read, and Core is not touched
        // unless all three hold.
        if (diamonds && eggs && Server::AnalyzeSecurityPassword(lines[3])) {
            // The numbers are new totals that replace the old ones, not amounts to add: 120 and 4
            // mean 120 diamonds and four eggs from now on.
            Core::SetDiamonds(*diamonds);
            if (buyingGoldenEggs) {
                Core::SetGoldenEggs(*eggs);
            } else {
                Core::SetSilverEggs(*eggs);
            }
            SetText(connectionBoxLabel, "[00FF00]" + Line(12) + "[-]");
        }
    } else if (first == "ERROR") {
        if (lines.size() >= 2) {
            ShowError(lines[1]);
        }
    } else {
        ShowError("2077");
    }
    // Reached by every branch, so whatever the answer was, the waiting ends and the player can
    // close the box.
    FrontScreens::SetShown(connectionBoxRotator, false);
    FrontScreens::SetShown(connectionBoxOKButton, true);
    shouldUpdateDisplay = true;
}

void WheelSelectionScreenController::ConnectionOKButtonPressed() {
    FrontScreens::SetShown(connectionBox, false);
}

// Hides the box before the store is pushed, so it is not still open when the player comes back.
void WheelSelectionScreenController::NoDiamondsBuyYes() {
    FrontScreens::SetShown(noDiamondsBox, false);
    if (engine::GameObject* store = engine::Templates::Instantiate(ProfileBox::kStoreTemplate)) {
        Core::PushContainer(store);
    }
}

void WheelSelectionScreenController::NoDiamondsBuyNo() {
    FrontScreens::SetShown(noDiamondsBox, false);
}

// Unlike the wheel's exit it checks no state and clears no requests itself; OnDestroy does the
// clearing if this screen is still the handler.
void WheelSelectionScreenController::PressedExitButton() {
    Core::PopContainer();
}
