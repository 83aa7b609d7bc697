// The older storage box (template "HatcheryContainer"): the units kept outside the legacy party in a grid,
// with deposit from the party, send to the party, release and an info panel. It works on Core's party and
// the storage list, lives on Core's screen stack and pops itself; when a received unit goes to storage
// while it is open (hatcheryChanged) it replaces itself with a fresh one. It saves nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/screens/MenuGrid.h"
#include "legacy/screens/MenuInfoPanel.h"
#include "legacy/screens/MenuPartySlots.h"
#include "legacy/screens/MenuScreen.h"

#include <string>

// A screen that pushed the storage box and waits for it to close (the healing interior).
class HatcheryWaiter {
public:
    virtual ~HatcheryWaiter() = default;
    virtual void returnedFromHatchery() = 0;
};

class HatcheryScreenController : public engine::Behaviour<HatcheryScreenController>, public MenuScreen {
public:
    static constexpr const char* kTemplate = "HatcheryContainer";
    static constexpr const char* kSlotTemplate = "HatcherySlot";
    // The party holds at most this many units.
    static constexpr int kPartyLimit = 6;

    // Set when a received unit went to storage; an open screen rebuilds itself on its next frame.
    static bool hatcheryChanged;
    // The component (a HatcheryWaiter) that the exit calls back; none when nothing waits.
    static engine::Ref<engine::Component> interiorWaitingForHatchery;

    MenuGrid grid;
    engine::Ref<engine::WidgetLabel> capturedLabel;
    engine::Ref<engine::WidgetLabel> discoveredLabel;
    engine::Ref<engine::WidgetLabel> capturedAmountLabel;
    engine::Ref<engine::WidgetLabel> discoveredAmountLabel;
    engine::Ref<engine::WidgetLabel> bottomBarLabel;
    engine::Ref<engine::GameObject> backButton;
    engine::Ref<engine::GameObject> partyDepositContainer;
    MenuPartySlots partyDepositSlots{MenuPartySlots::Kind::Deposit};
    int partyDepositSelectedIndex = -1;
    engine::Ref<engine::GameObject> depositAskContainer;
    engine::Ref<engine::WidgetLabel> depositAskLabel;
    engine::Ref<engine::WidgetLabel> depositAskYesLabel;
    engine::Ref<engine::WidgetLabel> depositAskNoLabel;
    engine::Ref<engine::GameObject> sendToPartyContainer;
    engine::Ref<engine::WidgetLabel> sendToPartyLabel;
    engine::Ref<engine::WidgetLabel> sendToPartyYesLabel;
    engine::Ref<engine::WidgetLabel> sendToPartyNoLabel;
    engine::Ref<engine::GameObject> sendToPartyConfirmationContainer;
    engine::Ref<engine::WidgetLabel> sendToPartyConfirmationLabel;
    engine::Ref<engine::GameObject> releaseBoxContainer;
    engine::Ref<engine::WidgetLabel> releaseBoxLabel;
    engine::Ref<engine::WidgetLabel> releaseBoxYesLabel;
    engine::Ref<engine::WidgetLabel> releaseBoxNoLabel;
    std::string nameOfMonsterToRelease;
    engine::Ref<MenuInfoPanel> infoRoot;
    bool closing = false;

    void Start() override;
    void Update() override;

    void SlotPressed(engine::GameObject* slot);
    void PartySlotPressed(engine::GameObject* slot);
    void ExitButtonPressed();
    void DepositPressed();
    void WithdrawPressed();
    void InfoPressed();
    void ReleasePressed();
    void PartyDepositYesPressed();
    void PartyDepositNoPressed();
    void PartyDepositCancelPressed();
    void SendToPartyYesPressed();
    void SendToPartyNoPressed();
    void SendToPartyConfirmationOKPressed();
    void ReleaseYesPressed();
    void ReleaseNoPressed();
    void InfoBackButtonPressed();

    void EnableHatchery();
    void DisableHatchery();

private:
    void AddUnitSlot(const Unit& unit);
    void ShowNotice(const std::string& text);
    static bool Shown(const engine::Ref<engine::GameObject>& box);
    static void Show(const engine::Ref<engine::GameObject>& box, bool shown);
};
