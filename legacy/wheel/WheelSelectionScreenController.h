// The egg wheel's selection screen: a golden and a silver egg button, each showing the eggs held or, with
// none, their price; with eggs a button opens the wheel, without it buys eggs for diamonds through the
// legacy server.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/net/ServerHandler.h"

#include <memory>
#include <string>
#include <vector>

// Two callers drive this class: the engine through Start, Update and OnDestroy, and the server
// code through ResponseReceived, which hands over a reply as separate lines.
class WheelSelectionScreenController : public engine::Behaviour<WheelSelectionScreenController>, public ServerHandler {
public:
    static constexpr const char* kTemplate = "WheelSelectionScreenContainer";
    static constexpr const char* kWheelTemplate = "WheelScreenContainer";
    static constexpr int kMaxAmount = 99;

    // Static, so the choice belongs to the class and not to one screen: it outlives a destroyed
    // screen and keeps its last value until something writes it again.
    static inline bool choseGoldenEggs = false;
    // Shared by all instances in the same way, so code can set it without holding a pointer to a
    // screen.
    static inline bool shouldUpdateDisplay = false;

    // Kept per instance, so a newly created screen begins at 1 whatever an earlier one held.
    int amountNumber = 1;
    // Unlike choseGoldenEggs, this flag starts again at false with each new screen, so the two can
    // differ.
    bool buyingGoldenEggs = false;
    engine::Ref<engine::WidgetLabel> goldenEggsLabel, silverEggsLabel;
    engine::Ref<engine::WidgetSprite> goldenSubButton, silverSubButton;
    // Shared ownership keeps both pictures alive as long as this component holds them, even while
    // neither is on show.
    std::shared_ptr<engine::Sprite> useSprite, buySprite;
    engine::Ref<engine::GameObject> noDiamondsBox, amountBox, connectionBox, connectionBoxRotator,
        connectionBoxOKButton;
    engine::Ref<engine::WidgetLabel> noDiamondsBoxLabel, noDiamondsBoxYesBuyLabel, noDiamondsBoxNoBuyLabel;
    engine::Ref<engine::WidgetLabel> amountTitleLabel, amountNumberLabel, amountPriceLabel, amountBuyLabel,
        amountCancelLabel, connectionBoxLabel;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ResponseReceived(const std::vector<std::string>& lines) override;

    void RefreshButtons();
    void PressedGoldenButton();
    void PressedSilverButton();
    void ShowAmountBox();
    void ShowNoDiamonds();
    void AmountPlusPressed();
    void AmountMinusPressed();
    void AmountBuyPressed();
    void AmountCancelPressed();
    void NoDiamondsBuyYes();
    void NoDiamondsBuyNo();
    void ConnectionOKButtonPressed();
    void PressedExitButton();

    static void Register();

private:
    void Pressed(bool golden);
    int Price() const;
    void ShowAmount();
    void ShowError(const std::string& error);
};
