// The backpack (template "Velk/ENGINE/VelkInventory", tablets "-IPAD"): the owned items by category, the use
// of a recovery item (and in battle a status cure) on a party unit, and equipment switched on and off. It
// opens with its zipper and flap. Opened by the map, its exit slides the flap shut and gives the map back
// (VelkMap::CloseBackpack); opened by the battle (`battleScene` set), it reports back to the battle:
// `InventoryClosed(true)` 2 s after an item was used, `InventoryClosed(false)` from its exit button.
#pragma once

#include "core/model/InventoryEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class VelkBattle;

class VelkInventory : public engine::Behaviour<VelkInventory> {
public:
    static constexpr const char* kTemplate = "Velk/ENGINE/VelkInventory";
    static constexpr const char* kTexts = "ui/inventory";
    static constexpr int kCategories = 5;
    using SpriteRef = std::shared_ptr<engine::Sprite>;

    // Template parts.
    engine::Ref<engine::GameObject> partySlotTemplate, itemSlotTemplate, itemCursorTemplate, categoryCursor;
    engine::Ref<engine::ScrollRect> itemScroll;
    std::vector<engine::Ref<engine::Image>> categoryButtons;
    std::vector<SpriteRef> categorySpritesActive, categorySpritesInactive;
    engine::Ref<engine::GameObject> useBox, applyBox, highlightContainer;
    engine::Ref<engine::GameObject> headerBG, headerTitle, categoryheaderBG, exitButton, wallet;
    engine::Ref<engine::GameObject> cover, zipper;
    engine::Ref<engine::Image> zipperDisplay;
    std::vector<SpriteRef> zipperFrames;
    engine::Ref<engine::Text> walletLabel;
    engine::Ref<engine::GameObject> emptyPartyLabel;
    // Says so when the chosen pocket holds nothing.
    engine::Ref<engine::GameObject> emptyPocketLabel;

    // The battle the backpack was opened over; none when opened from the map.
    engine::Ref<VelkBattle> battleScene;

    // State.
    std::vector<engine::Ref<engine::GameObject>> partySlots;
    int selectedCategoryIndex = -1;
    std::map<std::string, engine::Ref<engine::GameObject>> itemToSlot;
    InventoryEntry* entryToUse = nullptr;
    bool opening = false;
    bool doSound = true;
    bool closingScene = false;
    int steamItemSlotIndex = 0;
    int steamApplyOnZarnlingSlotIndex = -1;

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadPartySlots();
    void RefreshPartySlotData(int slotIndex, bool animateBarDifference);
    void CategoryPressed(int index);
    void ItemSlotPressed(engine::GameObject& slot, const std::string& itemName);
    void UseYes();
    void UseNo();
    void PartySlotPressed(int index);
    void ExitButtonPressed();
    void WalletButtonPressed();
    void SteamSelectItemSlot(int index);

    // The item slots of the shown category, in list order.
    std::vector<engine::GameObject*> ItemSlots() const;
    // One keyboard or gamepad input of this frame: the use box, the apply box or the item list.
    void SteamNavigation();

    // Registers the template and its tablet twin.
    static void Register();

private:
    void ShowZipperFrame(std::size_t frame);
    void EnablePartySlot(std::size_t k, bool enabled);
    void ClearHighlight();
    void PlayHeal(engine::GameObject& slot);
    engine::GameObject* AddItemSlot(const std::string& name, int amount);

    // The desktop edition's part (VelkInventoryNavigation.cpp): the desktop cursor and what only the desktop
    // lists. Each does nothing, or answers as a touch screen does, in the phone and tablet editions.
    void KeysOnFirstItem();
    // The party pictures' scale, smaller on the desktop.
    static float PartyPictureScale();
    // The traps category lists the golden traps found, as a slot that cannot be pressed; whether it did.
    bool AddGoldenTrapsSlot(int category);
    void KeysOnUseYes();
    void KeysOnFirstPartySlot();
    void KeysBackOnItem();
    // The exit waits for the opening on the desktop.
    bool KeysWaitForOpening() const;
    // The wallet opens the premium store on phones and tablets only.
    static bool WalletOpensStore();
};
