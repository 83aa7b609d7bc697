// The older backpack (template "BackpackMenu"): the items the player owns in a scrolling column, used one at
// a time on a unit of the live save's party outside battle. After a use the party slots run their hp and mp
// up to the new values (a bar from empty to full in 90 frames), then the screen waits 1 s before it takes
// input again. It saves nothing.
#pragma once

#include "core/model/InventoryEntry.h"
#include "core/model/Unit.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/WidgetButton.h"
#include "engine/widgets/WidgetLabel.h"
#include "engine/widgets/WidgetSprite.h"
#include "legacy/screens/MenuPartySlots.h"
#include "legacy/screens/MenuScreen.h"

#include <memory>
#include <vector>

class BackpackScreenController : public engine::Behaviour<BackpackScreenController>, public MenuScreen {
public:
    static constexpr const char* kTemplate = "BackpackMenu";
    static constexpr const char* kSlotTemplate = "BackpackSlot";
    static constexpr float kRowHeight = 55.0f;
    // The run-up takes this many frames from empty to full.
    static constexpr float kRunUpFrames = 90.0f;
    static constexpr float kMessageSeconds = 2.0f;
    static constexpr float kAfterRunUpSeconds = 1.0f;

    engine::Ref<engine::GameObject> scrollPanel;
    engine::Ref<engine::GameObject> itemScrollView;
    engine::Ref<engine::GameObject> scrollGrid;
    engine::Ref<engine::WidgetSprite> upArrow;
    engine::Ref<engine::WidgetSprite> downArrow;
    std::vector<engine::Ref<engine::GameObject>> itemSlots;
    std::vector<InventoryEntry*> displayedItems;
    std::shared_ptr<engine::Sprite> normalItemSlotSprite;
    std::shared_ptr<engine::Sprite> selectedItemSlotSprite;
    engine::Ref<engine::WidgetSprite> scrollHandCursor;
    engine::Ref<engine::WidgetSprite> scrollSelector;
    MenuPartySlots partySlots{MenuPartySlots::Kind::Backpack};
    std::vector<float> hpValues;
    std::vector<float> mpValues;
    engine::Ref<engine::WidgetLabel> bottomLabel;
    engine::Ref<engine::GameObject> useDialogBox;
    engine::Ref<engine::WidgetLabel> useDialogLabel;
    engine::Ref<engine::WidgetLabel> useDialogYesLabel;
    engine::Ref<engine::WidgetLabel> useDialogNoLabel;
    engine::Ref<engine::GameObject> messageBox;
    engine::Ref<engine::WidgetLabel> messageBoxLabel;
    float messageBoxTimer = 0.0f;
    engine::Ref<engine::WidgetButton> exitButton;
    bool pickingPartyMember = false;
    bool synchronizingPartySlots = false;
    float afterSynchronizeTimer = 0.0f;
    InventoryEntry* selectedInventoryEntry = nullptr;
    engine::Ref<engine::GameObject> selectedItemSlot;
    std::shared_ptr<Unit> selectedUnit;

    void Start() override;
    void Update() override;

    void BackpackSlotClicked(engine::GameObject* slot);
    void TeamSlotClicked(engine::GameObject* slot);
    void UseDialogYesPressed();
    void UseDialogNoPressed();
    void ExitButtonPressed();

    // One run-up step of every party slot; whether anything moved.
    bool synchronizeHpMpValues();

private:
    void EnableItemSelector();
    void DisableItemSelector();
    void SelectItemSlot(engine::GameObject& slot);
    void UnselectAllItemSlots();
    void SetExitTouch(bool on);
    // The scroll list's height above where it rests.
    float ListY() const;

    float restingY_ = 0.0f;
};
