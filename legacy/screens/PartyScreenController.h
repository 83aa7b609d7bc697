// The older party screen (template "PartyContainer"): the live save's party in six slots, with a side menu
// to swap the chosen unit with another slot (the two slots glide past each other), show its info panel or
// release it. The party list changes when the partner is chosen and at a confirmed release; nothing is saved.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "legacy/screens/MenuInfoPanel.h"
#include "legacy/screens/MenuPartySlots.h"
#include "legacy/screens/MenuScreen.h"

class PartyScreenController : public engine::Behaviour<PartyScreenController>, public MenuScreen {
public:
    static constexpr const char* kTemplate = "PartyContainer";
    // Each glide step covers this share of the way left.
    static constexpr float kGlide = 0.12f;
    // The glide ends when both slots are this close to their places.
    static constexpr float kArrive = 3.0f;

    enum class Status { Idle = 0, ChoosingSwapTarget = 1, SwappingSlots = 2, ShowingInfo = 3, ConsideringRelease = 4 };

    Status status = Status::Idle;
    MenuPartySlots partySlots{MenuPartySlots::Kind::Party};
    engine::Ref<engine::WidgetButton> swapButton;
    engine::Ref<engine::WidgetButton> infoButton;
    engine::Ref<engine::WidgetButton> releaseButton;
    engine::Ref<engine::WidgetButton> backButton;
    engine::Ref<engine::WidgetLabel> whatToDoLabel;
    engine::Ref<engine::WidgetLabel> bottomLabel;
    engine::Ref<engine::WidgetLabel> swapLabel;
    engine::Ref<engine::WidgetLabel> infoLabel;
    engine::Ref<engine::WidgetLabel> releaseLabel;
    int selectedSlotIndex = 0;
    int targetSlotIndex = 0;
    engine::Ref<engine::GameObject> swapFirstSlot;
    engine::Ref<engine::GameObject> swapSecondSlot;
    engine::Vector3 swapFirstOriginalPosition;
    engine::Vector3 swapSecondOriginalPosition;
    engine::Ref<engine::GameObject> releaseBoxContainer;
    engine::Ref<engine::WidgetLabel> releaseBoxLabel;
    engine::Ref<engine::WidgetLabel> releaseBoxYesLabel;
    engine::Ref<engine::WidgetLabel> releaseBoxNoLabel;
    engine::Ref<MenuInfoPanel> infoBox;

    void Start() override;
    void Update() override;

    void SlotPressed(engine::GameObject* slot);
    void SwapPressed();
    void InfoPressed();
    void ReleasePressed();
    void ReleaseYesPressed();
    void ReleaseNoPressed();
    void BackPressed();
    void InfoBackButtonPressed();

private:
    void DisableSideMenu();
    void EnableSideMenu();
    void DisablePartySlots();
    void EnablePartySlots();
    void DisablePartyScreen();
    void EnablePartyScreen();
    void SetSideMenu(bool on);
    void Glide();
    void Reload();
    void SetLines(int line);
};
