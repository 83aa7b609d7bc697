// The storage box (template "Velk/ENGINE/VelkHatchery", tablets "-IPAD"): moves monsters between the party
// and storage, four slots to a row in a checkerboard. Deposit through the party picker, withdraw (refused for
// a monster that may not leave storage on this map), release for good, an information page and four sorts.
// Everything changes the live save in memory; the back button gives the map back (VelkMap::CloseHatchery).
#pragma once

#include "core/model/Unit.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

class VelkHatchery : public engine::Behaviour<VelkHatchery> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkHatchery";
    static constexpr const char* kTexts = "ui/hatchery";
    // The delayed first cursor of the withdraw and release boxes.
    static constexpr const char* kWithdrawCursorId = "opening_storage_withdraw_box";
    static constexpr const char* kReleaseCursorId = "opening_storage_release_box";

    // Template parts.
    std::shared_ptr<engine::Sprite> hatcherySlotSpriteStyle1, hatcherySlotSpriteStyle2;
    engine::Ref<engine::Text> totalLabel;
    engine::Ref<engine::GameObject> slotTemplate;
    engine::Ref<engine::GameObject> addSlotObject;
    engine::Ref<engine::GameObject> slotCursor;
    engine::Ref<engine::ScrollRect> slotScroll;
    engine::Ref<engine::GameObject> infoBox, releaseBox, withdrawBox, depositBox, partyBox;
    engine::Ref<engine::Button> depositButton, withdrawButton, infoButton, releaseButton;
    std::vector<engine::Ref<engine::GameObject>> partySlots;
    engine::Ref<engine::GameObject> partySlotCursor;
    engine::Ref<engine::GameObject> sidebar;
    engine::Ref<engine::GameObject> sortingMenu;
    std::vector<engine::Ref<engine::GameObject>> steamSortButtons;
    engine::Ref<engine::Text> infoNameLabel, infoElementLabel, infoRarenessLabel, infoHPLabel, infoSTALabel,
        infoATKLabel, infoDEFLabel, infoSPDLabel;
    engine::Ref<engine::Image> infoMonsterDisplay, infoElementIcon;

    // State.
    std::vector<engine::Ref<engine::GameObject>> hatcherySlots;
    int selectedSlotIndex = -1;
    int partySelectedSlotIndex = -1;
    bool cacheCleared = false;
    bool noSoundPlz = false;
    bool closingScene = false;

    void Start() override;
    // One keyboard or gamepad input of this frame (desktop only).
    void Update() override;

    void LoadSLots();
    void SlotPressed(engine::GameObject& slot);
    void AddSlotPressed();
    void DepositPressed();
    void PartySlotPressed(int index) { PartySlotPressed(index, false); }
    void PartySlotPressed(int index, bool acceptSteamInput);
    void DepositYes();
    void DepositNo();
    void WithdrawPressed();
    void WithdrawYes();
    void WithdrawNo();
    void ReleasePressed();
    void ReleaseYesPressed();
    void ReleaseNoPressed();
    void InfoPressed();
    void InfoBackButtonPressed();
    void SortByName();
    void SortByLevel();
    void SortByRarity();
    void SortByElement();
    void BackButtonPressed();
    void ReloadSlotStyles();
    static bool CanZarnlingBeRetrievedInThisMap(const Unit& unit);

    // Registers the template and its tablet twin.
    static void Register();

private:
    void ApplyButtonRule();
    void SelectDepositTile();
    void MoveSlotCursor(engine::GameObject& slot);
    void HideSlotCursor();
    void HidePartyCursor();
    void RemoveSelected();
    void Reselect(int removedIndex);
    void ClosingStep(engine::GameObject& box);
    void PaintSlot(engine::GameObject& slot, int index) const;
    void FillPartySlot(engine::GameObject& slot, const Unit& unit) const;
    template <class Less> void Sort(Less less);
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }
    bool StoredSelected() const;

    // The desktop edition's part (VelkHatcheryNavigation.cpp): keys and a gamepad drive the screen with the
    // desktop cursor. Each does nothing, or answers as a touch screen does, in the phone and tablet editions.
    // The deposit button goes (the grid's deposit tile stands in for it), the side buttons move down and the
    // sort buttons show.
    void ArrangeForKeys();
    // The information window's opening size.
    static float InfoWindowScale();
    void ScrollToSlot(engine::GameObject& slot);
    void ShowSidebar(bool shown);
    // The party picker opens with the first slot picked for the keys.
    void KeysOnFirstPartySlot();
    // A tap on a party slot opens the deposit question; keys open it only on the action press of the pick.
    void OpenDepositBox(bool acceptSteamInput);
    // After a deposit keys start from the deposit tile and a tap from the first stored monster.
    void SelectAfterDeposit();
    // Puts the desktop cursor beside `box`'s `child` once the box has popped in (a tween named `id`).
    void PlaceKeyCursorLater(const char* id, const engine::Ref<engine::GameObject>& box, const char* child,
                             const char* location);
    // Keys sort only while no box is open, and clear the cursor first.
    bool KeysAllowSort() const;

    // The open withdraw or release box has had its yes.
    bool answered_ = false;
};
